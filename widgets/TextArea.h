#pragma once

#include <QPlainTextEdit>

// A multi-line text box. Like TextBox, its limit binds typing only, and a cut never
// leaves half a character. A text set in code comes back exactly as it was set, line
// ends included, until the user changes it.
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
    QString Mostrado() const;
    void Recortar();
    int m_limite = 0;
    bool m_desdeCodigo = false;
    QString m_aceptado;
    // The text set in code, and how the box showed it then.
    QString m_original;
    QString m_mostradoOriginal;
};
