#pragma once

#include <QPlainTextEdit>

// A multi-line text box. Like TextBox, its limit binds typing only.
class TextArea : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);
    void SetMaxLength(int limite) { m_limite = limite; }
    int MaxLength() const { return m_limite; }
    QString Text() const;
    void SetText(const QString &texto);

private:
    void Recortar();
    int m_limite = 0;
    bool m_desdeCodigo = false;
    QString m_aceptado;
};
