/*
 * Keeps workbooks in memory behind an object model like the spreadsheet's own and writes them as
 * xlsx files with libxlsxwriter. Calls go from Application through Workbooks, Workbook, Worksheets
 * and Worksheet to a Range, whose setters change the cells stored in the sheet's rows. Each cell
 * holds an index into its sheet's style table, so changing a format means finding or adding
 * another style and storing its index. Rows are kept in order and the cells of a row sorted by
 * column; lookup, insertion and the row-by-row save depend on it. Workbook::SaveAs writes a locked
 * temporary beside the destination and then renames it into place. Refused arguments and failed
 * saves surface as AppError.
 */
#include "Excel.h"

#include "AppError.h"
#include "Caracteres.h"
#include "Interceptor.h"
#include "Plataforma.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace Excel {

namespace {

// Being noreturn, it can end a failed check in functions that return a value, such as Referencia,
// without a dummy return after it.
[[noreturn]] void ErrorDeObjeto()
{
    throw AppError(QStringLiteral("Error definido por la aplicación o el objeto"), 1004);
}

[[noreturn]] void FueraDelIntervalo()
{
    throw AppError(QStringLiteral("Subíndice fuera del intervalo"), 9);
}

// Reads the letters as a number in base 26 whose digits run from A=1 to Z=26, so "AB" gives 1*26+2
// = 28. Three letters reach at most 18278, so the sum cannot overflow before it is compared with
// kColumnas.
int ColumnaDeLetras(const QString &letras)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z]{1,3}$"));
    if (!forma.match(letras).hasMatch())
        ErrorDeObjeto();
    int columna = 0;
    for (const QChar c : letras)
        columna = columna * 26 + (c.toUpper().unicode() - 'A' + 1);
    if (columna > kColumnas)
        ErrorDeObjeto();
    return columna;
}

// Splits a reference such as "B12" into row 12 and column 2, row first. The pattern refuses row 0,
// leading zeros and "$" signs, and its limit of seven digits keeps toInt from overflowing.
std::pair<int, int> Referencia(const QString &celda)
{
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z]{1,3})([1-9][0-9]{0,6})$"));
    const QRegularExpressionMatch partes = forma.match(celda.trimmed());
    if (!partes.hasMatch())
        ErrorDeObjeto();
    const int fila = partes.captured(2).toInt();
    if (fila > kFilas)
        ErrorDeObjeto();
    return {fila, ColumnaDeLetras(partes.captured(1))};
}

// The file reads "_xHHHH_" inside a text as an escaped character; a text that holds
// those characters itself keeps them by escaping its underscore ("_x005F_").
// The UTF-8 goes to a buffer that serves every cell of a save.
const char *TextoParaArchivo(QStringView texto, QByteArray &buffer)
{
    // Declared outside the block because texto may end up as a view of it, which must stay valid
    // until the encoding below.
    QString escrito;
    if (texto.contains(u"_x", Qt::CaseInsensitive)) {
        // The lookahead leaves the characters after the underscore unconsumed, so sequences that
        // share an underscore are both escaped: "_x0041_x0042_" becomes
        // "_x005F_x0041_x005F_x0042_".
        static const QRegularExpression escape(QStringLiteral("_(?=[xX][0-9A-Fa-f]{4}_)"));
        escrito = texto.toString();
        escrito.replace(escape, QStringLiteral("_x005F_"));
        texto = escrito;
    }
    QStringEncoder utf8(QStringEncoder::Utf8);
    // The extra byte is for the terminating zero. The returned pointer refers to this buffer, so
    // the next call with the same buffer overwrites the text.
    buffer.resize(utf8.requiredSpace(texto.size()) + 1);
    char *fin = utf8.appendToBuffer(buffer.data(), texto);
    *fin = '\0';
    return buffer.constData();
}

