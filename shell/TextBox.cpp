#include "TextBox.h"

#include <QKeyEvent>
#include <algorithm>

namespace {
// QLineEdit's own ceiling when no limit is set.
constexpr int kSinLimite = 32767;
} // namespace

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &texto) { AjustarLimite(texto.size()); });
}

void TextBox::SetMaxLength(int limite)
{
    m_limite = limite;
    AjustarLimite(text().size());
}

void TextBox::setText(const QString &texto)
{
    AjustarLimite(texto.size());
    QLineEdit::setText(texto);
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
