/*
 * Keeps a list of rows numbered from 1 on top of a tree widget whose own indexes start at 0, and
 * sorts it as late as possible. Changes that can affect the order only mark the list through
 * Desordenar; the next read, selection change or repaint calls Ordenar, which does the sorting.
 * Writers of text, checks and colours take the row number as the rows stand, without sorting
 * first, so a row just added can be filled in under the number AddItem returned. That number holds
 * only until something sorts the list.
 */
#include "ListView.h"

#include "AppError.h"
#include "Plataforma.h"

#include <QCollator>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

namespace {
// Holds the last check state seen for the row. itemChanged also fires for text and colour changes,
// and comparing with this value is how a real change of the check is told apart.
constexpr int RolMarca = Qt::UserRole + 1;

[[noreturn]] void IndiceFueraDeRango()
{
    throw AppError(QStringLiteral("Índice fuera de los límites"), 35600);
}
} // namespace

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setColumnCount(0);
    header()->setSectionsClickable(true);
    // Columns stay where they were added: handlers and exports read them by position.
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Qt counts sections from 0 and the signal from 1, while SetSortKey takes the column from 0: a
    // click on the third column emits 3, and sorting by it needs key 2.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int columna) { emit ColumnClick(columna + 1); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int columna) {
        if (columna != 0 || !m_checkboxes)
            return;
        const bool marcada = item->checkState(0) == Qt::Checked;
        if (item->data(0, RolMarca).toBool() == marcada)
            return;
        // This write fires itemChanged again. The nested call finds the mark equal to the check
        // state and returns, so the event is emitted once.
        item->setData(0, RolMarca, marcada);
        if (!m_desdeCodigo)
            emit ItemCheck(indexOfTopLevelItem(item) + 1, marcada);
    });
}

void ListView::AddColumn(const QString &caption, int anchoTwips)
{
    const int columna = columnCount();
    setColumnCount(columna + 1);
    headerItem()->setText(columna, caption);
    setColumnWidth(columna, Twips(anchoTwips));
    // A hidden column keeps its index and its texts, so SubItem can still read data stored there.
    setColumnHidden(columna, anchoTwips == 0);
}

void ListView::Clear()
{
    clear();
    m_desordenada = false;
}

int ListView::AddItem(const QString &texto)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, texto);
    // The check state is what makes the box appear, so a row gets one only if checkboxes were on
    // when it was added.
    if (m_checkboxes) {
        m_desdeCodigo = true;
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, RolMarca, false);
        m_desdeCodigo = false;
    }
    addTopLevelItem(item);
    Desordenar();
    // Until the next read the new row stands last; reads put it in its place.
    return topLevelItemCount();
}

// Turns a row number into its item, or throws; callers can use the result without a null check. In
// an empty list every number is out of range.
QTreeWidgetItem *ListView::Fila(int fila) const
{
    if (fila < 1 || fila > topLevelItemCount())
        IndiceFueraDeRango();
    return topLevelItem(fila - 1);
}

QString ListView::ItemText(int fila) const
{
    // Sorting comes before the lookup in each reader: the other way round, the number would pick a
    // row by its place in the old order.
    Ordenar();
    return Fila(fila)->text(0);
}

void ListView::SetItemText(int fila, const QString &texto)
{
    Fila(fila)->setText(0, texto);
    Desordenar();
}

QString ListView::SubItem(int fila, int columna) const
{
    Ordenar();
    // Sub-items run from 1 to columnCount() - 1: with 3 columns, 1 and 2 are accepted. Column 0
    // belongs to ItemText.
    if (columna < 1 || columna >= columnCount())
        IndiceFueraDeRango();
    return Fila(fila)->text(columna);
}

void ListView::SetSubItem(int fila, int columna, const QString &texto)
{
    if (columna < 1 || columna >= columnCount())
        IndiceFueraDeRango();
    Fila(fila)->setText(columna, texto);
    Desordenar();
}

