#pragma once

#include <QLabel>

// A label that answers a double-click.
class Etiqueta : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A picture that answers a click.
class Imagen : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
