#include "ListView.h"

#include "AppError.h"
#include "Nombres.h"
#include "Plataforma.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace {
[[noreturn]] void IndiceFueraDeRango()
{
    throw AppError(QStringLiteral("Índice fuera de los límites"), 35600);
}
} // namespace

// ---- The rows

QStringView ModeloDeLista::Fila::Texto(int columna) const
{
    if (columna >= fines.size())
        return {};
    const qint32 inicio = columna == 0 ? 0 : fines[columna - 1];
    return QStringView(textos).mid(inicio, fines[columna] - inicio);
}

void ModeloDeLista::Fila::SetTexto(int columna, const QString &texto)
{
    while (fines.size() <= columna)
        fines.append(static_cast<qint32>(textos.size()));
    const qint32 inicio = columna == 0 ? 0 : fines[columna - 1];
    const qint32 largo = fines[columna] - inicio;
    textos.replace(inicio, largo, texto);
    const auto diferencia = static_cast<qint32>(texto.size()) - largo;
    for (qsizetype c = columna; c < fines.size(); ++c)
        fines[c] += diferencia;
}

int ModeloDeLista::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(m_filas.size());
}

int ModeloDeLista::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(m_titulos.size());
}

QVariant ModeloDeLista::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid())
        return {};
    const Fila &fila = m_filas[static_cast<size_t>(indice.row())];
    switch (rol) {
    case Qt::DisplayRole:
        return fila.Texto(indice.column()).toString();
    case Qt::CheckStateRole:
        if (indice.column() == 0 && m_vista.m_checkboxes)
            return fila.marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (indice.column() < fila.colores.size() && fila.colores.at(indice.column()).isValid())
            return fila.colores.at(indice.column());
        return {};
    default:
        return {};
    }
}

bool ModeloDeLista::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!indice.isValid() || rol != Qt::CheckStateRole || indice.column() != 0 || !m_vista.m_checkboxes)
        return false;
    Fila &fila = m_filas[static_cast<size_t>(indice.row())];
    const bool marcada = valor.toInt() == Qt::Checked;
    if (fila.marcada == marcada)
        return true;
    fila.marcada = marcada;
    emit dataChanged(indice, indice, {Qt::CheckStateRole});
    // Only the view writes here, on the user's click: a check set in code goes by SetChecked.
    emit m_vista.ItemCheck(indice.row() + 1, marcada);
    return true;
}

Qt::ItemFlags ModeloDeLista::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags banderas = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == 0 && m_vista.m_checkboxes)
        banderas |= Qt::ItemIsUserCheckable;
    return banderas;
}

QVariant ModeloDeLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < m_titulos.size())
        return m_titulos.at(seccion);
    return {};
}

// ---- The view

ListView::ListView(QWidget *parent) : QTreeView(parent), m_modelo(*this)
{
    setModel(&m_modelo);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    // Columns stay where they were added: handlers and exports read them by position.
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int columna) { emit ColumnClick(columna + 1); });
}

ListView::~ListView()
{
    setModel(nullptr);
}

void ListView::AddColumn(const QString &caption, int anchoTwips)
{
    const int columna = static_cast<int>(m_modelo.m_titulos.size());
    m_modelo.beginInsertColumns(QModelIndex(), columna, columna);
    m_modelo.m_titulos.append(caption);
    m_modelo.endInsertColumns();
    setColumnWidth(columna, Twips(anchoTwips));
    setColumnHidden(columna, anchoTwips == 0);
}

void ListView::Clear()
{
    m_modelo.beginResetModel();
    std::vector<ModeloDeLista::Fila>().swap(m_modelo.m_filas);
    m_modelo.endResetModel();
    m_desordenada = false;
}

int ListView::AddItem(const QString &texto)
{
    return AddRow({texto});
}