// Excel colours keep red in the low byte; the file keeps it in the high one.
lxw_color_t ColorDelArchivo(long color)
{
    const auto bgr = static_cast<unsigned long>(color) & 0xFFFFFFu;
    // Swaps the outer bytes and leaves green in the middle: 0x0000FF, red here, becomes 0xFF0000.
    // A result of zero is replaced because the library takes 0 as "no colour set" and has its own
    // constant for black.
    const lxw_color_t rgb = ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

double SerieDeFecha(const QDate &fecha)
{
    // Day 0 of the 1900 date system, as the spreadsheet counts dates after February 1900.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(fecha));
}

// Widths relative to a digit of the same font.
double AnchoDeCaracterSinTabla(QChar c)
{
    // The order of the tests matters. "I" is in the narrow list and gets 0.5 before isUpper could
    // give it 1.2, and "m" gets 1.5 before isLower could give it 0.95. Digits fall through to 1.0,
    // the unit of the scale.
    static const QString estrechos = QStringLiteral(" iljI.,:;'!|`");
    static const QString medios = QStringLiteral("ftr()[]{}-\"/\\*");
    static const QString anchos = QStringLiteral("mwMW@%&");
    if (estrechos.contains(c))
        return 0.5;
    if (medios.contains(c))
        return 0.65;
    if (anchos.contains(c))
        return 1.5;
    if (c.isUpper())
        return 1.2;
    if (c.isLower())
        return 0.95;
    return 1.0;
}

// The first 256 characters from a table: the fitting runs over every cell of large sheets.
double AnchoDeCaracter(QChar c)
{
    // Filled once, on the first call; characters from U+0100 upwards are measured on each call
    // instead.
    static const auto tabla = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<size_t>(i)] = AnchoDeCaracterSinTabla(QChar(i));
        return t;
    }();
    return c.unicode() < 256 ? tabla[c.unicode()] : AnchoDeCaracterSinTabla(c);
}

// Identifies a style by its content, so that equal styles from different sheets share one format
// in the file. Unset fields leave an empty place: size 11, bold and font colour 255 give
// "11|1|255|||", while bold set to false gives "0" there. The arg call with several strings
// replaces them in one pass, so a "%" in a number format is not taken for a placeholder.
QString ClaveDeEstilo(const Estilo &e)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(e.tamanoFuente ? QString::number(*e.tamanoFuente) : QString(),
             e.negrita ? QString::number(*e.negrita) : QString(),
             e.colorFuente ? QString::number(*e.colorFuente) : QString(),
             e.colorInterior ? QString::number(*e.colorInterior) : QString(), e.nombreFuente.value_or(QString()),
             e.formatoNumero);
}

// Turns a library error code into an exception, which lets Escribir free its workbook and SaveAs
// remove the temporary in one place each.
void Comprobar(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw AppError(QString::fromUtf8(lxw_strerror(error)), static_cast<int>(error));
}

// A save writes its workbook under a hidden temporary name and holds a lock on that file
// until the file has its place. The kernel lets go of the lock when the process ends, however
// it ends: a temporary that no one holds is what a save that was killed left behind.
const QString kPrefijoTemporal = QStringLiteral(".libro-");
const QString kSufijoTemporal = QStringLiteral(".tmp");

// Whether the open file is still the one that the name gives (another save may have taken
// the name away between the open and the lock).
bool EsElDelNombre(int archivo, const QString &ruta)
{
    // Device and inode together identify a file. The name is looked up with lstat, so a link put
    // in its place counts as a different file.
    struct stat abierto;
    struct stat nombrado;
    return ::fstat(archivo, &abierto) == 0 && ::lstat(QFile::encodeName(ruta).constData(), &nombrado) == 0
           && abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

// Deletes the temporaries whose lock can be taken. Files that cannot be opened are skipped, and so
// are those of a running save, since the lock attempt does not wait.
void QuitarTemporalesAbandonados(const QDir &carpeta)
{
    // The names begin with a dot, so without QDir::Hidden the listing would leave them out.
    const QStringList nombres =
        carpeta.entryList({kPrefijoTemporal + u'*' + kSufijoTemporal}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nombre : nombres) {
        const QString ruta = carpeta.filePath(nombre);
        const int archivo = AbrirArchivoComun(ruta, O_RDONLY | O_NOFOLLOW);
        if (archivo < 0)
            continue;
        // The name is checked after the lock is taken: the save that owned the file may have
        // renamed it to its final place since the open. The descriptor then refers to a finished
        // workbook, and whatever has the temporary name now is not the file that was locked.
        if (::flock(archivo, LOCK_EX | LOCK_NB) == 0 && EsElDelNombre(archivo, ruta))
            ::unlink(QFile::encodeName(ruta).constData());
        ::close(archivo);
    }
}

// A new temporary of this save, created and locked; its descriptor holds the lock.
int CrearTemporal(const QDir &carpeta, QString &ruta)
{
    // Repeats until a file is created, locked and still under its name. On return ruta holds that
    // name, and the caller must close the descriptor.
    for (;;) {
        ruta = carpeta.filePath(
            kPrefijoTemporal
            + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
            + kSufijoTemporal);
        // O_EXCL makes the open fail when the name exists, so another save's file is never reused;
        // a taken name only leads to a new random one. The mode 0666, reduced by the umask, gives
        // the permissions of an ordinary new file, which the finished workbook keeps after the
        // rename.
        const int archivo =
            ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (archivo < 0) {
            if (errno == EEXIST)
                continue;
            throw AppError(qt_error_string(errno));
        }
        // Another save's cleanup can open and lock this new file before the flock here and then
        // delete it. In that case this descriptor is dropped and another name is tried.
        if (::flock(archivo, LOCK_EX | LOCK_NB) == 0 && EsElDelNombre(archivo, ruta))
            return archivo;
        ::close(archivo);
    }
}

} // namespace

