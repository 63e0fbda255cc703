/*
 * Exports the ledger, client and salespeople lists, and the clients' non-zero balances, to .xls
 * workbooks in the reports folder. Each export fills a sheet through a local Libro, fits the
 * columns, saves, confirms, quits the application and then shows the folder. The list exports read
 * the ListView they are given and share Libro's Abrir and Cerrar, while the balances export
 * queries the shared Registros and spells those steps out to track its progress. An AppError at
 * any step ends the export with a message and a false result. Dates come from FechaDeHoy, whose
 * clock can be replaced.
 */
#include "ClsExcel.h"

#include "Almacenes.h"
#include "AppError.h"
#include "Excel.h"
#include "ListView.h"
#include "ModAbrirManual.h"
#include "ModConexion.h"
#include "MsgBox.h"
#include "Numeros.h"
#include "Plataforma.h"
#include "Reemplazable.h"
#include "SistemaDeArchivos.h"

#include <memory>

namespace {

// The heading style: white bold Verdana 10 on black.
constexpr qint16 kTamanoTitulo = 10;
// Red + green * 256 + blue * 65536, with all three at 255.
constexpr long kColorBlanco = 16777215;
constexpr long kColorNegro = 0;
const QString kFuenteTitulo = QStringLiteral("Verdana");

// One holder for the whole program, made on first use. While it holds no function, FechaDeHoy uses
// the system date.
Reemplazable<std::function<QDate()>> &Reloj()
{
    static Reemplazable<std::function<QDate()>> reloj;
    return reloj;
}

// Hyphens, because a slash would be taken as a folder separator. The name changes only with the
// day, so a second export of the same thing on the same day replaces the first.
QString FechaParaArchivo()
{
    return FechaDeHoy().toString(QStringLiteral("dd-MM-yyyy"));
}

// Column number, from 1, to sheet letters: 1 is A, 26 is Z, 27 is AA. Zero or less gives an empty
// text.
QString Letra(int columna)
{
    QString letras;
    // The letters have no zero digit, hence the - 1 before both the remainder and the division.
    // For 28, 27 % 26 = 1 gives B and 27 / 26 = 1 goes round again to give A in front: "AB".
    for (; columna > 0; columna = (columna - 1) / 26)
        letras.prepend(QChar(u'A' + (columna - 1) % 26));
    return letras;
}

// Takes the column first, then the row: Celda(2, 5) is "B5". Worksheet::Cells, used further down,
// takes them the other way round.
QString Celda(int columna, int fila)
{
    return Letra(columna) + QString::number(fila);
}

// Column before row, as in Celda. The QVariant lets a caller write a date as a date and not as
// text.
void Escribir(Excel::Worksheet &hoja, int columna, int fila, const QVariant &valor)
{
    hoja.Range(Celda(columna, fila), Celda(columna, fila)).SetValue(valor);
}

// Both corners are included, and a single cell is given by naming it twice.
// ExportarSaldosDistintoDe0 repeats these settings by hand, so a change of style has to be made
// there too.
void EstiloDeTitulo(Excel::Worksheet &hoja, const QString &primera, const QString &ultima)
{
    Excel::Range rango = hoja.Range(primera, ultima);
    rango.Font().SetSize(kTamanoTitulo);
    rango.Font().SetBold(true);
    rango.Font().SetColor(kColorBlanco);
    rango.Interior().SetColor(kColorNegro);
    rango.Font().SetName(kFuenteTitulo);
}

// Names the file without its folder, as the caller passes it.
QString MensajeDeConfirmacion(const QString &archivo)
{
    return QStringLiteral("Documento generado correctamente: '") + archivo + QLatin1Char('\'');
}

// The three references one export holds while it runs.
struct Libro
{
    // The only owning member: if an export fails halfway, it releases the application when the
    // Libro goes out of scope. The two pointers below are merely borrowed from it.
    std::unique_ptr<Excel::Application> aplicacion;
    Excel::Workbook *libro = nullptr;
    Excel::Worksheet *hoja = nullptr;

    // Start the application, add a workbook, take the last one, add a named sheet.
    void Abrir(const QString &nombreHoja)
    {
        aplicacion = std::make_unique<Excel::Application>();
        aplicacion->Workbooks().Add();
        // The collection counts from 1, so its Count is also the index of the last workbook, the
        // one just added.
        libro = &aplicacion->Workbooks().Item(aplicacion->Workbooks().Count());
        hoja = &libro->Worksheets().Add();
        hoja->SetName(nombreHoja);
    }

