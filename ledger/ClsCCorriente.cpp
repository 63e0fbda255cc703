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
    return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
}

// Stored dates in the user's short date format; a time of day other than midnight follows the
// date. The formats are read once per listing, and a date like the one before is not worked again.
class FechasParaMostrar
{
public:
    FechasParaMostrar() : m_formatoFecha(FormatoFechaCorta())
    {
        m_formatoHora = m_locale.timeFormat(QLocale::LongFormat);
        m_formatoHora.remove(QLatin1Char('t')); // the time zone: a stored time carries none
        m_formatoHora = m_formatoHora.trimmed();
    }

    QString operator()(const Field &campo)
    {
        const QString texto = campo.Text().trimmed();
        if (texto != m_anterior) {
            m_mostrada = Mostrar(texto);
            m_anterior = texto;
        }
        return m_mostrada;
    }

private:
    QString Mostrar(const QString &texto) const
    {
        const QDate fecha = QDate::fromString(QStringView(texto).left(10), Qt::ISODate);
        QTime hora;
        if (texto.size() == 10) {
            hora = QTime(0, 0);
        } else if (fecha.isValid()) {
            // A date and a time as the program writes them are read without the time zone's rules.
            const bool sencilla = (texto.size() == 19 || texto.size() == 23)
                                  && (texto.at(10) == QLatin1Char(' ') || texto.at(10) == QLatin1Char('T'));
            if (sencilla)
                hora = QTime::fromString(QStringView(texto).mid(11), Qt::ISODate);
            else
                hora = QDateTime::fromString(QString(texto).replace(QLatin1Char(' '), QLatin1Char('T')),
                                             Qt::ISODate)
                           .time();
        }
        if (!fecha.isValid() || !hora.isValid())
            throw AppError(QStringLiteral("No coinciden los tipos"), 13);
        QString resultado = m_locale.toString(fecha, m_formatoFecha);
        if (hora != QTime(0, 0))
            resultado += QLatin1Char(' ') + m_locale.toString(hora, m_formatoHora);
        return resultado;
    }

    QLocale m_locale;
    QString m_formatoFecha;
    QString m_formatoHora;
    QString m_anterior;
    QString m_mostrada;
};

QString Importe(double valor)
{
    return FormatoGeneralRedondeado(valor, 2);
}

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
                   QStringLiteral("select nombre,idcliente from Cliente where idvendedor = ? "
                                  "order by nombre collate Espanol asc"),
                   {pIdVendedor}, QStringLiteral("nombre"), QStringLiteral("idcliente"), true);
}

void ClsCCorriente::CargarCuentaCorrienteDelCliente(qint32 pidCliente, ListView &pLista)
{
    Listar(QStringLiteral("Select * from Ccorriente where idcliente = ? order by fecha asc"), {pidCliente}, pLista);
}

void ClsCCorriente::BuscarCuentaCorrientePorFecha(qint32 pidCliente, const QDate &pDesde, const QDate &pHasta,
                                                  ListView &pLista)
{
    // The ends are days at midnight: both are included for a movement stored without a time of day,
    // also one whose midnight is written out ("2024-03-02 00:00:00"), which as text sorts after the day.
    // Compared as texts, so that the index answers the range and a stored date that cannot be read is
    // listed and reported; only the rows of the last day are compared as moments.
    const QVariant desde = ParametroFecha(pDesde);
    const QVariant hasta = ParametroFecha(pHasta);
    const QVariant despues = ParametroFecha(pHasta.addDays(1));
    Listar(QStringLiteral("Select * from Ccorriente where idcliente = ? and Fecha >= ? and Fecha < ? "
                          "and (Fecha <= ? or julianday(Fecha) = julianday(?)) order by fecha asc"),
           {pidCliente, desde, despues, hasta, hasta}, pLista);
}

bool ClsCCorriente::ActualizarComision(qint32 pIdCCorriente, qint16 pComisionPaga)
{
    return EjecutarComando(QStringLiteral("update CCorriente set pagocomision = ? where idccorriente = ?"),
                           {pComisionPaga != 0 ? 1 : 0, pIdCCorriente});
}

bool ClsCCorriente::GuardarCC(qint32 pidCliente, const QDate &pFecha, const QString &pConcepto,
                              const QString &pComprobante, double pDebe, double pHaber, double pSaldo,
                              const QString &pComision)
{
    return EjecutarComando(
        QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, "
                       "Debe, Haber, Saldo, Comision) values (?, ?, ?, ?, ?, ?, ?, ?)"),
        {pidCliente, ParametroFecha(pFecha), pConcepto, pComprobante, pDebe, pHaber, pSaldo, pComision});
}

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

