#include "TextArea.h"

#include "Caracteres.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

TextArea::TextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Recortar(); });
}

QString TextArea::Mostrado() const
{
    // The plain-text view would turn non-breaking spaces into blanks; the raw text keeps them.
    QString texto = document()->toRawText();
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return texto;
}

QString TextArea::Text() const
{
    // The box keeps no carriage returns: a stored "\r\n" would come back as "\n".
    const QString mostrado = Mostrado();
    return mostrado == m_mostradoOriginal ? m_original : mostrado;
}

void TextArea::SetText(const QString &texto)
{
    m_desdeCodigo = true;
    setPlainText(texto);
    m_original = texto;
    m_mostradoOriginal = Mostrado();
    m_aceptado = toPlainText();
    m_desdeCodigo = false;
}

void TextArea::Recortar()
{
    if (m_desdeCodigo)
        return;
    const QString texto = toPlainText();
    const int largo = texto.size();
    // Typing that goes past the limit is cut back to it; text set in code may be longer.
    if (m_limite > 0 && largo > m_limite && largo > m_aceptado.size()) {
        const int sobrante = largo - std::max<int>(m_limite, m_aceptado.size());
        QTextCursor cursor = textCursor();
        const int fin = cursor.position();
        // What was typed ends at the caret; the cut starts before the first character that does not fit.
        const int inicio = static_cast<int>(LimiteDeCaracter(texto, fin - sobrante));
        m_desdeCodigo = true;
        cursor.setPosition(fin);
        cursor.setPosition(inicio, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
        m_desdeCodigo = false;
    }
    m_aceptado = toPlainText();
}
