/*
 * Paints the colour, when one is set, before QWidget's own painting.
 */
#include "ChildWindow.h"

#include <QPainter>

void ChildWindow::paintEvent(QPaintEvent *event)
{
    if (m_fondo.isValid()) {
        QPainter pintor(this);
        pintor.fillRect(rect(), m_fondo);
    }
    QWidget::paintEvent(event);
}