// ---- Range

Range::Range(Worksheet &hoja, int fila1, int columna1, int fila2, int columna2, Origen origen)
    : m_hoja(&hoja), m_fila1(std::min(fila1, fila2)), m_columna1(std::min(columna1, columna2)),
      m_fila2(std::max(fila1, fila2)), m_columna2(std::max(columna1, columna2)), m_origen(origen),
      m_columnasEnteras(origen == PorColumnas)
{}

// Applies one change of style to the whole range; the setters of Font and Interior and
// SetNumberFormat all come through here. A bounded range creates the cells it lacks, so that empty
// cells can carry a format too. A range over every column of the sheet is refused.
template <typename Cambio> void Range::Cambiar(const char *miembro, Cambio cambio) const
{
    AnunciarMiembro(QLatin1String(miembro));
    Worksheet &hoja = *m_hoja;
    // Works on a copy of the style, because other cells may share the same entry of m_estilos and
    // editing it in place would change them as well.
    const auto cambiar = [&hoja, &cambio](Worksheet::CeldaGuardada &celda) {
        Estilo estilo = hoja.m_estilos[celda.estilo];
        cambio(estilo);
        celda.estilo = hoja.IndiceDeEstilo(estilo);
    };
    if (!m_columnasEnteras) {
        for (int fila = m_fila1; fila <= m_fila2; ++fila)
            for (int columna = m_columna1; columna <= m_columna2; ++columna)
                cambiar(hoja.CeldaParaEscribir(fila, columna));
        return;
    }
    // Whole columns: the cells they hold and the empty ones below take the setting alike.
    if (m_columna2 - m_columna1 + 1 == kColumnas)
        ErrorDeObjeto();
    // The column's own style serves cells that do not exist yet: CeldaParaEscribir gives it to
    // each new cell of that column. The cells already stored are changed one by one below.
    for (int columna = m_columna1; columna <= m_columna2; ++columna)
        cambio(hoja.m_estilosDeColumna[columna]);
    hoja.PorCelda(1, kFilas, m_columna1, m_columna2,
                  [&cambiar](Worksheet::FilaGuardada &, Worksheet::CeldaGuardada &celda) { cambiar(celda); });
}

// Writes the same value into each cell of the range. Null values and empty strings clear the
// content but keep the cell and its style. Whole columns are refused, since filling them would
// create a cell in every row.
void Range::SetValue(const QVariant &valor)
{
    AnunciarMiembro(m_origen == PorCeldas ? QStringLiteral("Cells.Value") : QStringLiteral("Range.Value"));
    if (m_columnasEnteras)
        ErrorDeObjeto();
    QVariant guardado = valor;
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        guardado = QVariant();
    // A cell holds no more than its limit: a longer text loses its end, cut before a character
    // that would not fit whole.
    if (guardado.typeId() == QMetaType::QString && guardado.toString().size() > kLargoMaximoDeTexto) {
        const QString texto = guardado.toString();
        guardado = texto.left(LimiteDeCaracter(texto, kLargoMaximoDeTexto));
    }
    const bool esFecha = guardado.typeId() == QMetaType::QDate || guardado.typeId() == QMetaType::QDateTime;
    for (int fila = m_fila1; fila <= m_fila2; ++fila)
        for (int columna = m_columna1; columna <= m_columna2; ++columna) {
            // The cell is fetched first because this call may lengthen m_filas; the row index used
            // in the next statement is valid only after that.
            Worksheet::CeldaGuardada &celda = m_hoja->CeldaParaEscribir(fila, columna);
            Worksheet::Guardar(m_hoja->m_filas[static_cast<size_t>(fila - 1)], celda, guardado);
            // A date keeps the short date format, as the spreadsheet gives it when typed.
            if (esFecha && m_hoja->m_estilos[celda.estilo].formatoNumero.isEmpty()) {
                // Only a cell without a number format gets here, so one set earlier, on the cell
                // or on its column, is kept.
                Estilo estilo = m_hoja->m_estilos[celda.estilo];
                estilo.formatoNumero = kFormatoFechaCorta;
                celda.estilo = m_hoja->IndiceDeEstilo(estilo);
            }
        }
}

