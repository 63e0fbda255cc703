#include "TextBox.h"

#include <QKeyEvent>
#include <QValidator>

namespace {
class LimiteDeTecleo : public QValidator
{
public:
    LimiteDeTecleo(TextBox *caja, int limite) : QValidator(caja), m_limite(limite)
    {
        m_aceptado = caja->text();
        connect(caja, &QLineEdit::textChanged, this, [this](const QString &texto) { m_aceptado = texto; });
    }
    State validate(QString &entrada, int &) const override
    {
        // Longer than the limit is refused only when the edit makes the text grow.
        if (entrada.size() > m_limite && entrada.size() > m_aceptado.size())
            return Invalid;
        return Acceptable;
    }

private:
    int m_limite;
    QString m_aceptado;
};
} // namespace

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {}

void TextBox::SetMaxLength(int limite)
{
    m_limite = limite;
    delete validator();
    setValidator(limite > 0 ? new LimiteDeTecleo(this, limite) : nullptr);
}

void TextBox::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    int tecla = event->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        tecla = 13;
    emit KeyUp(tecla);
}