bool ClsCCorriente::BorrarCC(qint32 pidCC)
{
    return EjecutarComando(QStringLiteral("delete from CCorriente where IdCCorriente = ?"), {pidCC});
}

bool ClsCCorriente::ExisteCliente(const QString &pNombre)
{
    try {
        // The whole name in any letter case.
        return HayFilas(QStringLiteral("select nombre from Cliente where nombre = ? collate SinMayusculas"), {pNombre});
    } catch (const AppError &e) {
        Informar(e.Description());
        return false;
    }
}

bool ClsCCorriente::GuardarListaParaImprimir(const QString &pNombre, ListView &pLista)
{
    try {
        Comando().SetCommandText(QStringLiteral("Delete from tmpCCorriente"));
        Comando().Execute();
        const int filas = pLista.Count();
        for (int fila = 1; fila <= filas; ++fila) {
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
            const double divisor = ConvertirNumero(BajarSeparador(QStringLiteral("1,") + QStringLiteral("22")));
            const double base = Redondear(importe / divisor, 0);
            resultado = tasa * base;
        } else {
            resultado = importe * tasa;
        }
        if (!std::isfinite(resultado))
            throw AppError(QStringLiteral("Desbordamiento"), 6);
        return resultado;
    } catch (const AppError &e) {
        Informar(e.Description());
        return 0;
    }
}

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
        const Recordset &r = Registros();
        const int fecha = r.Ordinal(QStringLiteral("Fecha"));
        const int concepto = r.Ordinal(QStringLiteral("Concepto"));
        const int comprobante = r.Ordinal(QStringLiteral("Comprobante"));
        const int debeCampo = r.Ordinal(QStringLiteral("Debe"));
        const int haberCampo = r.Ordinal(QStringLiteral("Haber"));
        const int saldoCampo = r.Ordinal(QStringLiteral("Saldo"));
        const int comisionCampo = r.Ordinal(QStringLiteral("Comision"));
        const int pagoComision = r.Ordinal(QStringLiteral("PagoComision"));
        const int idCliente = r.Ordinal(QStringLiteral("IdCliente"));
        const int idCCorriente = r.Ordinal(QStringLiteral("IdCCorriente"));
        FechasParaMostrar mostrarFecha;
        QStringList textos;
        while (!Registros().Eof()) {
            textos.clear();
            bool marcada = false;
            try {
                textos << mostrarFecha(r.Fields(fecha));
                textos << r.Fields(concepto).Text();
                textos << r.Fields(comprobante).Text();
                const double debe = r.Fields(debeCampo).Double();
                textos << Importe(debe);
                const double haber = r.Fields(haberCampo).Double();
                textos << Importe(haber);
                const double saldo = r.Fields(saldoCampo).Double();
                textos << Importe(saldo);

                const Field comision = r.Fields(comisionCampo);
                if (comision.IsNull() || comision.Text().isEmpty()) {
                    textos << QString();
                } else {
                    textos << comision.Text();
                    marcada = r.Fields(pagoComision).Boolean();
                }
                textos << QString::number(r.Fields(idCliente).Long());
                textos << QString::number(r.Fields(idCCorriente).Long());

                // The stored values, not the rounded ones, make the totals.
                sumaSaldo += saldo;
                sumaDebe += debe;
                sumaHaber += haber;
            } catch (const AppError &) {
                // The row being filled stays as far as it got.
                if (!textos.isEmpty())
                    pLista.AddRow(textos, marcada);
                throw;
            }
            pLista.AddRow(textos, marcada);
            Registros().MoveNext();
        }
        AgregarTotales(pLista, sumaDebe, sumaHaber, sumaSaldo);
        Registros().Close();
    } catch (const AppError &e) {
        Informar(e.Description());
        CerrarRegistrosSiAbierto();
    }
}

void ClsCCorriente::AgregarTotales(ListView &pLista, double pDebe, double pHaber, double pSaldo)
{
    const int separador = pLista.AddItem(QString(LargoSeparador[0], QLatin1Char('-')));
    for (int columna = ColConcepto; columna <= ColIdCliente; ++columna)
        pLista.SetSubItem(separador, columna, QString(LargoSeparador[columna], QLatin1Char('-')));
    for (int columna = ColFecha; columna <= ColIdCliente; ++columna)
        pLista.SetCellColor(separador, columna, kRojo);

    const int totales = pLista.AddItem(QString::fromLatin1(TextoTotales));
    pLista.SetSubItem(totales, ColConcepto, QString());
    pLista.SetSubItem(totales, ColComprobante, QString());
    pLista.SetSubItem(totales, ColDebe, Importe(pDebe));
    pLista.SetSubItem(totales, ColHaber, Importe(pHaber));
    pLista.SetSubItem(totales, ColSaldo, Importe(pSaldo));
}
