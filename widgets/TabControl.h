#pragma once

#include <QTabWidget>

// Tab control whose tabs can be switched off; Click runs only when the user changes tab.
class TabControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);
    // A page with no layout: its controls are placed in twips like the window's.
    QWidget *AddPage(const QString &caption);
    void SetTab(int indice);
    int Tab() const { return currentIndex(); }
    void SetTabEnabled(int indice, bool activa)
    {
        m_desdeCodigo = true;
        setTabEnabled(indice, activa);
        m_desdeCodigo = false;
    }
    bool TabEnabled(int indice) const { return isTabEnabled(indice); }
    // Controls on a page are placed from the tab control's corner; the page starts below
    // the tab strip. This is where it starts, in the tab control's own coordinates.
    QPoint OrigenDePaginas() const;
    // Places a control of a page from the tab control's corner, in twips.
    void Colocar(QWidget *control, int izquierda, int arriba, int ancho, int alto) const;

signals:
    void Click(int pestanaAnterior);

private:
    bool m_desdeCodigo = false;
    int m_anterior = 0;
};
