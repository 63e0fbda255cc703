#include "TextArea.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

TextArea::TextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Recortar(); });
}

QString TextArea::Text() const
{
    // The plain-text view would turn non-breaking spaces into blanks; the raw text keeps them.
    QString texto = document()->toRawText();
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return texto;
}

void TextArea::SetText(const QString &texto)
{
    m_desdeCodigo = true;
    setPlainText(texto);
    m_aceptado = texto;
    m_desdeCodigo = false;
}

void TextArea::Recortar()
{
    if (m_desdeCodigo)
        return;
    const int largo = toPlainText().size();
    // Typing that goes past the limit is cut back to it; text set in code may be longer.
    if (m_limite > 0 && largo > m_limite && largo > m_aceptado.size()) {
        const int sobrante = largo - std::max<int>(m_limite, m_aceptado.size());
        QTextCursor cursor = textCursor();
        m_desdeCodigo = true;
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, sobrante);
        cursor.removeSelectedText();
        setTextCursor(cursor);
        m_desdeCodigo = false;
    }
    m_aceptado = toPlainText();
}