void Range::SetNumberFormat(const QString &formato)
{
    Cambiar("NumberFormat", [&formato](Estilo &e) { e.formatoNumero = formato; });
}

// Finds the widest content of each column first and stores the widths at the end. Only stored
// cells are visited, so asking for whole columns costs no more than the rows in use.
void Range::AutoFit()
{
    AnunciarMiembro(QStringLiteral("Columns.AutoFit"));
    std::map<int, double> anchos;
    Worksheet &hoja = *m_hoja;
    hoja.PorCelda(m_columnasEnteras ? 1 : m_fila1, m_columnasEnteras ? kFilas : m_fila2, m_columna1, m_columna2,
                  [&](Worksheet::FilaGuardada &fila, Worksheet::CeldaGuardada &celda) {
                      const double ancho = hoja.AnchoDeCelda(fila, celda);
                      if (ancho > 0)
                          anchos[celda.columna] = std::max(anchos[celda.columna], ancho);
                  });
    // A column without content keeps its width.
    for (const auto &[columna, ancho] : anchos)
        m_hoja->m_anchos[columna] = ancho;
}

Font Range::Font() const
{
    // Qualified because inside Range the plain name Font means this method and not the class.
    return Excel::Font(*this);
}

Interior Range::Interior() const
{
    return Excel::Interior(*this);
}

// The range is checked before Cambiar runs, so a refused size leaves all cells as they were. The
// other setters of Font and Interior check their arguments in the same order.
void Font::SetSize(qint16 puntos)
{
    if (puntos < 1 || puntos > 409)
        ErrorDeObjeto();
    m_rango.Cambiar("Font.Size", [puntos](Estilo &e) { e.tamanoFuente = puntos; });
}

void Font::SetBold(bool negrita)
{
    m_rango.Cambiar("Font.Bold", [negrita](Estilo &e) { e.negrita = negrita; });
}

void Font::SetColor(long color)
{
    // ColorDelArchivo keeps only the low three bytes, so a larger number would be saved as a
    // different colour: 0x1000000 would turn into black.
    if (color < 0 || color > 0xFFFFFF)
        ErrorDeObjeto();
    m_rango.Cambiar("Font.Color", [color](Estilo &e) { e.colorFuente = color; });
}

void Font::SetName(const QString &nombre)
{
    if (nombre.trimmed().isEmpty())
        ErrorDeObjeto();
    m_rango.Cambiar("Font.Name", [&nombre](Estilo &e) { e.nombreFuente = nombre; });
}

void Interior::SetColor(long color)
{
    if (color < 0 || color > 0xFFFFFF)
        ErrorDeObjeto();
    m_rango.Cambiar("Interior.Color", [color](Estilo &e) { e.colorInterior = color; });
}

// ---- Worksheet

void Worksheet::SetName(const QString &nombre)
{
    AnunciarMiembro(QStringLiteral("Name"));
    static const QRegularExpression prohibidos(QStringLiteral("[:\\\\/?*\\[\\]]"));
    const bool valido = !nombre.isEmpty() && nombre.size() <= 31 && !nombre.contains(prohibidos)
                        && !nombre.startsWith(QLatin1Char('\'')) && !nombre.endsWith(QLatin1Char('\''));
    if (!valido)
        throw AppError(QStringLiteral("El nombre de hoja '%1' no es válido").arg(nombre), 1004);
    class Worksheets &hojas = m_libro->Worksheets();
    // Names must be unique regardless of case. The sheet itself is left out of the comparison, so
    // "Hoja1" can be renamed to "HOJA1".
    for (int i = 1; i <= hojas.Count(); ++i) {
        const Worksheet &otra = hojas.Item(i);
        if (&otra != this && otra.Name().compare(nombre, Qt::CaseInsensitive) == 0)
            throw AppError(QStringLiteral("Ya existe una hoja con el nombre '%1'").arg(nombre), 1004);
    }
    m_nombre = nombre;
}

// The corners may come in any order, because the Range constructor sorts them: "B5" and "A1" give
// rows 1 to 5 and columns 1 to 2.
Range Worksheet::Range(const QString &primera, const QString &ultima)
{
    const auto [fila1, columna1] = Referencia(primera);
    const auto [fila2, columna2] = Referencia(ultima);
    return Excel::Range(*this, fila1, columna1, fila2, columna2, Excel::Range::PorRango);
}

Range Worksheet::Cells(qint32 fila, qint16 columna)
{
    if (fila < 1 || fila > kFilas || columna < 1 || columna > kColumnas)
        ErrorDeObjeto();
    return Excel::Range(*this, fila, columna, fila, columna, Excel::Range::PorCeldas);
}