    // Clears the borrowed pointers before the application goes, so that none is left pointing into
    // it. Neither may be used afterwards without a new Abrir.
    void Liberar()
    {
        hoja = nullptr;
        libro = nullptr;
        aplicacion.reset();
    }

    // From making sure the reports folder exists to showing it.
    void Cerrar(const QString &archivo)
    {
        // The folder has to exist before SaveAs writes into it.
        const FileSystemObject fso;
        if (!fso.FolderExists(CarpetaInformes()))
            fso.CreateFolder(CarpetaInformes());
        // The save replaces a same-name file only once the new one is whole; the
        // confirmation comes once the file is written, never before.
        libro->SaveAs(CarpetaInformes() + archivo);
        Informar(MensajeDeConfirmacion(archivo));
        // Comes after the save, since the workbook is reached through the application. A failed
        // save throws before this point, and the export's own catch reports it.
        aplicacion->Quit();
        Liberar();
        MostrarCarpeta(CarpetaInformes());
    }
};

// Sub-items of the ledger list; its keys after the commission are not exported.
enum ColumnaCCorriente { CcConcepto = 1, CcComprobante, CcDebe, CcHaber, CcSaldo, CcComision };
// The clients list's sub-items run from the business name to the key, the salespeople
// list's from the identity number to the key.
constexpr int kSubItemsCliente = 15;
// Each count plus one, for the item's own text in column A, must equal the number of headings: 15
// + 1 = 16 fills A to P for clients, 9 + 1 = 10 fills A to J for salespeople.
constexpr int kSubItemsVendedor = 9;

} // namespace

QDate FechaDeHoy()
{
    // The holder is tested first because calling an empty std::function throws. In Actual()() the
    // first call fetches the function and the second runs it.
    return Reloj().Actual() ? Reloj().Actual()() : QDate::currentDate();
}

// Affects every later FechaDeHoy, and so both the dates inside the sheets and those in the file
// names.
std::function<QDate()> EstablecerFechaDeHoy(std::function<QDate()> reloj)
{
    return Reloj().Establecer(std::move(reloj));
}

QString CarpetaInformes()
{
    // Ends in a slash so that a file name can be appended directly. Nothing is created here; the
    // exports make the folder before they save.
    return CarpetaPrograma() + QStringLiteral("/Informes/");
}

// Swaps each forbidden or control character for an underscore, keeping the length: "A/B: C"
// becomes "A_B_ C". It is meant for one part of a file name, not a path, whose slashes would be
// replaced as well. Different names can end up equal: "A/B" and "A:B" both give "A_B".
QString NombreParaArchivo(const QString &nombre)
{
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString limpio = nombre;
    for (QChar &c : limpio)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || prohibidos.contains(c))
            c = QLatin1Char('_');
    return limpio;
}

