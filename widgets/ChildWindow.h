#pragma once

#include <QColor>
#include <QWidget>

// A child window of the main frame. The frame runs Form_Load once after creating it
// and Form_Activate each time it becomes the active child (the first showing included,
// not on return from a message box).
class ChildWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void Form_Load() {}
    virtual void Form_Activate() {}

    // The colour behind the controls; a palette would reach the tab pages and lists too.
    void SetColorDeFondo(const QColor &color)
    {
        m_fondo = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fondo;
};
