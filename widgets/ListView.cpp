/*
 * Keeps the rows of a report list and shows them through QTreeView. Rows stay in m_filas in the
 * order added; m_lugares lists their stored indexes in the order shown, and sorting rearranges
 * just that list. The view checks row positions, which count from 1, and hands the model positions
 * from 0. With sorting on, a changed key text marks its row and a zero timer calls Recolocar,
 * while a new key or order calls Reordenar at once; both end in Mover, which carries the
 * persistent indexes along.
 */
#include "ListView.h"

#include "AppError.h"
#include "Nombres.h"
#include "Plataforma.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>
#include <QVarLengthArray>
#include <algorithm>

namespace {
[[noreturn]] void IndiceFueraDeRango()
{
    throw AppError(QStringLiteral("Índice fuera de los límites"), 35600);
}

// A row's string: the number of columns, each column's length, then the texts. A length takes
// one character, or two from kLargoEnDos on.
constexpr char16_t kLargoEnDos = 0x8000;

// Up to this many rows out of place are listed and put back one by one; more are merged in.
constexpr size_t kPocasFueraDeLugar = 8;

using Largos = QVarLengthArray<qsizetype, 16>;

// The length that starts at i; i moves past it.
qsizetype LeerLargo(const char16_t *p, qsizetype &i)
{
    // The top bit marks a length of two units, whose first holds the high part: 70000 (0x11170) is
    // stored as 0x8001, 0x1170 and read back as (1 << 16) | 0x1170. Reading must start on a
    // length's first unit, since a second unit can have that bit set too.
    const qsizetype largo = p[i++];
    return largo & kLargoEnDos ? ((largo & ~kLargoEnDos) << 16) | p[i++] : largo;
}

// The lengths, and where the texts begin.
qsizetype LeerLargos(const QString &datos, Largos &largos)
{
    if (datos.isEmpty())
        return 0;
    const char16_t *p = reinterpret_cast<const char16_t *>(datos.constData());
    qsizetype i = 1;
    for (int c = 0; c < p[0]; ++c)
        largos.append(LeerLargo(p, i));
    return i;
}

using Textos = QVarLengthArray<QStringView, 16>;

// Sizes the string first, then writes the count, the lengths and the texts. For "ab", "" and "c"
// that is 1 + 3 + 1 + 2 = 7 units: 3, 2, 0, 1, then abc.
QString Empacar(const Textos &textos)
{
    qsizetype total = 1;
    for (const QStringView texto : textos)
        total += (texto.size() < kLargoEnDos ? 1 : 2) + texto.size();
    QString datos(total, Qt::Uninitialized);
    char16_t *p = reinterpret_cast<char16_t *>(datos.data());
    *p++ = static_cast<char16_t>(textos.size());
    for (const QStringView texto : textos) {
        const qsizetype largo = texto.size();
        if (largo < kLargoEnDos) {
            *p++ = static_cast<char16_t>(largo);
        } else {
            *p++ = static_cast<char16_t>(kLargoEnDos | (largo >> 16));
            *p++ = static_cast<char16_t>(largo & 0xFFFF);
        }
    }
    for (const QStringView texto : textos)
        p = std::copy(texto.utf16(), texto.utf16() + texto.size(), p);
    return datos;
}
} // namespace

// ---- The rows

ModeloDeLista::Fila::Fila(const QStringList &textos, bool marcadaAlEmpezar) : marcada(marcadaAlEmpezar)
{
    if (!textos.isEmpty())
        m_datos = Empacar(Textos(textos.begin(), textos.end()));
}