// Lays out five labelled values in A1:B5, headings in row 7 and the list from row 8 on. The list
// must end with a separator row and a totals row, because the loop treats its last two rows as
// such.
bool ClsExcel::ExportarListviewCCorrienteAExcel(ListView &pLista, const QString &pVendedor, const QString &pNombre,
                                                const QString &pNumeroCliente, const QString &pFiltroAplicado)
{
    Libro x;
    try {
        x.Abrir(QStringLiteral("Cuenta Corriente"));
        Excel::Worksheet &hoja = *x.hoja;

        const QStringList etiquetas = {QStringLiteral("Vendedor:"), QStringLiteral("Nombre:"),
                                       QStringLiteral("N° de Cliente:"), QStringLiteral("Filtro Aplicado:"),
                                       QStringLiteral("Fecha:")};
        for (int i = 0; i < etiquetas.size(); ++i)
            Escribir(hoja, 1, i + 1, etiquetas.at(i));
        const QStringList cabeceras = {QStringLiteral("Fecha"),       QStringLiteral("Concepto"),
                                       QStringLiteral("Comprobante"), QStringLiteral("Debe"),
                                       QStringLiteral("Haber"),       QStringLiteral("Saldo"),
                                       QStringLiteral("Comisión"),    QStringLiteral("Pago Comisión")};
        for (int i = 0; i < cabeceras.size(); ++i)
            Escribir(hoja, i + 1, 7, cabeceras.at(i));
        EstiloDeTitulo(hoja, QStringLiteral("A1"), QStringLiteral("B5"));
        EstiloDeTitulo(hoja, QStringLiteral("A7"), QStringLiteral("H7"));
        Escribir(hoja, 2, 1, pVendedor);
        Escribir(hoja, 2, 2, pNombre);
        Escribir(hoja, 2, 3, pNumeroCliente);
        Escribir(hoja, 2, 4, pFiltroAplicado);
        // Written as a date value, unlike the other list exports, which join the date to its label
        // as text.
        Escribir(hoja, 2, 5, FechaDeHoy());

        // The last two rows are the separator and the totals, known by position alone.
        const int n = pLista.Count();
        for (int i = 1; i <= n; ++i) {
            // List rows count from 1, so the first lands in row 8, just under the headings.
            const qint32 fila = 7 + i;
            // Skips the separator but not its sheet row. With 5 list rows, the entries fill rows 8
            // to 10, row 11 stays blank and the totals go to row 12.
            if (i != n - 1) {
                hoja.Cells(fila, 1).SetValue(pLista.ItemText(i));
                QString comision;
                for (int columna = CcConcepto; columna <= CcComision; ++columna) {
                    const QString texto = pLista.SubItem(i, columna);
                    hoja.Cells(fila, static_cast<qint16>(columna + 1)).SetValue(texto);
                    // Kept for column H, which needs to know whether the row has a commission at
                    // all.
                    if (columna == CcComision)
                        comision = texto;
                }
                // A ticked row says SI. An unticked one says NO only if it has a commission text;
                // otherwise the cell stays empty, as there is nothing to pay.
                if (pLista.Checked(i))
                    hoja.Cells(fila, 8).SetValue(QStringLiteral("SI"));
                else if (!comision.isEmpty())
                    hoja.Cells(fila, 8).SetValue(QStringLiteral("NO"));
            }
            // The totals row gets the heading style from A to F, that is up to Saldo, leaving the
            // two commission columns plain.
            if (i == n)
                EstiloDeTitulo(hoja, Celda(1, fila), Celda(6, fila));
        }

        hoja.Columns().AutoFit();
        // Only the client's name needs cleaning: the rest of the file name is fixed text and a
        // date with hyphens.
        x.Cerrar(QStringLiteral("C.Corriente - ") + NombreParaArchivo(pNombre) + QStringLiteral(" - ")
                 + FechaParaArchivo() + QStringLiteral(".xls"));
        return true;
    } catch (const AppError &e) {
        Informar(e.Description());
        return false;
    }
}

