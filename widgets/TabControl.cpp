/*
 * Tells the user's tab changes from the code's by a flag raised around each programmatic change,
 * and places page controls given in the tab control's coordinates.
 */
#include "TabControl.h"

#include "Plataforma.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    // Switching off the current tab moves to another one: that is no click of the user's.
    connect(this, &QTabWidget::currentChanged, this, [this](int indice) {
        // Updated even for silent changes: after SetTab(2), a user's click on tab 1 emits
        // Click(2).
        const int anterior = m_anterior;
        m_anterior = indice;
        if (!m_desdeCodigo)
            emit Click(anterior);
    });
}

QWidget *TabControl::AddPage(const QString &caption)
{
    auto *pagina = new QWidget(this);
    // Adding the first page makes it current, which would otherwise emit Click.
    m_desdeCodigo = true;
    addTab(pagina, caption);
    m_desdeCodigo = false;
    return pagina;
}

void TabControl::SetTab(int indice)
{
    m_desdeCodigo = true;
    setCurrentIndex(indice);
    m_desdeCodigo = false;
}

QPoint TabControl::OrigenDePaginas() const
{
    QStyleOptionTabWidgetFrame opcion;
    initStyleOption(&opcion);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opcion, this).topLeft();
}

void TabControl::Colocar(QWidget *control, int izquierda, int arriba, int ancho, int alto) const
{
    const QPoint origen = OrigenDePaginas();
    // If pages start at y = 25, a top of 40 pixels becomes 15 within the page.
    control->setGeometry(Twips(izquierda) - origen.x(), Twips(arriba) - origen.y(), Twips(ancho), Twips(alto));
}