ModeloDeLista::Fila ListView::FilaDe(const QStringList &textos, bool marcada)
{
    ModeloDeLista::Fila fila;
    qsizetype largo = 0;
    for (const QString &texto : textos)
        largo += texto.size();
    fila.textos.reserve(largo);
    for (const QString &texto : textos) {
        fila.textos += texto;
        fila.fines.append(static_cast<qint32>(fila.textos.size()));
    }
    fila.marcada = marcada;
    return fila;
}

int ListView::AddRow(const QStringList &textos, bool marcada)
{
    const int posicion = Count();
    m_modelo.beginInsertRows(QModelIndex(), posicion, posicion);
    m_modelo.m_filas.push_back(FilaDe(textos, marcada));
    m_modelo.endInsertRows();
    Desordenar();
    // Until the next read the new row stands last; reads put it in its place.
    return posicion + 1;
}

void ListView::AddRows(const std::vector<FilaNueva> &filas)
{
    if (filas.empty())
        return;
    const int posicion = Count();
    m_modelo.beginInsertRows(QModelIndex(), posicion, posicion + static_cast<int>(filas.size()) - 1);
    for (const FilaNueva &fila : filas)
        m_modelo.m_filas.push_back(FilaDe(fila.textos, fila.marcada));
    m_modelo.endInsertRows();
    Desordenar();
}

ModeloDeLista::Fila &ListView::Fila(int fila)
{
    if (fila < 1 || fila > Count())
        IndiceFueraDeRango();
    return m_modelo.m_filas[static_cast<size_t>(fila - 1)];
}

const ModeloDeLista::Fila &ListView::Fila(int fila) const
{
    if (fila < 1 || fila > Count())
        IndiceFueraDeRango();
    return m_modelo.m_filas[static_cast<size_t>(fila - 1)];
}

void ListView::ColumnaValida(int columna) const
{
    if (columna < 1 || columna >= m_modelo.m_titulos.size())
        IndiceFueraDeRango();
}

void ListView::CeldaCambiada(int fila, int columna)
{
    const QModelIndex indice = m_modelo.index(fila - 1, columna);
    emit m_modelo.dataChanged(indice, indice);
}

void ListView::FilaCambiada(int fila)
{
    emit m_modelo.dataChanged(m_modelo.index(fila - 1, 0),
                              m_modelo.index(fila - 1, std::max(0, m_modelo.columnCount() - 1)));
}

QString ListView::ItemText(int fila) const
{
    Ordenar();
    return Fila(fila).Texto(0).toString();
}

void ListView::SetItemText(int fila, const QString &texto)
{
    Fila(fila).SetTexto(0, texto);
    CeldaCambiada(fila, 0);
    Desordenar();
}

QString ListView::SubItem(int fila, int columna) const
{
    Ordenar();
    ColumnaValida(columna);
    return Fila(fila).Texto(columna).toString();
}

void ListView::SetSubItem(int fila, int columna, const QString &texto)
{
    ColumnaValida(columna);
    Fila(fila).SetTexto(columna, texto);
    CeldaCambiada(fila, columna);
    Desordenar();
}

QStringList ListView::RowTexts(int fila) const
{
    Ordenar();
    const ModeloDeLista::Fila &f = Fila(fila);
    QStringList textos;
    for (int columna = 0; columna < m_modelo.m_titulos.size(); ++columna)
        textos.append(f.Texto(columna).toString());
    return textos;
}

int ListView::FindRow(int columna, const QString &texto) const
{
    Ordenar();
    for (int fila = 1; fila <= Count(); ++fila)
        if (Fila(fila).Texto(columna) == texto)
            return fila;
    return 0;
}

int ListView::SelectedRow() const
{
    Ordenar();
    const QModelIndexList elegidas = selectionModel()->selectedRows();
    return elegidas.isEmpty() ? 0 : elegidas.first().row() + 1;
}

void ListView::SetSelectedRow(int fila)
{
    Ordenar();
    if (fila == 0) {
        clearSelection();
        return;
    }
    Fila(fila);
    setCurrentIndex(m_modelo.index(fila - 1, 0));
}

void ListView::SetCheckboxes(bool activas)
{
    m_checkboxes = activas;
}