// A column the row doesn't hold gives an empty view. The view points into the row's own string, so
// copy it before that row's text is set again.
QStringView ModeloDeLista::Fila::Texto(int columna) const
{
    if (m_datos.isEmpty())
        return {};
    const char16_t *p = reinterpret_cast<const char16_t *>(m_datos.constData());
    const int columnas = p[0];
    if (columna < 0 || columna >= columnas)
        return {};
    qsizetype i = 1;
    qsizetype inicio = 0;
    qsizetype largoDeLaColumna = 0;
    // The loop goes on past the wanted column because the texts begin where the last length ends.
    // With "ab", "" and "c", column 2 gives inicio 2, length 1 and i 4, so the text is read at 6.
    for (int c = 0; c < columnas; ++c) {
        const qsizetype largo = LeerLargo(p, i);
        if (c < columna)
            inicio += largo;
        else if (c == columna)
            largoDeLaColumna = largo;
    }
    return QStringView(m_datos).mid(i + inicio, largoDeLaColumna);
}

// Rebuilds the whole string from views of the old one, which Empacar copies before the assignment
// lets the old string go. Columns skipped over become empty: setting column 3 in a row with one
// text leaves four, the middle two empty.
void ModeloDeLista::Fila::SetTexto(int columna, const QString &texto)
{
    Largos largos;
    qsizetype inicio = LeerLargos(m_datos, largos);
    Textos textos;
    for (const qsizetype largo : largos) {
        textos.append(QStringView(m_datos).mid(inicio, largo));
        inicio += largo;
    }
    while (textos.size() <= columna)
        textos.append(QStringView());
    textos[columna] = texto;
    m_datos = Empacar(textos);
}

QColor ModeloDeLista::Fila::Color(int columna) const
{
    if (!m_colores || columna < 0 || columna >= m_colores->size())
        return {};
    return m_colores->at(columna);
}

// The list is made at the first colour. Entries not set hold an invalid QColor, which data()
// answers with an empty value.
void ModeloDeLista::Fila::SetColor(int columna, const QColor &color, int columnas)
{
    if (!m_colores)
        m_colores = std::make_unique<QList<QColor>>();
    if (m_colores->size() <= columna)
        m_colores->resize(std::max(columnas, columna + 1));
    (*m_colores)[columna] = color;
}

void ModeloDeLista::Fila::SetColorDeLaFila(const QColor &color, int columnas)
{
    m_colores = std::make_unique<QList<QColor>>(columnas, color);
}

// ---- The model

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
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    const Fila &fila = FilaEn(indice.row());
    switch (rol) {
    case Qt::DisplayRole:
        return fila.Texto(indice.column()).toString();
    case Qt::CheckStateRole:
        if (indice.column() == 0 && m_casillas)
            return fila.marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole: {
        const QColor color = fila.Color(indice.column());
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return {};
    }
}

bool ModeloDeLista::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid) || rol != Qt::CheckStateRole || indice.column() != 0
        || !m_casillas)
        return false;
    Fila &fila = FilaEn(indice.row());
    const bool marcada = valor.toInt() == Qt::Checked;
    if (fila.marcada == marcada)
        return true;
    fila.marcada = marcada;
    emit dataChanged(indice, indice, {Qt::CheckStateRole});
    // Only the view writes here, on the user's click: a check set in code goes by SetMarcada.
    emit MarcaCambiada(indice.row(), marcada);
    return true;
}

Qt::ItemFlags ModeloDeLista::flags(const QModelIndex &indice) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags banderas = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (indice.column() == 0 && m_casillas)
        banderas |= Qt::ItemIsUserCheckable;
    return banderas;
}

QVariant ModeloDeLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < m_titulos.size())
        return m_titulos.at(seccion);
    return {};
}

void ModeloDeLista::sort(int columna, Qt::SortOrder orden)
{
    // -1 is the views' "no order": the rows stay as they are.
    if (columna < 0)
        return;
    // The key stays for later, but m_ordenada doesn't change: with sorting off, rows added after
    // this sort go to the end.
    m_clave = columna;
    m_orden = orden;
    Reordenar();
}

void ModeloDeLista::AgregarColumna(const QString &titulo)
{
    const int columna = static_cast<int>(m_titulos.size());
    beginInsertColumns(QModelIndex(), columna, columna);
    m_titulos.append(titulo);
    endInsertColumns();
}

