#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A small spreadsheet application in the roles the exports drive: an application that
// holds workbooks, a workbook that holds sheets, ranges of cells with their value, font,
// interior and number format, column fitting, saving and quitting. The sheets live in
// memory; SaveAs writes them as an Office Open XML workbook. Every failure throws
// AppError with a description the exports show as it is.
namespace Excel {

constexpr int kFilas = 1048576;
constexpr int kColumnas = 16384;
constexpr int kLargoMaximoDeTexto = 32767;
// What a cell that receives a date shows, as the spreadsheet reports it: the system's short date.
inline const QString kFormatoFechaCorta = QStringLiteral("m/d/yyyy");

// Colours are longs with red in the low byte, blue in the high one: 255 is red,
// 16711680 blue, 16777215 white. An unset setting keeps the sheet's default.
struct Estilo
{
    std::optional<double> tamanoFuente;
    std::optional<bool> negrita;
    std::optional<long> colorFuente;
    std::optional<long> colorInterior;
    std::optional<QString> nombreFuente;
    QString formatoNumero; // empty: General

    bool operator==(const Estilo &) const = default;
    bool EsPredeterminado() const { return *this == Estilo(); }
};

struct Celda
{
    QVariant valor; // invalid or null: the cell is empty
    Estilo estilo;
};

class Worksheet;
class Workbook;
class Application;

// A rectangle of cells, rows and columns from 1; whole columns run over every row.
class Range
{
public:
    // Every cell of the range takes the value; the empty text empties the cell.
    void SetValue(const QVariant &valor);
    void SetNumberFormat(const QString &formato);
    // Each column of the range becomes as wide as its widest content.
    void AutoFit();

    class Font Font() const;
    class Interior Interior() const;

private:
    friend class Worksheet;
    friend class Font;
    friend class Interior;
    enum Origen { PorRango, PorCeldas, PorColumnas };
    Range(Worksheet &hoja, int fila1, int columna1, int fila2, int columna2, Origen origen);
    template <typename Cambio> void Cambiar(const char *miembro, Cambio cambio) const;

    Worksheet *m_hoja;
    int m_fila1, m_columna1, m_fila2, m_columna2;
    Origen m_origen;
    bool m_columnasEnteras;
};

class Font
{
public:
    void SetSize(qint16 puntos);
    void SetBold(bool negrita);
    void SetColor(long color);
    void SetName(const QString &nombre);

private:
    friend class Range;
    explicit Font(const Range &rango) : m_rango(rango) {}
    Range m_rango;
};

class Interior
{
public:
    void SetColor(long color);

private:
    friend class Range;
    explicit Interior(const Range &rango) : m_rango(rango) {}
    Range m_rango;
};

class Worksheet
{
public:
    const QString &Name() const { return m_nombre; }
    // At most 31 characters, none of : \ / ? * [ ], not opening or closing with an
    // apostrophe, and no other sheet of the workbook of that name in any letter case.
    void SetName(const QString &nombre);

    // Cells given as "A1"; a single cell is the range whose two corners are the same.
    class Range Range(const QString &primera, const QString &ultima);
    class Range Cells(qint32 fila, qint16 columna);
    class Range Columns();                      // every column of the sheet
    class Range Columns(const QString &letras); // one column, as "H"

    // The columns' widths and styles, for the save.
    const std::map<int, double> &AnchosDeColumna() const { return m_anchos; }
    const std::map<int, Estilo> &EstilosDeColumna() const { return m_estilosDeColumna; }

private:
    friend class Range;
    friend class Worksheets;
    friend class Workbook;
    explicit Worksheet(Workbook &libro, const QString &nombre) : m_libro(&libro), m_nombre(nombre) {}

    // Cells are kept small, row by row in column order: a sheet of a large list holds hundreds
    // of thousands of them. Texts live in their row's buffer, styles in the sheet's table.
    enum Tipo : quint8 { Vacia, Texto, Numero, Booleano, Fecha, FechaYHora };
    struct CeldaGuardada
    {
        qint32 columna = 0;
        quint16 estilo = 0; // into m_estilos
        Tipo tipo = Vacia;
        double numero = 0;   // a number, a boolean as 0 or 1
        qint32 a = 0, b = 0; // a text's start and length in its row's buffer; a date's day and milliseconds
    };
    struct FilaGuardada
    {
        std::vector<CeldaGuardada> celdas;
        QString textos;
    };
    CeldaGuardada &CeldaParaEscribir(int fila, int columna);
    quint16 IndiceDeEstilo(const Estilo &estilo);
    static void Guardar(FilaGuardada &fila, CeldaGuardada &celda, const QVariant &valor);
    static QVariant Valor(const FilaGuardada &fila, const CeldaGuardada &celda);
    double AnchoDeCelda(const FilaGuardada &fila, const CeldaGuardada &celda) const;
    template <typename Visita> void PorCelda(int fila1, int fila2, int columna1, int columna2, Visita visita);

    Workbook *m_libro;
    QString m_nombre;
    std::vector<FilaGuardada> m_filas; // row r at r - 1
    std::vector<Estilo> m_estilos{Estilo()};
    std::map<int, double> m_anchos; // in characters of the default font
    std::map<int, Estilo> m_estilosDeColumna;
};

class Worksheets
{
public:
    // A new sheet, placed before the active one and made active; named "HojaN".
    Worksheet &Add();
    int Count() const { return static_cast<int>(m_hojas.size()); }
    Worksheet &Item(int indice); // from 1, in the workbook's order

private:
    friend class Workbook;
    explicit Worksheets(Workbook &libro) : m_libro(&libro) {}
    Workbook *m_libro;
    std::vector<std::unique_ptr<Worksheet>> m_hojas;
    int m_activa = 0;
    int m_agregadas = 0;
};

class Workbook
{
public:
    class Worksheets &Worksheets() { return m_hojas; }
    // Writes the workbook to that path. The file appears whole or not at all; an earlier
    // file of that name is replaced only by the whole new one, a folder never.
    void SaveAs(const QString &ruta);

private:
    friend class Workbooks;
    Workbook() : m_hojas(*this) {}
    void Escribir(const QString &ruta) const;

    class Worksheets m_hojas;
};

class Workbooks
{
public:
    Workbook &Add();
    int Count() const;
    Workbook &Item(int indice); // from 1

private:
    friend class Application;
    explicit Workbooks(Application &aplicacion) : m_aplicacion(&aplicacion) {}
    Application *m_aplicacion;
    std::vector<std::unique_ptr<Workbook>> m_libros;
};

// Hidden throughout: it shows nothing and asks nothing.
class Application
{
public:
    Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    class Workbooks &Workbooks();
    // Ends the application: its workbooks are dropped unsaved, without asking, and
    // every later call fails.
    void Quit();

private:
    friend class Workbooks;
    class Workbooks m_libros;
    bool m_terminada = false;
};

// How wide a column must be, in digits of the default font and without the cell's
// margins, to show the text in that style: the width the fitting gives.
double AnchoParaTexto(QStringView texto, const Estilo &estilo);
// The text a cell shows for its value.
QString TextoMostrado(const Celda &celda);

} // namespace Excel