bool ListView::Checked(int fila) const
{
    Ordenar();
    return Fila(fila).marcada;
}

void ListView::SetChecked(int fila, bool marcada)
{
    ModeloDeLista::Fila &datos = Fila(fila);
    if (datos.marcada == marcada)
        return;
    datos.marcada = marcada;
    CeldaCambiada(fila, 0);
}

void ListView::SetRowColor(int fila, const QColor &color)
{
    ModeloDeLista::Fila &datos = Fila(fila);
    datos.colores = QList<QColor>(m_modelo.m_titulos.size(), color);
    FilaCambiada(fila);
}

void ListView::SetCellColor(int fila, int columna, const QColor &color)
{
    if (columna < 0 || columna >= m_modelo.m_titulos.size())
        IndiceFueraDeRango();
    ModeloDeLista::Fila &datos = Fila(fila);
    if (datos.colores.size() <= columna)
        datos.colores.resize(m_modelo.m_titulos.size());
    datos.colores[columna] = color;
    CeldaCambiada(fila, columna);
}

QColor ListView::CellColor(int fila, int columna) const
{
    Ordenar();
    const ModeloDeLista::Fila &datos = Fila(fila);
    if (columna >= 0 && columna < datos.colores.size() && datos.colores.at(columna).isValid())
        return datos.colores.at(columna);
    return palette().color(QPalette::Text);
}

void ListView::SetSortKey(int columna)
{
    m_claveOrden = columna;
    OrdenarYa();
}

void ListView::SetSortOrder(Qt::SortOrder orden)
{
    m_orden = orden;
    OrdenarYa();
}

void ListView::SetSorted(bool ordenada)
{
    m_ordenada = ordenada;
    OrdenarYa();
}

void ListView::OrdenarYa()
{
    m_desordenada = m_ordenada;
    Ordenar();
}

void ListView::Desordenar()
{
    m_desordenada = m_ordenada;
    // Rows added or changed take their place before the view shows them again.
    if (m_desordenada && !m_ordenPendiente) {
        m_ordenPendiente = true;
        QTimer::singleShot(0, this, [this] {
            m_ordenPendiente = false;
            Ordenar();
        });
    }
}

void ListView::Ordenar() const
{
    if (!m_desordenada)
        return;
    auto *yo = const_cast<ListView *>(this);
    yo->m_desordenada = false;
    std::vector<ModeloDeLista::Fila> &filas = yo->m_modelo.m_filas;
    const int columna = m_claveOrden < m_modelo.m_titulos.size() ? m_claveOrden : 0;
    // The stores' order: rows that compare equal keep the order the store gave them.
    const bool ascendente = m_orden == Qt::AscendingOrder;
    std::vector<int> orden(filas.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const int comparacion =
            CompararNombres(filas[static_cast<size_t>(a)].Texto(columna), filas[static_cast<size_t>(b)].Texto(columna));
        return ascendente ? comparacion < 0 : comparacion > 0;
    });
    bool igual = true;
    for (size_t i = 0; i < orden.size() && igual; ++i)
        igual = orden[i] == static_cast<int>(i);
    if (igual)
        return;

    // The current and selected rows follow their rows to their new places.
    emit yo->m_modelo.layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> nuevaPosicion(filas.size());
    for (size_t i = 0; i < orden.size(); ++i)
        nuevaPosicion[static_cast<size_t>(orden[i])] = static_cast<int>(i);
    std::vector<ModeloDeLista::Fila> ordenadas;
    ordenadas.reserve(filas.size());
    for (const int i : orden)
        ordenadas.push_back(std::move(filas[static_cast<size_t>(i)]));
    filas.swap(ordenadas);
    const QModelIndexList antes = yo->m_modelo.persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex &indice : antes)
        despues.append(yo->m_modelo.index(nuevaPosicion[static_cast<size_t>(indice.row())], indice.column()));
    yo->m_modelo.changePersistentIndexList(antes, despues);
    emit yo->m_modelo.layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    const int boton = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    emit MouseUp(boton, event->position().toPoint());
}