bool ClsExcel::ExportarSaldosDistintoDe0()
{
    // Built once, so the saved file and the confirmation carry the same name even if the day
    // changes in between.
    const QString archivo =
        QStringLiteral("C.Corriente - Total de Saldos ") + FechaParaArchivo() + QStringLiteral(".xls");
    // Marks the step in progress. It is set before each step and added to the failure message, so
    // a failed query is reported with 110. A new step needs its own mark, or its failure is
    // reported under the previous one.
    int linea = 100;
    Libro x;
    try {
        x.aplicacion = std::make_unique<Excel::Application>();
        linea = 102;
        x.aplicacion->Workbooks().Add();
        linea = 104;
        x.libro = &x.aplicacion->Workbooks().Item(x.aplicacion->Workbooks().Count());
        linea = 106;
        x.hoja = &x.libro->Worksheets().Add();
        linea = 108;
        x.hoja->SetName(QStringLiteral("Total de Saldos"));
        Excel::Worksheet &hoja = *x.hoja;

        linea = 110;
        // Registros must be closed at this point, since opening it while open fails. Clients whose
        // rounded balances cancel out are left out: 100.10 and -100.10 give 0. The Espanol
        // collation is not built into SQLite, so the connection has to have it registered or the
        // query fails.
        Registros().Open(
            // Balances in cents: an exact sum of amounts in binary fractions leaves crumbs such as
            // 5.55e-17 whose presence depends on the order of summing. Summed per client first, so
            // that the index holding each client's balances answers without reading the table.
            QStringLiteral("SELECT Cliente.Nombre, Cliente.IdCliente, Saldos.SumDeSaldo FROM ")
                + QStringLiteral("(SELECT IdCliente, round(Sum(Saldo), 2) AS SumDeSaldo FROM CCorriente "
                                 "GROUP BY IdCliente) AS Saldos ")
                + QStringLiteral("INNER JOIN Cliente ON Saldos.IdCliente = Cliente.IdCliente ")
                + QStringLiteral("WHERE Saldos.SumDeSaldo <> 0 ORDER BY Cliente.Nombre COLLATE Espanol"),
            Conexion());

        linea = 112;
        Escribir(hoja, 1, 1, QStringLiteral("Nombre"));
        linea = 114;
        Escribir(hoja, 2, 1, QStringLiteral("N° de Cliente"));
        linea = 116;
        Escribir(hoja, 3, 1, QStringLiteral("Total de Saldo"));

        // The same settings as EstiloDeTitulo, applied one by one so that each has its mark.
        Excel::Range cabecera = hoja.Range(QStringLiteral("A1"), QStringLiteral("C1"));
        linea = 118;
        cabecera.Font().SetSize(kTamanoTitulo);
        linea = 120;
        cabecera.Font().SetBold(true);
        linea = 122;
        cabecera.Font().SetColor(kColorBlanco);
        linea = 124;
        cabecera.Interior().SetColor(kColorNegro);
        linea = 126;
        cabecera.Font().SetName(kFuenteTitulo);

        linea = 128;
        // An empty result does not stop the export: after the message, the workbook is still saved
        // with its headings alone and the method returns true.
        if (Registros().Eof()) {
            linea = 144;
            Informar(QStringLiteral("No hay Clientes con Saldos positivos o negativos al momento..."));
        } else {
            linea = 130;
            qint32 fila = 2;
            // The mark goes back to 132 before every Eof test, so a failure there is not reported
            // as one of MoveNext, 142.
            for (linea = 132; !Registros().Eof(); linea = 132) {
                linea = 134;
                // Value() hands over the raw variant. The typed readers would refuse a null and
                // end the export.
                hoja.Cells(fila, 1).SetValue(Registros().Fields(QStringLiteral("Nombre")).Value());
                linea = 136;
                hoja.Cells(fila, 2).SetValue(Registros().Fields(QStringLiteral("IdCliente")).Value());
                linea = 138;
                hoja.Cells(fila, 3).SetValue(Registros().Fields(QStringLiteral("SumDeSaldo")).Value());
                linea = 140;
                ++fila;
                linea = 142;
                // Must come after the row's fields are read, since Fields gives the current row.
                Registros().MoveNext();
            }
        }

        linea = 146;
        hoja.Columns().AutoFit();
        const FileSystemObject fso;
        linea = 148;
        if (!fso.FolderExists(CarpetaInformes())) {
            linea = 150;
            fso.CreateFolder(CarpetaInformes());
        }
        // As in the other exports, the save itself replaces a same-name file.
        linea = 158;
        // The marks do not rise steadily: 158 stands for the save and 156 for the confirmation
        // that follows it.
        x.libro->SaveAs(CarpetaInformes() + archivo);
        linea = 156;
        Informar(MensajeDeConfirmacion(archivo));
        linea = 160;
        x.aplicacion->Quit();
        linea = 162;
        // The same order as in Liberar: the borrowed pointers first, the application last.
        x.hoja = nullptr;
        linea = 164;
        x.libro = nullptr;
        linea = 166;
        x.aplicacion.reset();
        linea = 168;
        // The result set is shared by the whole program, so the next query, HayFilas included,
        // depends on this close.
        Registros().Close();
        linea = 170;
        MostrarCarpeta(CarpetaInformes());
        linea = 172;
        return true;
    } catch (const AppError &e) {
        // The number added is the last mark set, which tells which step failed.
        InformarFallo(e.Description() + QStringLiteral(" - Nro línea: ") + QString::number(linea));
        return false;
    }
}