void ModeloDeLista::Vaciar()
{
    beginResetModel();
    // Swapping with an empty vector also gives back the memory, which clear() would keep. A timer
    // still waiting from CambioDeClave then finds m_desordenada false in Recolocar and moves
    // nothing.
    std::vector<Fila>().swap(m_filas);
    std::vector<int>().swap(m_lugares);
    m_desordenada = false;
    m_fuera.clear();
    endResetModel();
}

int ModeloDeLista::ColumnaDeOrden() const
{
    return m_clave < m_titulos.size() ? m_clave : 0;
}

// Descending order turns the test around instead of negating it, so of two equal texts neither
// comes before the other. The sorts and searches need this strict order, and it keeps equal rows
// as they stood.
bool ModeloDeLista::Antes(const Fila &a, const Fila &b) const
{
    const int columna = ColumnaDeOrden();
    const int comparacion = CompararNombres(a.Texto(columna), b.Texto(columna));
    return m_orden == Qt::AscendingOrder ? comparacion < 0 : comparacion > 0;
}

bool ModeloDeLista::Antes(int guardadaA, int guardadaB) const
{
    return Antes(m_filas[static_cast<size_t>(guardadaA)], m_filas[static_cast<size_t>(guardadaB)]);
}

// The row is stored last whatever its place: with A stored at 0 and C at 1, adding B while sorted
// finds position 1 and makes m_lugares 0, 2, 1.
int ModeloDeLista::Agregar(Fila fila)
{
    auto lugar = m_lugares.end();
    if (m_ordenada) {
        // A row changed before this one was added takes its place first.
        Recolocar();
        lugar = std::upper_bound(m_lugares.begin(), m_lugares.end(), fila, [this](const Fila &nueva, int otra) {
            return Antes(nueva, m_filas[static_cast<size_t>(otra)]);
        });
    }
    const int posicion = static_cast<int>(lugar - m_lugares.begin());
    beginInsertRows(QModelIndex(), posicion, posicion);
    m_lugares.insert(lugar, static_cast<int>(m_filas.size()));
    m_filas.push_back(std::move(fila));
    endInsertRows();
    return posicion;
}

// The rows go in at the end under one insertion notice, then Recolocar moves them in one change of
// order. An empty batch returns first, since beginInsertRows needs a last row no smaller than the
// first.
void ModeloDeLista::AgregarVarias(std::vector<Fila> filas)
{
    if (filas.empty())
        return;
    const int posicion = static_cast<int>(m_filas.size());
    beginInsertRows(QModelIndex(), posicion, posicion + static_cast<int>(filas.size()) - 1);
    // A list of full size makes Recolocar go by the fueraDeLugar flags, so the -1 entries are
    // never looked up; it also keeps CambioDeClave from adding to the list.
    if (m_ordenada)
        m_fuera.assign(kPocasFueraDeLugar, -1); // too many to list
    for (Fila &fila : filas) {
        fila.fueraDeLugar = m_ordenada;
        m_lugares.push_back(static_cast<int>(m_filas.size()));
        m_filas.push_back(std::move(fila));
    }
    endInsertRows();
    m_desordenada = m_desordenada || m_ordenada;
    Recolocar();
}

void ModeloDeLista::SetTexto(int fila, int columna, const QString &texto)
{
    FilaEn(fila).SetTexto(columna, texto);
    const QModelIndex indice = index(fila, columna);
    emit dataChanged(indice, indice, {Qt::DisplayRole});
    if (m_ordenada && columna == ColumnaDeOrden())
        CambioDeClave(fila);
}

void ModeloDeLista::SetMarcada(int fila, bool marcada)
{
    Fila &datos = FilaEn(fila);
    if (datos.marcada == marcada)
        return;
    datos.marcada = marcada;
    const QModelIndex indice = index(fila, 0);
    emit dataChanged(indice, indice, {Qt::CheckStateRole});
}

