#pragma once

#include <QLineEdit>

// Text box whose limit binds typing and pasting only: text set in code may be longer,
// and such a text can still be shortened by the user, never lengthened. A paste cut at
// the limit is cut before the character that does not fit, never inside it.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    void SetMaxLength(int limite);
    int MaxLength() const { return m_limite; }
    QString Text() const { return text(); }
    void SetText(const QString &texto) { setText(texto); }
    // Hides QLineEdit::setText, which would cut the text to the limit.
    void setText(const QString &texto);
    void SetSelStart(int posicion) { setCursorPosition(posicion); }

signals:
    void KeyUp(int tecla);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    class SinMitades;
    void AjustarLimite(qsizetype largo);
    int m_limite = 0;
    // The text before the change under way.
    QString m_aceptado;
    bool m_desdeCodigo = false;
};