// Title lines in A1:A3, headings in row 5 and clients from row 6 on. Every list row is taken as a
// client, with no separator or totals; an empty list still gives a file with its headings.
bool ClsExcel::ExportarListviewClienteAExcel(const QString &pNombreVendedor, ListView &pLista)
{
    Libro x;
    try {
        x.Abrir(QStringLiteral("Clientes"));
        Excel::Worksheet &hoja = *x.hoja;

        Escribir(hoja, 1, 1, QStringLiteral("Listado de Clientes"));
        // The explicit QString matters where Qt's + yields a string builder, which does not
        // convert to QVariant in one step.
        Escribir(hoja, 1, 2, QString(QStringLiteral("Vendedor: ") + pNombreVendedor));
        Escribir(hoja, 1, 3, QString(QStringLiteral("Fecha: ") + FechaCorta(FechaDeHoy())));
        EstiloDeTitulo(hoja, QStringLiteral("A1"), QStringLiteral("A3"));
        EstiloDeTitulo(hoja, QStringLiteral("A5"), QStringLiteral("P5"));
        // The order must follow the list's own columns, since the cells below are copied by
        // position: the item's text under Nombre, sub-item 1 under Razón Social, sub-item 15 under
        // N° de Cliente.
        const QStringList cabeceras = {QStringLiteral("Nombre"),
                                       QStringLiteral("Razón Social"),
                                       QStringLiteral("Rut"),
                                       QStringLiteral("Dirección"),
                                       QStringLiteral("Mail"),
                                       QStringLiteral("Teléfono 1"),
                                       QStringLiteral("Teléfono 2"),
                                       QStringLiteral("Teléfono 3"),
                                       QStringLiteral("Contacto"),
                                       QStringLiteral("Rubro"),
                                       QStringLiteral("N° Lista de Precios"),
                                       QStringLiteral("Precio Tratado"),
                                       QStringLiteral("Descuento"),
                                       QStringLiteral("Forma de Pago"),
                                       QStringLiteral("Nota"),
                                       QStringLiteral("N° de Cliente")};
        for (int i = 0; i < cabeceras.size(); ++i)
            Escribir(hoja, i + 1, 5, cabeceras.at(i));

        const int n = pLista.Count();
        for (int i = 1; i <= n; ++i) {
            // The first client, i = 1, goes to row 6. The 5 is the row of the headings and has to
            // change with it.
            const qint32 fila = 5 + i;
            hoja.Cells(fila, 1).SetValue(pLista.ItemText(i));
            for (int columna = 1; columna <= kSubItemsCliente; ++columna)
                hoja.Cells(fila, static_cast<qint16>(columna + 1)).SetValue(pLista.SubItem(i, columna));
        }

        hoja.Columns().AutoFit();
        x.Cerrar(QStringLiteral("Clientes - ") + NombreParaArchivo(pNombreVendedor) + QStringLiteral(" - ")
                 + FechaParaArchivo() + QStringLiteral(".xls"));
        return true;
    } catch (const AppError &e) {
        Informar(e.Description());
        return false;
    }
}

// Built like the clients export but one title line shorter, as no salesperson is named: title in
// A1:A2, headings in row 4, list from row 5 on.
bool ClsExcel::ExportarListviewVendedoresAExcel(ListView &pLista)
{
    Libro x;
    try {
        x.Abrir(QStringLiteral("Vendedores"));
        Excel::Worksheet &hoja = *x.hoja;

        Escribir(hoja, 1, 1, QStringLiteral("Listado de Vendedores"));
        Escribir(hoja, 1, 2, QString(QStringLiteral("Fecha: ") + FechaCorta(FechaDeHoy())));
        EstiloDeTitulo(hoja, QStringLiteral("A1"), QStringLiteral("A2"));
        EstiloDeTitulo(hoja, QStringLiteral("A4"), QStringLiteral("J4"));
        // The commission percentage is the eighth heading, hence column H in the number format set
        // below. Moving a heading means changing that letter and the order of the sub-items too.
        const QStringList cabeceras = {QStringLiteral("Nombre"),
                                       QStringLiteral("Cédula o DNI"),
                                       QStringLiteral("Dirección"),
                                       QStringLiteral("Mail"),
                                       QStringLiteral("Teléfono 1"),
                                       QStringLiteral("Teléfono 2"),
                                       QStringLiteral("Celular o Móvil"),
                                       QStringLiteral("% de comisión"),
                                       QStringLiteral("Nota"),
                                       QStringLiteral("N° de Vendedor")};
        for (int i = 0; i < cabeceras.size(); ++i)
            Escribir(hoja, i + 1, 4, cabeceras.at(i));

        const int n = pLista.Count();
        for (int i = 1; i <= n; ++i) {
            const qint32 fila = 4 + i;
            hoja.Cells(fila, 1).SetValue(pLista.ItemText(i));
            // Sub-item 1 goes to column B, since column A already has the item's text, and
            // sub-item 9 ends in J.
            for (int columna = 1; columna <= kSubItemsVendedor; ++columna)
                hoja.Cells(fila, static_cast<qint16>(columna + 1)).SetValue(pLista.SubItem(i, columna));
        }

        hoja.Columns().AutoFit();
        // The percentage column's format comes after the fitting.
        hoja.Columns(QStringLiteral("H")).SetNumberFormat(QStringLiteral("#"));
        // The name holds just fixed text and the date, so it needs no NombreParaArchivo.
        x.Cerrar(QStringLiteral("Vendedores - ") + FechaParaArchivo() + QStringLiteral(".xls"));
        return true;
    } catch (const AppError &e) {
        Informar(e.Description());
        return false;
    }
}