int ListView::SelectedRow() const
{
    Ordenar();
    const auto elegidas = selectedItems();
    if (elegidas.isEmpty())
        return 0;
    return indexOfTopLevelItem(elegidas.first()) + 1;
}

void ListView::SetSelectedRow(int fila)
{
    Ordenar();
    if (fila == 0) {
        clearSelection();
        return;
    }
    setCurrentItem(Fila(fila));
}

void ListView::SetCheckboxes(bool activas)
{
    // Rows already in the list are left as they are, so this belongs before the first AddItem.
    m_checkboxes = activas;
}

bool ListView::Checked(int fila) const
{
    Ordenar();
    return Fila(fila)->checkState(0) == Qt::Checked;
}

void ListView::SetChecked(int fila, bool marcada)
{
    QTreeWidgetItem *item = Fila(fila);
    // Both writes below pass through the itemChanged handler. The flag keeps ItemCheck silent, and
    // once the second is done the stored mark and the check state agree.
    m_desdeCodigo = true;
    item->setData(0, RolMarca, marcada);
    item->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    m_desdeCodigo = false;
}

void ListView::SetRowColor(int fila, const QColor &color)
{
    QTreeWidgetItem *item = Fila(fila);
    for (int c = 0; c < columnCount(); ++c)
        item->setForeground(c, color);
}

void ListView::SetCellColor(int fila, int columna, const QColor &color)
{
    // Column 0 is valid here, unlike in SetSubItem, because the item's own text can be coloured
    // too.
    if (columna < 0 || columna >= columnCount())
        IndiceFueraDeRango();
    Fila(fila)->setForeground(columna, color);
}

QColor ListView::CellColor(int fila, int columna) const
{
    Ordenar();
    // A cell that was never coloured has no brush; the palette's text colour is reported for it.
    const QBrush brocha = Fila(fila)->foreground(columna);
    return brocha.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brocha.color();
}

void ListView::Ordenar() const
{
    if (!m_desordenada)
        return;
    // Cleared before the rows move, so a read made by a signal handler along the way does not
    // start a second sort.
    m_desordenada = false;
    auto *yo = const_cast<ListView *>(this);
    // A sort key beyond the last column falls back to the item's text: key 5 in a list of 3
    // columns sorts by column 0.
    const int columna = m_claveOrden < columnCount() ? m_claveOrden : 0;
    QList<QTreeWidgetItem *> filas;
    filas.reserve(topLevelItemCount());
    // Taking the rows out loses the current item and the selection, so both are noted here and put
    // back at the end.
    QTreeWidgetItem *actual = currentItem();
    const auto elegidas = selectedItems();
    while (topLevelItemCount() > 0)
        filas.append(yo->takeTopLevelItem(topLevelItemCount() - 1));
    // Rows were taken from the end, so A, B, C came out as C, B, A. Turning them round gives the
    // stable sort the earlier order to keep among equal texts.
    std::reverse(filas.begin(), filas.end());
    QCollator cotejo;
    cotejo.setCaseSensitivity(Qt::CaseInsensitive);
    const bool ascendente = m_orden == Qt::AscendingOrder;
    std::stable_sort(filas.begin(), filas.end(), [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        const int comparacion = cotejo.compare(a->text(columna), b->text(columna));
        // Descending order turns the test round instead of reversing the result, so equal rows
        // keep their earlier order both ways. Numbers compare as text: "10" comes before "9".
        return ascendente ? comparacion < 0 : comparacion > 0;
    });
    yo->m_desdeCodigo = true;
    yo->addTopLevelItems(filas);
    yo->m_desdeCodigo = false;
    if (actual)
        yo->setCurrentItem(actual);
    for (QTreeWidgetItem *item : elegidas)
        item->setSelected(true);
}

void ListView::paintEvent(QPaintEvent *event)
{
    // A list that no code reads after a change still has to appear in order.
    Ordenar();
    QTreeWidget::paintEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // Any button other than left and right is reported as 4.
    const int boton = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    emit MouseUp(boton, event->position().toPoint());
}
