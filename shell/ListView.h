#pragma once

#include <QColor>
#include <QTreeWidget>

// Report list view. Rows count from 1 in displayed order, sub-items from column 1
// (column 0 is the item's text). Sorting is by text; while it is on, rows added or
// changed later take their place in the order. A check set in code raises no event.
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // Width 0 hides the column.
    void AddColumn(const QString &caption, int anchoTwips);
    void Clear();
    int AddItem(const QString &texto); // returns the new row's position
    int Count() const { return topLevelItemCount(); }
    QString ItemText(int fila) const;
    void SetItemText(int fila, const QString &texto);
    QString SubItem(int fila, int columna) const;
    void SetSubItem(int fila, int columna, const QString &texto);
    int SelectedRow() const; // 0 when none
    void SetSelectedRow(int fila);

    void SetCheckboxes(bool activas);
    bool Checked(int fila) const;
    void SetChecked(int fila, bool marcada);

    void SetRowColor(int fila, const QColor &color);
    void SetCellColor(int fila, int columna, const QColor &color);
    QColor CellColor(int fila, int columna) const;

    void SetSortKey(int columna)
    {
        m_claveOrden = columna;
        Desordenar();
    }
    int SortKey() const { return m_claveOrden; }
    void SetSortOrder(Qt::SortOrder orden)
    {
        m_orden = orden;
        Desordenar();
    }
    Qt::SortOrder SortOrder() const { return m_orden; }
    void SetSorted(bool ordenada)
    {
        m_ordenada = ordenada;
        Desordenar();
    }
    bool Sorted() const { return m_ordenada; }

signals:
    void MouseUp(int boton, const QPoint &posicion); // 1 left, 2 right
    void ColumnClick(int posicion);                  // the column clicked, from 1
    void ItemCheck(int fila, bool marcada);          // only the user's changes

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTreeWidgetItem *Fila(int fila) const;
    void Desordenar() { m_desordenada = m_ordenada; }
    void Ordenar() const;

    int m_claveOrden = 0;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
    bool m_ordenada = false;
    mutable bool m_desordenada = false;
    bool m_checkboxes = false;
    bool m_desdeCodigo = false;
};