void ModeloDeLista::SetColor(int fila, int columna, const QColor &color)
{
    FilaEn(fila).SetColor(columna, color, static_cast<int>(m_titulos.size()));
    const QModelIndex indice = index(fila, columna);
    emit dataChanged(indice, indice, {Qt::ForegroundRole});
}

void ModeloDeLista::SetColorDeLaFila(int fila, const QColor &color)
{
    FilaEn(fila).SetColorDeLaFila(color, static_cast<int>(m_titulos.size()));
    if (!m_titulos.isEmpty())
        emit dataChanged(index(fila, 0), index(fila, static_cast<int>(m_titulos.size()) - 1), {Qt::ForegroundRole});
}

void ModeloDeLista::SetCasillas(bool activas)
{
    m_casillas = activas;
}

void ModeloDeLista::SetOrden(int columna, Qt::SortOrder orden)
{
    m_clave = columna;
    m_orden = orden;
    if (m_ordenada)
        Reordenar();
}

void ModeloDeLista::SetOrdenada(bool ordenada)
{
    m_ordenada = ordenada;
    if (m_ordenada)
        Reordenar();
}

void ModeloDeLista::CambioDeClave(int fila)
{
    // The row moves when the caller is done with it: the position it holds still names that row.
    Fila &cambiada = FilaEn(fila);
    // The list holds stored indexes, which stay right when rows move, and the flag keeps a row
    // from being listed twice. Once the list is full, later rows are marked by flag alone, so
    // Recolocar goes by the list only while it is shorter than kPocasFueraDeLugar.
    if (!cambiada.fueraDeLugar && m_fuera.size() < kPocasFueraDeLugar)
        m_fuera.push_back(m_lugares[static_cast<size_t>(fila)]);
    cambiada.fueraDeLugar = true;
    m_desordenada = true;
    if (m_ordenPendiente)
        return;
    m_ordenPendiente = true;
    QTimer::singleShot(0, this, [this] {
        m_ordenPendiente = false;
        Recolocar();
    });
}

// Sorts all the rows anew, so pending marks no longer matter and are cleared. It sorts a copy,
// because Mover needs m_lugares as it was to see where each row goes.
void ModeloDeLista::Reordenar()
{
    if (m_desordenada)
        for (Fila &fila : m_filas)
            fila.fueraDeLugar = false;
    m_desordenada = false;
    m_fuera.clear();
    // The stores' order: rows that compare equal keep the order they stood in.
    std::vector<int> lugares = m_lugares;
    std::stable_sort(lugares.begin(), lugares.end(), [this](int a, int b) { return Antes(a, b); });
    Mover(std::move(lugares));
}

