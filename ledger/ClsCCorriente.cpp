/*
 * Reads and writes the movements of a client's current account in the database and shows them in a
 * list. Both listing methods end in Listar, which adds one row per record, keeps running sums and
 * closes with a separator and a totals row. It works on a shared recordset, so it closes that on
 * its way out, also after an error. The insert, update and delete methods send one parameterised
 * statement each and return its result, while the commission is computed from texts in the user's
 * number format.
 */
#include "ClsCCorriente.h"

#include "AppError.h"
#include "CambiarDecimal.h"
#include "DropDown.h"
#include "ListView.h"
#include "ModConexion.h"
#include "MsgBox.h"
#include "Numeros.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {

// Texts of the separator row, item text first, sub-items 1 to 7 after it.
constexpr int LargoSeparador[] = {26, 35, 32, 15, 15, 18, 13, 13};

const QColor kRojo(255, 0, 0);

// Dates travel as ISO text; an invalid date is stored as null rather than as an empty text.
QVariant ParametroFecha(const QDate &fecha)
{
    // 2 March 2024 becomes "2024-03-02", a form whose text order is also date order, which the
    // sorting and the range search rely on. A null end of a range matches no movement, since no
    // comparison with null is true in SQL.
    return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
}

// A stored date in the user's short date format; a time of day other than midnight follows it.
QString FechaParaMostrar(const Field &campo)
{
    const QString texto = campo.Text().trimmed();
    QDateTime momento;
    const QDate fecha = QDate::fromString(texto.left(10), Qt::ISODate);
    // Ten characters are a bare day such as "2024-03-02" and get midnight. A longer text must
    // start with a valid day, and the blank before its time becomes the "T" of the ISO form.
    // Anything else leaves momento invalid.
    if (texto.size() == 10)
        momento = QDateTime(fecha, QTime(0, 0));
    else if (fecha.isValid())
        momento = QDateTime::fromString(QString(texto).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    // An empty or unreadable date ends the whole listing: Listar catches this error, and the rows
    // added before it stay without totals.
    if (!momento.isValid())
        throw AppError(QStringLiteral("No coinciden los tipos"), 13);

    QString resultado = FechaCorta(momento.date());
    if (momento.time() != QTime(0, 0)) {
        QString formato = QLocale().timeFormat(QLocale::LongFormat);
        formato.remove(QLatin1Char('t')); // the time zone: a stored time carries none
        resultado += QLatin1Char(' ') + QLocale().toString(momento.time(), formato.trimmed());
    }
    return resultado;
}

// For display only: two debits of 0.004 each appear as zero, while their sum of 0.008 in the
// totals row rounds to 0.01.
QString Importe(double valor)
{
    return FormatoGeneral(Redondear(valor, 2));
}

// Works on its own copy, so the caller's text stays as it was whatever the global function does to
// its argument.
QString BajarSeparador(QString texto)
{
    return ::CambiarDecimal(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("sMonDecimalSep"), texto);
}

} // namespace

ClsCCorriente &DatosCuentaCorriente()
{
    static ClsCCorriente datos;
    return datos;
}

void ClsCCorriente::CargarClienteEnCombo(qint32 pIdVendedor, DropDown &pCombo)
{
    // Emptied before the query: a failed query leaves the list empty.
    LlenarDropDown(pCombo,
                   QStringLiteral("select nombre,idcliente from Cliente where idvendedor = ? order by nombre asc"),
                   {pIdVendedor}, QStringLiteral("nombre"), QStringLiteral("idcliente"), true);
}

void ClsCCorriente::CargarCuentaCorrienteDelCliente(qint32 pidCliente, ListView &pLista)
{
    Listar(QStringLiteral("Select * from Ccorriente where idcliente = ? order by fecha asc"), {pidCliente}, pLista);
}

// A movement of 2024-03-02 at 10:30 is outside a range that ends on that day, but inside one that
// starts on it and ends later. If pDesde is later than pHasta no movement matches, and the list
// shows only the separator and zero totals.
void ClsCCorriente::BuscarCuentaCorrientePorFecha(qint32 pidCliente, const QDate &pDesde, const QDate &pHasta,
                                                  ListView &pLista)
{
    // The ends are days at midnight: both are included for a movement stored without a time of day,
    // also one whose midnight is written out ("2024-03-02 00:00:00"), which as text sorts after the day.
    // The text comparison stays so that a stored date that cannot be read is listed and reported.
    const QVariant desde = ParametroFecha(pDesde);
    const QVariant hasta = ParametroFecha(pHasta);
    // The markers are positional: after the client, the two ends are bound twice, first for the
    // text comparison and then for julianday.
    Listar(QStringLiteral("Select * from Ccorriente where idcliente = ? and (Fecha between ? and ? "
                          "or julianday(Fecha) between julianday(?) and julianday(?)) order by fecha asc"),
           {pidCliente, desde, hasta, desde, hasta}, pLista);
}