// Covers the whole sheet, which suits AutoFit; SetValue and the style setters throw on this range.
Range Worksheet::Columns()
{
    return Excel::Range(*this, 1, 1, kFilas, kColumnas, Excel::Range::PorColumnas);
}

Range Worksheet::Columns(const QString &letras)
{
    const int columna = ColumnaDeLetras(letras);
    return Excel::Range(*this, 1, columna, kFilas, columna, Excel::Range::PorColumnas);
}

// Finds the cell or inserts it, keeping the row sorted by column. The reference is valid only
// until another cell is added to the row or m_filas grows.
Worksheet::CeldaGuardada &Worksheet::CeldaParaEscribir(int fila, int columna)
{
    if (static_cast<int>(m_filas.size()) < fila)
        m_filas.resize(static_cast<size_t>(fila));
    std::vector<CeldaGuardada> &celdas = m_filas[static_cast<size_t>(fila - 1)].celdas;
    auto lugar = celdas.end();
    // When the column lies beyond the last cell, the new one goes at the end without a search,
    // which is the usual case when a row is filled from left to right. Otherwise, with columns 1
    // and 3 stored, a request for 2 stops at 3 and inserts before it.
    if (!celdas.empty() && celdas.back().columna >= columna) {
        lugar = std::lower_bound(celdas.begin(), celdas.end(), columna,
                                 [](const CeldaGuardada &c, int col) { return c.columna < col; });
        if (lugar != celdas.end() && lugar->columna == columna)
            return *lugar;
    }
    // A new cell starts with its column's formatting.
    CeldaGuardada nueva;
    nueva.columna = columna;
    const auto deColumna = m_estilosDeColumna.find(columna);
    if (deColumna != m_estilosDeColumna.end())
        nueva.estilo = IndiceDeEstilo(deColumna->second);
    return *celdas.insert(lugar, nueva);
}

// Returns the position of an equal style, or appends the style. Entries keep their place, so
// indexes already stored in cells stay valid.
quint16 Worksheet::IndiceDeEstilo(const Estilo &estilo)
{
    const auto hallado = std::find(m_estilos.begin(), m_estilos.end(), estilo);
    if (hallado != m_estilos.end())
        return static_cast<quint16>(hallado - m_estilos.begin());
    // Positions must fit in 16 bits: the table takes 65536 styles, with indexes 0 to 65535, and
    // the next different one is refused.
    if (m_estilos.size() > 0xFFFF)
        ErrorDeObjeto();
    m_estilos.push_back(estilo);
    return static_cast<quint16>(m_estilos.size() - 1);
}

// Stores a value in compact form: tipo tells which of numero, a and b hold it, and fields left
// over from an earlier value are ignored. Numbers of all listed types become a double, which is
// exact for whole numbers up to 2^53. Types without a case of their own are stored as their text.
void Worksheet::Guardar(FilaGuardada &fila, CeldaGuardada &celda, const QVariant &valor)
{
    const int tipo = valor.isValid() && !valor.isNull() ? valor.typeId() : QMetaType::UnknownType;
    switch (tipo) {
    case QMetaType::UnknownType:
        celda.tipo = Vacia;
        break;
    case QMetaType::QDate:
        celda.tipo = Fecha;
        celda.a = static_cast<qint32>(valor.toDate().toJulianDay());
        break;
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        celda.tipo = FechaYHora;
        celda.a = static_cast<qint32>(momento.date().toJulianDay());
        celda.b = momento.time().msecsSinceStartOfDay();
        break;
    }
    case QMetaType::Bool:
        celda.tipo = Booleano;
        celda.numero = valor.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        celda.tipo = Numero;
        celda.numero = valor.toDouble();
        break;
    default: {
        const QString texto = valor.toString();
        celda.tipo = Texto;
        // Text goes at the end of a string shared by the row, and the cell keeps its offset and
        // length. The offset must be read before the text is appended: after "Ana", "Luis" gets
        // offset 3 and length 4. The string only grows here, so the offsets of other cells stay
        // right.
        celda.a = static_cast<qint32>(fila.textos.size());
        celda.b = static_cast<qint32>(texto.size());
        fila.textos += texto;
        break;
    }
    }
}

