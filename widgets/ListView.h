#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <memory>
#include <vector>

// The rows of a ListView, in the order shown, and how they are sorted. Rows and columns count
// from 0 here. Sorting is by text with CompararNombres and stable: rows of equal text keep the
// order they stand in. The model's sort() sorts once; while sorting is on, a row added goes
// straight to its place, after the rows of equal text, and so does, later, a row whose key
// text changed.
class ModeloDeLista : public QAbstractTableModel
{
    Q_OBJECT
public:
    // One row: the length of each column's text, then the texts end to end, in one string.
    class Fila
    {
    public:
        Fila() = default;
        explicit Fila(const QStringList &textos, bool marcada = false);
        QStringView Texto(int columna) const;
        void SetTexto(int columna, const QString &texto);
        QColor Color(int columna) const; // invalid: the view's own
        void SetColor(int columna, const QColor &color, int columnas);
        void SetColorDeLaFila(const QColor &color, int columnas);

        bool marcada = false;
        bool fueraDeLugar = false; // added in a batch, or its key changed, while sorted

    private:
        QString m_datos;
        std::unique_ptr<QList<QColor>> m_colores; // only the few coloured rows carry it
    };

    explicit ModeloDeLista(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    // The column and order become the model's; a column past the last sorts by the first.
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

    void AgregarColumna(const QString &titulo);
    void Vaciar();
    // Returns the row's place.
    int Agregar(Fila fila);
    // One insertion; while sorting is on, then one change of order.
    void AgregarVarias(std::vector<Fila> filas);
    const Fila &FilaEn(int fila) const { return m_filas[static_cast<size_t>(m_lugares[static_cast<size_t>(fila)])]; }
    void SetTexto(int fila, int columna, const QString &texto);
    void SetMarcada(int fila, bool marcada); // from code: no MarcaCambiada
    void SetColor(int fila, int columna, const QColor &color);
    void SetColorDeLaFila(int fila, const QColor &color);
    void SetCasillas(bool activas);

    int ClaveOrden() const { return m_clave; }
    Qt::SortOrder Orden() const { return m_orden; }
    bool Ordenada() const { return m_ordenada; }
    // While sorting is on the rows take the new order at once.
    void SetOrden(int columna, Qt::SortOrder orden);
    void SetOrdenada(bool ordenada);

signals:
    // The user's change of a row's check box, through setData.
    void MarcaCambiada(int fila, bool marcada);

private:
    Fila &FilaEn(int fila) { return m_filas[static_cast<size_t>(m_lugares[static_cast<size_t>(fila)])]; }
    int ColumnaDeOrden() const;
    bool Antes(const Fila &a, const Fila &b) const;
    bool Antes(int guardadaA, int guardadaB) const;
    void Reordenar();
    void Recolocar();
    void Mover(std::vector<int> lugares);
    void CambioDeClave(int fila);

    QStringList m_titulos;
    // The rows as they were added, and for each row on show, from the first, its place there:
    // sorting moves only the places.
    std::vector<Fila> m_filas;
    std::vector<int> m_lugares;
    bool m_casillas = false;
    int m_clave = 0;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
    bool m_ordenada = false;
    bool m_desordenada = false; // some row stands out of its place
    std::vector<int> m_fuera;   // which, while they are few
    bool m_ordenPendiente = false;
};

// Report list view. Rows count from 1 in displayed order, sub-items from column 1 (column 0 is
// the item's text). Sorting is by text; while it is on, an added row takes its place at once,
// so the position AddItem or AddRow returns names that row until the next row is added. A text
// changed in the key column moves its row when the program next waits for events, or before the
// next row is added: never on a read. The view's own sortByColumn sorts once and sets the key and
// the order. A check set in code raises no event.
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
    int Count() const { return m_modelo.rowCount(); }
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
    int SortKey() const { return m_modelo.ClaveOrden(); }
    void SetSortOrder(Qt::SortOrder orden);
    Qt::SortOrder SortOrder() const { return m_modelo.Orden(); }
    void SetSorted(bool ordenada);
    bool Sorted() const { return m_modelo.Ordenada(); }

signals:
    void MouseUp(int boton, const QPoint &posicion); // 1 left, 2 right
    void ColumnClick(int posicion);                  // the column clicked, from 1
    void ItemCheck(int fila, bool marcada);          // only the user's changes

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const ModeloDeLista::Fila &Fila(int fila) const;
    void ColumnaValida(int columna) const;

    ModeloDeLista m_modelo;
};