// Any value other than 0 is stored as 1, so -1 also counts as paid.
bool ClsCCorriente::ActualizarComision(qint32 pIdCCorriente, qint16 pComisionPaga)
{
    return EjecutarComando(QStringLiteral("update CCorriente set pagocomision = ? where idccorriente = ?"),
                           {pComisionPaga != 0 ? 1 : 0, pIdCCorriente});
}

// PagoComision is not named, so a new movement starts with the column's default. An empty
// pComision is stored as given, and Listar shows such a movement without commission and unchecked.
bool ClsCCorriente::GuardarCC(qint32 pidCliente, const QDate &pFecha, const QString &pConcepto,
                              const QString &pComprobante, double pDebe, double pHaber, double pSaldo,
                              const QString &pComision)
{
    return EjecutarComando(
        QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, "
                       "Debe, Haber, Saldo, Comision) values (?, ?, ?, ?, ?, ?, ?, ?)"),
        {pidCliente, ParametroFecha(pFecha), pConcepto, pComprobante, pDebe, pHaber, pSaldo, pComision});
}

// pidCC is the first argument but the last bound value, because its marker stands in the where
// clause.
bool ClsCCorriente::ModificarCC(qint32 pidCC, const QDate &pFecha, const QString &pConcepto,
                                const QString &pComprobante, double pDebe, double pHaber, double pSaldo,
                                const QString &pComision)
{
    // The client and the commission-paid mark are not touched.
    return EjecutarComando(QStringLiteral("update CCorriente set Fecha = ?, Concepto = ?, Comprobante = ?, "
                                          "Debe = ?, Haber = ?, Saldo = ?, Comision = ? "
                                          "where IdCCorriente = ?"),
                           {ParametroFecha(pFecha), pConcepto, pComprobante, pDebe, pHaber, pSaldo, pComision, pidCC});
}

// Only this row is named: the statement does not recalculate the Saldo stored in the client's
// other movements.
bool ClsCCorriente::BorrarCC(qint32 pidCC)
{
    return EjecutarComando(QStringLiteral("delete from CCorriente where IdCCorriente = ?"), {pidCC});
}

// False has two meanings: no client has that name, or the query failed and the reason has already
// been shown.
bool ClsCCorriente::ExisteCliente(const QString &pNombre)
{
    try {
        // The whole name, compared as the database compares names.
        return HayFilas(QStringLiteral("select nombre from Cliente where nombre = ?"), {pNombre});
    } catch (const AppError &e) {
        Informar(e.Description());
        return false;
    }
}

// Replaces the content of tmpCCorriente with the list as shown, separator and totals included.
// After a failure midway it returns false, and nothing here takes back the rows already inserted.
bool ClsCCorriente::GuardarListaParaImprimir(const QString &pNombre, ListView &pLista)
{
    try {
        Comando().SetCommandText(QStringLiteral("Delete from tmpCCorriente"));
        Comando().Execute();
        const int filas = pLista.Count();
        for (int fila = 1; fila <= filas; ++fila) {
            // The date is the item text and not a sub-item, so it goes in first; the loop then has
            // to give the five values from Concepto to Saldo in the order of the insert.
            QVariantList valores{pNombre, pLista.ItemText(fila)};
            for (int columna = ColConcepto; columna <= ColSaldo; ++columna)
                valores.append(pLista.SubItem(fila, columna));
            Comando().SetCommandText(QStringLiteral("insert into tmpCCorriente (Nombre, Fecha, Concepto, "
                                                    "Comprobante, Debe, Haber, Saldo) values (?, ?, ?, ?, ?, ?, ?)"),
                                     valores);
            Comando().Execute();
        }
        return true;
    } catch (const AppError &e) {
        Informar(e.Description());
        return false;
    }
}

// With 10 percent, "-1220" gives 122, or 100 when the tax is taken out first (1220 / 1.22 = 1000).
// An error is shown and gives 0, which the caller cannot tell from a real commission of zero.
double ClsCCorriente::CalcularComision(const QString &pComisionVendedor, const QString &pMonto, bool pDesglosarIVA)
{
    try {
        // The rate is the percentage over 100, whatever its sign, like the amount below.
        const double porcentaje = ConvertirNumero(BajarSeparador(pComisionVendedor));
        const double tasa = std::fabs(porcentaje) / 100.0;

        // Only one leading minus goes: a negative balance earns what its absolute value earns.
        const QString monto = pMonto.startsWith(QLatin1Char('-')) ? pMonto.mid(1) : pMonto;
        const double importe = ConvertirNumero(monto);

        double resultado;
        if (pDesglosarIVA) {
            // The divisor is written with a comma and adapted to the user's separator before it is
            // read as 1.22. The net amount is rounded to whole units before the rate applies: 100
            // / 1.22 = 81.97 becomes 82, and 10 percent of that is 8.2.
            const double divisor = ConvertirNumero(BajarSeparador(QStringLiteral("1,") + QStringLiteral("22")));
            const double base = Redondear(importe / divisor, 0);
            resultado = tasa * base;
        } else {
            resultado = importe * tasa;
        }
        // Very large numbers can overflow to infinity; the error thrown here is caught just below,
        // so the result is then 0.
        if (!std::isfinite(resultado))
            throw AppError(QStringLiteral("Desbordamiento"), 6);
        return resultado;
    } catch (const AppError &e) {
        Informar(e.Description());
        return 0;
    }
}