// The reverse of Guardar, except that the original numeric type is not kept: an integer 5 comes
// back as the double 5.0. Text is copied out of the row, so the result does not depend on later
// changes to it.
QVariant Worksheet::Valor(const FilaGuardada &fila, const CeldaGuardada &celda)
{
    switch (celda.tipo) {
    case Texto:
        return QStringView(fila.textos).mid(celda.a, celda.b).toString();
    case Numero:
        return celda.numero;
    case Booleano:
        return celda.numero != 0;
    case Fecha:
        return QDate::fromJulianDay(celda.a);
    case FechaYHora:
        return QDateTime(QDate::fromJulianDay(celda.a), QTime::fromMSecsSinceStartOfDay(celda.b));
    case Vacia:
        break;
    }
    return QVariant();
}

double Worksheet::AnchoDeCelda(const FilaGuardada &fila, const CeldaGuardada &celda) const
{
    const Estilo &estilo = m_estilos[celda.estilo];
    // Text is measured in place, without a copy for each cell; other values must first be turned
    // into the text that stands for them.
    if (celda.tipo == Texto)
        return AnchoParaTexto(QStringView(fila.textos).mid(celda.a, celda.b), estilo);
    return AnchoParaTexto(TextoMostrado(Celda{Valor(fila, celda), estilo}), estilo);
}

// Visits stored cells only, row by row. The visitor may change a cell or add styles to the sheet,
// but must not add cells, since that would invalidate the loop over the row.
template <typename Visita> void Worksheet::PorCelda(int fila1, int fila2, int columna1, int columna2, Visita visita)
{
    const int ultima = std::min(fila2, static_cast<int>(m_filas.size()));
    for (int fila = fila1; fila <= ultima; ++fila) {
        FilaGuardada &guardada = m_filas[static_cast<size_t>(fila - 1)];
        for (CeldaGuardada &celda : guardada.celdas)
            if (celda.columna >= columna1 && celda.columna <= columna2)
                visita(guardada, celda);
    }
}

// ---- Worksheets, Workbook, Workbooks, Application

Worksheet &Worksheets::Add()
{
    AnunciarMiembro(QStringLiteral("Worksheets.Add"));
    QString nombre;
    // The counter only goes up, and numbers whose name is taken are skipped: if the first sheet
    // has been renamed "Hoja2", the second one added becomes "Hoja3".
    do {
        nombre = QStringLiteral("Hoja%1").arg(++m_agregadas);
    } while (std::any_of(m_hojas.begin(), m_hojas.end(), [&nombre](const std::unique_ptr<Worksheet> &h) {
        return h->Name().compare(nombre, Qt::CaseInsensitive) == 0;
    }));
    auto hoja = std::unique_ptr<Worksheet>(new Worksheet(*m_libro, nombre));
    Worksheet &agregada = *hoja;
    // The new sheet takes position m_activa and moves the sheets from there one place to the
    // right. Sheets are held by pointer, so references handed out earlier survive the move.
    m_hojas.insert(m_hojas.begin() + m_activa, std::move(hoja));
    return agregada;
}

Worksheet &Worksheets::Item(int indice)
{
    if (indice < 1 || indice > Count())
        FueraDelIntervalo();
    return *m_hojas[static_cast<size_t>(indice - 1)];
}

void Workbook::SaveAs(const QString &ruta)
{
    AnunciarMiembro(QStringLiteral("SaveAs"));
    const QFileInfo destino(ruta);
    const auto noSeGuardo = [&ruta](const QString &motivo) {
        return AppError(
            QStringLiteral("No se pudo guardar el libro '%1': %2").arg(QDir::toNativeSeparators(ruta), motivo));
    };
    if (destino.fileName().isEmpty())
        throw noSeGuardo(QStringLiteral("falta el nombre del archivo"));
    if (!destino.absoluteDir().exists())
        throw noSeGuardo(QStringLiteral("no existe la carpeta"));
    // isDir follows links, but the rename below replaces the link itself, so only a real folder
    // stands in the way.
    if (destino.isDir() && !destino.isSymLink())
        throw noSeGuardo(QStringLiteral("ya existe una carpeta con ese nombre"));

    // Written beside its place and moved there when complete: a failure leaves no file and
    // keeps an earlier one whole. The move replaces an earlier file, read-only or a link,
    // as a name: nothing is written through a link.
    QuitarTemporalesAbandonados(destino.absoluteDir());
    QString temporal;
    int cerrojo = -1;
    try {
        cerrojo = CrearTemporal(destino.absoluteDir(), temporal);
    } catch (const AppError &e) {
        throw noSeGuardo(e.Description());
    }
    // Holds the lock until the function ends, past the rename. Let go earlier, it would allow
    // another save's cleanup to delete the temporary before it is in place.
    const auto soltar = qScopeGuard([cerrojo] { ::close(cerrojo); });
    try {
        // The writer receives the path; the descriptor serves only to hold the lock.
        Escribir(temporal);
    } catch (const AppError &e) {
        QFile::remove(temporal);
        throw noSeGuardo(e.Description());
    }
    std::error_code error;
    // Both names are in the same folder, so the move stays within one directory and readers find
    // either the earlier file or the complete new one. This overload reports failure in error
    // instead of throwing.
    std::filesystem::rename(QFile::encodeName(temporal).constData(),
                            QFile::encodeName(destino.absoluteFilePath()).constData(), error);
    if (error) {
        QFile::remove(temporal);
        throw noSeGuardo(QString::fromLocal8Bit(error.message().c_str()));
    }
}

