/*
 * Turns mouse events on labels into signals after QLabel's handling.
 */
#include "Etiquetas.h"

#include <QMouseEvent>

void Etiqueta::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit DblClick();
}

void Imagen::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release dragged outside the picture gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}