// The leading :: is needed: the method's name hides the global function, so without it the method
// would call itself without end.
QString ClsCCorriente::CambiarDecimal(const QString &Principal, const QString &Leer, QString &Valor)
{
    return ::CambiarDecimal(Principal, Leer, Valor);
}

void ClsCCorriente::Listar(const QString &sql, const QVariantList &parametros, ListView &pLista)
{
    try {
        // Opened before the list is emptied: a failed query leaves the previous rows on show.
        Registros().Open(sql, Conexion(), parametros);
        pLista.Clear();
        double sumaDebe = 0;
        double sumaHaber = 0;
        double sumaSaldo = 0;
        while (!Registros().Eof()) {
            const Recordset &r = Registros();
            const int fila = pLista.AddItem(FechaParaMostrar(r.Fields(QStringLiteral("Fecha"))));
            pLista.SetSubItem(fila, ColConcepto, r.Fields(QStringLiteral("Concepto")).Text());
            pLista.SetSubItem(fila, ColComprobante, r.Fields(QStringLiteral("Comprobante")).Text());
            const double debe = r.Fields(QStringLiteral("Debe")).Double();
            pLista.SetSubItem(fila, ColDebe, Importe(debe));
            const double haber = r.Fields(QStringLiteral("Haber")).Double();
            pLista.SetSubItem(fila, ColHaber, Importe(haber));
            const double saldo = r.Fields(QStringLiteral("Saldo")).Double();
            pLista.SetSubItem(fila, ColSaldo, Importe(saldo));

            const Field comision = r.Fields(QStringLiteral("Comision"));
            // Without a commission PagoComision is not read, so the row is unchecked whatever is
            // stored there.
            if (comision.IsNull() || comision.Text().isEmpty()) {
                pLista.SetSubItem(fila, ColComision, QString());
                pLista.SetChecked(fila, false);
            } else {
                pLista.SetSubItem(fila, ColComision, comision.Text());
                pLista.SetChecked(fila, r.Fields(QStringLiteral("PagoComision")).Boolean());
            }
            pLista.SetSubItem(fila, ColIdCliente, QString::number(r.Fields(QStringLiteral("IdCliente")).Long()));
            pLista.SetSubItem(fila, ColIdCCorriente, QString::number(r.Fields(QStringLiteral("IdCCorriente")).Long()));

            // The stored values, not the rounded ones, make the totals.
            sumaSaldo += saldo;
            sumaDebe += debe;
            sumaHaber += haber;
            Registros().MoveNext();
        }
        // Also reached when there is no movement at all; the three totals are then zero.
        AgregarTotales(pLista, sumaDebe, sumaHaber, sumaSaldo);
        Registros().Close();
    } catch (const AppError &e) {
        Informar(e.Description());
        // Open itself may be what failed, so the recordset is closed only if it is open.
        CerrarRegistrosSiAbierto();
    }
}

// Expects the movements to be in the list already, since both rows are appended after them.
// Neither row gets a value in ColIdCCorriente, unlike a movement.
void ClsCCorriente::AgregarTotales(ListView &pLista, double pDebe, double pHaber, double pSaldo)
{
    const int separador = pLista.AddItem(QString(LargoSeparador[0], QLatin1Char('-')));
    for (int columna = ColConcepto; columna <= ColIdCliente; ++columna)
        pLista.SetSubItem(separador, columna, QString(LargoSeparador[columna], QLatin1Char('-')));
    // Starts at ColFecha, the item text, which the loop above leaves out because AddItem has
    // already written it.
    for (int columna = ColFecha; columna <= ColIdCliente; ++columna)
        pLista.SetCellColor(separador, columna, kRojo);

    const int totales = pLista.AddItem(QString::fromLatin1(TextoTotales));
    pLista.SetSubItem(totales, ColConcepto, QString());
    pLista.SetSubItem(totales, ColComprobante, QString());
    pLista.SetSubItem(totales, ColDebe, Importe(pDebe));
    pLista.SetSubItem(totales, ColHaber, Importe(pHaber));
    pLista.SetSubItem(totales, ColSaldo, Importe(pSaldo));
}