void Workbook::Escribir(const QString &ruta) const
{
    const QByteArray nombreDeArchivo = QFile::encodeName(ruta);
    // Rows go to the file as they are written, which the sheets' row order allows: a large sheet
    // is never held a second time in the writer.
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook *libro = workbook_new_opt(nombreDeArchivo.constData(), &opciones);
    if (!libro)
        throw AppError(QStringLiteral("no se pudo preparar el libro"));
    // Formats belong to the workbook and are shared by its sheets. A default style gives a null
    // pointer, which the library takes as no format.
    QHash<QString, lxw_format *> formatos;
    const auto formato = [&](const Estilo &e) -> lxw_format * {
        if (e.EsPredeterminado())
            return nullptr;
        const QString clave = ClaveDeEstilo(e);
        if (lxw_format *hecho = formatos.value(clave))
            return hecho;
        lxw_format *f = workbook_add_format(libro);
        if (e.tamanoFuente)
            format_set_font_size(f, *e.tamanoFuente);
        if (e.negrita.value_or(false))
            format_set_bold(f);
        if (e.colorFuente)
            format_set_font_color(f, ColorDelArchivo(*e.colorFuente));
        if (e.colorInterior) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, ColorDelArchivo(*e.colorInterior));
        }
        if (e.nombreFuente)
            format_set_font_name(f, e.nombreFuente->toUtf8().constData());
        // Number 14 is the built-in short date, which the spreadsheet shows in the order of the
        // user's region; other formats are saved as their own pattern.
        if (e.formatoNumero == kFormatoFechaCorta)
            format_set_num_format_index(f, 14);
        else if (!e.formatoNumero.isEmpty())
            format_set_num_format(f, e.formatoNumero.toUtf8().constData());
        formatos.insert(clave, f);
        return f;
    };

    try {
        for (int i = 1; i <= m_hojas.Count(); ++i) {
            const Worksheet &hoja = *m_hojas.m_hojas[static_cast<size_t>(i - 1)];
            lxw_worksheet *destino = workbook_add_worksheet(libro, hoja.Name().toUtf8().constData());
            if (!destino)
                throw AppError(QStringLiteral("el nombre de hoja '%1' no es válido").arg(hoja.Name()));

            // Width and style of a column are merged first because one library call sets both, and
            // a second call for the same column would replace the first. A column with only a
            // style gets the default width.
            std::map<int, std::pair<double, lxw_format *>> columnas;
            for (const auto &[columna, ancho] : hoja.AnchosDeColumna())
                columnas[columna] = {ancho, nullptr};
            for (const auto &[columna, estilo] : hoja.EstilosDeColumna()) {
                auto &entrada = columnas.try_emplace(columna, LXW_DEF_COL_WIDTH, nullptr).first->second;
                entrada.second = formato(estilo);
            }
            for (const auto &[columna, entrada] : columnas) {
                const auto c = static_cast<lxw_col_t>(columna - 1);
                Comprobar(worksheet_set_column(destino, c, c, entrada.first, entrada.second));
            }

            // Each style's format made once per sheet.
            std::vector<lxw_format *> formatosDeHoja(hoja.m_estilos.size(), nullptr);
            // Kept apart from the pointers because null is a valid result: without it, a default
            // style would look as if it had not been worked out yet.
            std::vector<bool> hechos(hoja.m_estilos.size(), false);
            QByteArray utf8;
            for (size_t r = 0; r < hoja.m_filas.size(); ++r) {
                const Worksheet::FilaGuardada &guardada = hoja.m_filas[r];
                const auto fila = static_cast<lxw_row_t>(r);
                for (const Worksheet::CeldaGuardada &celda : guardada.celdas) {
                    const auto columna = static_cast<lxw_col_t>(celda.columna - 1);
                    if (!hechos[celda.estilo]) {
                        formatosDeHoja[celda.estilo] = formato(hoja.m_estilos[celda.estilo]);
                        hechos[celda.estilo] = true;
                    }
                    lxw_format *f = formatosDeHoja[celda.estilo];
                    switch (celda.tipo) {
                    case Worksheet::Vacia:
                        // The library writes a blank only when it has a format, so an empty cell
                        // without one leaves nothing in the file.
                        Comprobar(worksheet_write_blank(destino, fila, columna, f));
                        break;
                    case Worksheet::Fecha:
                        Comprobar(worksheet_write_number(destino, fila, columna,
                                                         SerieDeFecha(QDate::fromJulianDay(celda.a)), f));
                        break;
                    case Worksheet::FechaYHora:
                        // The time is the fraction of the day: noon is 43200000 ms, which adds 0.5
                        // to the day's number.
                        Comprobar(worksheet_write_number(
                            destino, fila, columna, SerieDeFecha(QDate::fromJulianDay(celda.a)) + celda.b / 86400000.0,
                            f));
                        break;
                    case Worksheet::Booleano:
                        Comprobar(worksheet_write_boolean(destino, fila, columna, celda.numero != 0, f));
                        break;
                    case Worksheet::Numero:
                        Comprobar(worksheet_write_number(destino, fila, columna, celda.numero, f));
                        break;
                    case Worksheet::Texto:
                        Comprobar(worksheet_write_string(
                            destino, fila, columna,
                            TextoParaArchivo(QStringView(guardada.textos).mid(celda.a, celda.b), utf8), f));
                        break;
                    }
                }
            }
        }
    } catch (...) {
        // Needed only when the save stops before workbook_close, which frees the workbook itself.
        lxw_workbook_free(libro);
        throw;
    }
    // Outside the try block because workbook_close frees the workbook even when it fails; the
    // handler above would free it a second time.
    Comprobar(workbook_close(libro));
}

