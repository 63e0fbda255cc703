#include "TabControl.h"

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    // Switching off the current tab moves to another one: that is no click of the user's.
    connect(this, &QTabWidget::currentChanged, this, [this](int indice) {
        const int anterior = m_anterior;
        // Updated for changes from code too, so the next Click names the tab really left.
        m_anterior = indice;
        if (!m_desdeCodigo)
            emit Click(anterior);
    });
}

QWidget *TabControl::AddPage(const QString &caption)
{
    auto *pagina = new QWidget(this);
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
