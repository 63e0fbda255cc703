#include "TextBox.h"

#include "Caracteres.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

namespace {
// QLineEdit's own ceiling when no limit is set.
constexpr int kSinLimite = 32767;
} // namespace

// The toolkit cuts what goes past the limit after a count of UTF-16 units, which can leave
// the first half of a character that takes two: that half goes too.
class TextBox::SinMitades : public QValidator
{
public:
    explicit SinMitades(TextBox *caja) : QValidator(caja), m_caja(caja) {}

    State validate(QString &texto, int &cursor) const override
    {
        if (m_caja->m_desdeCodigo || !MitadSuelta(texto, cursor))
            return Acceptable;
        texto.remove(cursor - 1, 1);
        --cursor;
        // Nothing else of the paste fitted: the box refuses it, which leaves no trace and raises no Change.
        return texto == m_caja->m_aceptado ? Invalid : Acceptable;
    }

private:
    TextBox *m_caja;
};

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new SinMitades(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_aceptado = texto;
        AjustarLimite(texto.size());
    });
}

void TextBox::SetMaxLength(int limite)
{
    m_limite = limite;
    AjustarLimite(text().size());
}

void TextBox::setText(const QString &texto)
{
    m_desdeCodigo = true;
    AjustarLimite(texto.size());
    QLineEdit::setText(texto);
    m_desdeCodigo = false;
}

void TextBox::AjustarLimite(qsizetype largo)
{
    // The box lets the user reach the limit, or keep what code put there, but not grow past both.
    const int limite = m_limite > 0 ? std::max<int>(m_limite, static_cast<int>(largo))
                                    : std::max<int>(kSinLimite, static_cast<int>(largo));
    if (maxLength() != limite)
        setMaxLength(limite);
}

void TextBox::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // A key held down repeats its presses but is released once.
    if (event->isAutoRepeat())
        return;
    int tecla = event->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        tecla = 13;
    emit KeyUp(tecla);
}