// Takes the marked rows out, sorts them among themselves and puts them back among the rest, which
// are still in order, instead of sorting everything.
void ModeloDeLista::Recolocar()
{
    if (!m_desordenada)
        return;
    m_desordenada = false;
    std::vector<int> pocas;
    pocas.swap(m_fuera);
    if (!m_ordenada) {
        for (Fila &fila : m_filas)
            fila.fueraDeLugar = false;
        return;
    }
    // The others stand in order; the rows out of place go in as if added now, in the order they stood.
    std::vector<int> resto;
    std::vector<int> fuera;
    if (pocas.size() < kPocasFueraDeLugar) {
        // A few: found by their places, without a look at every row.
        resto = m_lugares;
        // Pairs of shown position and stored index. Sorted, they give the order in which the rows
        // stood; erased from the last, they leave the earlier positions valid. With resto 0, 2, 1,
        // 3 and pocas 3, 2, donde becomes (1, 2), (3, 3), resto 0, 1 and fuera 2, 3.
        std::vector<std::pair<int, int>> donde;
        for (const int guardada : pocas) {
            m_filas[static_cast<size_t>(guardada)].fueraDeLugar = false;
            donde.emplace_back(static_cast<int>(std::find(resto.begin(), resto.end(), guardada) - resto.begin()),
                               guardada);
        }
        std::sort(donde.begin(), donde.end());
        for (auto i = donde.rbegin(); i != donde.rend(); ++i)
            resto.erase(resto.begin() + i->first);
        for (const auto &[posicion, guardada] : donde)
            fuera.push_back(guardada);
    } else {
        resto.reserve(m_lugares.size());
        for (const int guardada : m_lugares) {
            Fila &fila = m_filas[static_cast<size_t>(guardada)];
            (fila.fueraDeLugar ? fuera : resto).push_back(guardada);
            fila.fueraDeLugar = false;
        }
    }
    const auto antes = [this](int a, int b) { return Antes(a, b); };
    std::stable_sort(fuera.begin(), fuera.end(), antes);
    std::vector<int> lugares;
    // A few rows are inserted one by one, each by binary search; for more, a merge makes a single
    // pass. Both put a moved row after resting rows of equal text: upper_bound by its definition,
    // merge because it takes from the first range on a tie.
    if (fuera.size() < kPocasFueraDeLugar) {
        lugares = std::move(resto);
        for (const int guardada : fuera)
            lugares.insert(std::upper_bound(lugares.begin(), lugares.end(), guardada, antes), guardada);
    } else {
        lugares.reserve(m_lugares.size());
        std::merge(resto.begin(), resto.end(), fuera.begin(), fuera.end(), std::back_inserter(lugares), antes);
    }
    Mover(std::move(lugares));
}

void ModeloDeLista::Mover(std::vector<int> lugares)
{
    if (lugares == m_lugares)
        return;
    // The current and selected rows follow their rows to their new places.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Turns lugares around, from stored index to new position. If m_lugares is 0, 2, 1 and lugares
    // is 2, 0, 1, this holds 1, 2, 0, and an index on shown row 0, stored row 0, goes to row 1.
    std::vector<int> nuevaPosicion(m_filas.size());
    for (size_t i = 0; i < lugares.size(); ++i)
        nuevaPosicion[static_cast<size_t>(lugares[i])] = static_cast<int>(i);
    // Read after layoutAboutToBeChanged, as views and selection models may create persistent
    // indexes in answer to it. The loop below needs the old m_lugares, so the swap comes after it.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex &indice : antes)
        despues.append(
            index(nuevaPosicion[static_cast<size_t>(m_lugares[static_cast<size_t>(indice.row())])], indice.column()));
    m_lugares.swap(lugares);
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- The view

ListView::ListView(QWidget *parent) : QTreeView(parent)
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
    connect(&m_modelo, &ModeloDeLista::MarcaCambiada, this,
            [this](int fila, bool marcada) { emit ItemCheck(fila + 1, marcada); });
}

ListView::~ListView()
{
    // m_modelo is a member and is destroyed before the QTreeView base, so the view lets go of it
    // first.
    setModel(nullptr);
}

void ListView::AddColumn(const QString &caption, int anchoTwips)
{
    const int columna = m_modelo.columnCount();
    m_modelo.AgregarColumna(caption);
    setColumnWidth(columna, Twips(anchoTwips));
    setColumnHidden(columna, anchoTwips == 0);
}

void ListView::Clear()
{
    m_modelo.Vaciar();
}

int ListView::AddItem(const QString &texto)
{
    return AddRow({texto});
}

int ListView::AddRow(const QStringList &textos, bool marcada)
{
    return m_modelo.Agregar(ModeloDeLista::Fila(textos, marcada)) + 1;
}

void ListView::AddRows(const std::vector<FilaNueva> &filas)
{
    std::vector<ModeloDeLista::Fila> nuevas;
    nuevas.reserve(filas.size());
    for (const FilaNueva &fila : filas)
        nuevas.emplace_back(fila.textos, fila.marcada);
    m_modelo.AgregarVarias(std::move(nuevas));
}

