#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <QVarLengthArray>
#include <vector>

class ListView;

// The rows of a ListView as plain values: each row keeps its texts end to end in one string.
class ModeloDeLista : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Fila
    {
        QString textos;
        QVarLengthArray<qint32, 10> fines; // where each column's text ends in textos
        QList<QColor> colores;             // per column; empty or invalid: the view's colour
        bool marcada = false;

        QStringView Texto(int columna) const;
        void SetTexto(int columna, const QString &texto);
    };

    explicit ModeloDeLista(ListView &vista) : m_vista(vista) {}

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    friend class ListView;
    ListView &m_vista;
    QStringList m_titulos;
    std::vector<Fila> m_filas;
};

// Report list view. Rows count from 1 in displayed order, sub-items from column 1
// (column 0 is the item's text). Sorting is by text; while it is on, rows added or
// changed later take their place in the order. A check set in code raises no event.
class ListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;

    // Width 0 hides the column.
    void AddColumn(const QString &caption, int anchoTwips);
    void Clear();
    int AddItem(const QString &texto); // returns the new row's position
    // A whole row at once: the item's text, then the sub-items in order; returns its position.
    int AddRow(const QStringList &textos, bool marcada = false);
    // Many rows in one insertion, so that a long listing tells the view once.
    struct FilaNueva
    {
        QStringList textos;
        bool marcada = false;
    };
    void AddRows(const std::vector<FilaNueva> &filas);
    int Count() const { return static_cast<int>(m_modelo.m_filas.size()); }
    QString ItemText(int fila) const;
    void SetItemText(int fila, const QString &texto);
    QString SubItem(int fila, int columna) const;
    void SetSubItem(int fila, int columna, const QString &texto);
    // The row's texts: the item's text, then every sub-item.
    QStringList RowTexts(int fila) const;
    // The first row whose column holds exactly texto; 0 when none.
    int FindRow(int columna, const QString &texto) const;
    int SelectedRow() const; // 0 when none
    void SetSelectedRow(int fila);

    void SetCheckboxes(bool activas);
    bool Checked(int fila) const;
    void SetChecked(int fila, bool marcada);

    void SetRowColor(int fila, const QColor &color);
    void SetCellColor(int fila, int columna, const QColor &color);
    QColor CellColor(int fila, int columna) const;

    // A change of order re-sorts the rows on show at once.
    void SetSortKey(int columna);
    int SortKey() const { return m_claveOrden; }
    void SetSortOrder(Qt::SortOrder orden);
    Qt::SortOrder SortOrder() const { return m_orden; }
    void SetSorted(bool ordenada);
    bool Sorted() const { return m_ordenada; }

signals:
    void MouseUp(int boton, const QPoint &posicion); // 1 left, 2 right
    void ColumnClick(int posicion);                  // the column clicked, from 1
    void ItemCheck(int fila, bool marcada);          // only the user's changes

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class ModeloDeLista;
    static ModeloDeLista::Fila FilaDe(const QStringList &textos, bool marcada);
    ModeloDeLista::Fila &Fila(int fila);
    const ModeloDeLista::Fila &Fila(int fila) const;
    void ColumnaValida(int columna) const;
    void CeldaCambiada(int fila, int columna);
    void FilaCambiada(int fila);
    void Desordenar();
    void OrdenarYa(); // after a change of order: the rows on show take it at once
    void Ordenar() const;

    ModeloDeLista m_modelo;
    int m_claveOrden = 0;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
    bool m_ordenada = false;
    bool m_desordenada = false;
    bool m_ordenPendiente = false;
    bool m_checkboxes = false;
};