Workbook &Workbooks::Add()
{
    AnunciarMiembro(QStringLiteral("Workbooks.Add"));
    if (m_aplicacion->m_terminada)
        ErrorDeObjeto();
    m_libros.push_back(std::unique_ptr<Workbook>(new Workbook));
    return *m_libros.back();
}

int Workbooks::Count() const
{
    if (m_aplicacion->m_terminada)
        ErrorDeObjeto();
    return static_cast<int>(m_libros.size());
}

Workbook &Workbooks::Item(int indice)
{
    AnunciarMiembro(QStringLiteral("Workbooks.Item"));
    // Positions start at 1. Count also throws once the application has quit, so this check covers
    // that state too.
    if (indice < 1 || indice > Count())
        FueraDelIntervalo();
    return *m_libros[static_cast<size_t>(indice - 1)];
}

Application::Application() : m_libros(*this)
{
    AnunciarMiembro(QStringLiteral("Application"));
}

Workbooks &Application::Workbooks()
{
    if (m_terminada)
        ErrorDeObjeto();
    return m_libros;
}

// Only sets a flag: the books stay in m_libros, but they can no longer be reached or added through
// Workbooks, and a second Quit throws.
void Application::Quit()
{
    AnunciarMiembro(QStringLiteral("Quit"));
    if (m_terminada)
        ErrorDeObjeto();
    m_terminada = true;
}

// ---- Fitting

double AnchoParaTexto(QStringView texto, const Estilo &estilo)
{
    // Measures the widest line, since a line feed starts the count again. "Total" adds
    // 1.2+0.95+0.65+0.95+0.5 = 4.25 digits; in bold Calibri 11 that becomes 4.25*1.1 = 4.675.
    // Empty text gives 0, which AutoFit takes as no content.
    double mayor = 0;
    double unidades = 0;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n')) {
            unidades = 0;
            continue;
        }
        unidades += AnchoDeCaracter(c);
        mayor = std::max(mayor, unidades);
    }
    if (mayor == 0)
        return 0;
    // Against a digit of the default font (Calibri 11).
    double escala = estilo.tamanoFuente.value_or(11) / 11.0;
    const QString fuente = estilo.nombreFuente.value_or(QStringLiteral("Calibri"));
    if (fuente.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
        escala *= 1.33;
    else if (fuente.compare(QLatin1String("Calibri"), Qt::CaseInsensitive) != 0)
        escala *= 1.15;
    if (estilo.negrita.value_or(false))
        escala *= 1.1;
    // The file adds the cell's margins itself.
    return std::min(254.0, mayor * escala);
}

// Gives the text by which AnchoDeCelda measures values that are not text. Dates use a fixed
// pattern, so all dates with four-digit years have the same number of characters.
QString TextoMostrado(const Celda &celda)
{
    const QVariant &v = celda.valor;
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the rounding noise of a double: 0.1+0.2 gives "0.3" and
        // not a long tail that would widen the column.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

} // namespace Excel