// Positions 1 to Count() are valid; others throw. The setters call this just for the check, before
// they pass fila - 1 to the model, whose FilaEn indexes its vectors without one.
const ModeloDeLista::Fila &ListView::Fila(int fila) const
{
    if (fila < 1 || fila > Count())
        IndiceFueraDeRango();
    return m_modelo.FilaEn(fila - 1);
}

// Column 0 is refused because it belongs to ItemText; with four columns, 1 to 3 pass.
void ListView::ColumnaValida(int columna) const
{
    if (columna < 1 || columna >= m_modelo.columnCount())
        IndiceFueraDeRango();
}

QString ListView::ItemText(int fila) const
{
    return Fila(fila).Texto(0).toString();
}

void ListView::SetItemText(int fila, const QString &texto)
{
    Fila(fila);
    m_modelo.SetTexto(fila - 1, 0, texto);
}

QString ListView::SubItem(int fila, int columna) const
{
    ColumnaValida(columna);
    return Fila(fila).Texto(columna).toString();
}

void ListView::SetSubItem(int fila, int columna, const QString &texto)
{
    ColumnaValida(columna);
    Fila(fila);
    m_modelo.SetTexto(fila - 1, columna, texto);
}

QStringList ListView::RowTexts(int fila) const
{
    const ModeloDeLista::Fila &f = Fila(fila);
    QStringList textos;
    for (int columna = 0; columna < m_modelo.columnCount(); ++columna)
        textos.append(f.Texto(columna).toString());
    return textos;
}

// Goes down the rows in the order shown and compares exactly, case included. The column counts
// from 0; where a row holds no such column its text is empty, so an empty texto matches it.
int ListView::FindRow(int columna, const QString &texto) const
{
    for (int fila = 1; fila <= Count(); ++fila)
        if (Fila(fila).Texto(columna) == texto)
            return fila;
    return 0;
}

int ListView::SelectedRow() const
{
    const QModelIndexList elegidas = selectionModel()->selectedRows();
    return elegidas.isEmpty() ? 0 : elegidas.first().row() + 1;
}

void ListView::SetSelectedRow(int fila)
{
    if (fila == 0) {
        clearSelection();
        return;
    }
    Fila(fila);
    setCurrentIndex(m_modelo.index(fila - 1, 0));
}

void ListView::SetCheckboxes(bool activas)
{
    m_modelo.SetCasillas(activas);
}

bool ListView::Checked(int fila) const
{
    return Fila(fila).marcada;
}

void ListView::SetChecked(int fila, bool marcada)
{
    Fila(fila);
    m_modelo.SetMarcada(fila - 1, marcada);
}

void ListView::SetRowColor(int fila, const QColor &color)
{
    Fila(fila);
    m_modelo.SetColorDeLaFila(fila - 1, color);
}

void ListView::SetCellColor(int fila, int columna, const QColor &color)
{
    // Columns count from 0 here, so the item's own text can be coloured, which ColumnaValida would
    // refuse.
    if (columna < 0 || columna >= m_modelo.columnCount())
        IndiceFueraDeRango();
    Fila(fila);
    m_modelo.SetColor(fila - 1, columna, color);
}

QColor ListView::CellColor(int fila, int columna) const
{
    const QColor color = Fila(fila).Color(columna);
    return color.isValid() ? color : palette().color(QPalette::Text);
}

void ListView::SetSortKey(int columna)
{
    m_modelo.SetOrden(columna, SortOrder());
}

void ListView::SetSortOrder(Qt::SortOrder orden)
{
    m_modelo.SetOrden(SortKey(), orden);
}

void ListView::SetSorted(bool ordenada)
{
    m_modelo.SetOrdenada(ordenada);
}

void ListView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so a check box toggled by this release has changed, and ItemCheck
    // has gone out, before MouseUp.
    QTreeView::mouseReleaseEvent(event);
    const int boton = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    emit MouseUp(boton, event->position().toPoint());
}
