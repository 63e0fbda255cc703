#include "ClsCCorriente.h"

#include "Almacenes.h"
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

constexpr size_t kFilasPorTanda = 256;

// Dates travel as ISO text; an invalid date is stored as null rather than as an empty text.
QVariant ParametroFecha(const QDate &fecha)
{
    // 2 March 2024 becomes "2024-03-02", a form whose text order is also date order, which the
    // sorting and the range search rely on. A null end of a range matches no movement, since no
    // comparison with null is true in SQL.
    return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
}

// A stored day as the program writes it ("2024-03-02") read without Qt's general ISO reader, which
// costs more than the rest of a listing's row; any other text goes to that reader.
QDate FechaIso(QStringView texto)
{
    const auto cifra = [&texto](qsizetype i) { return texto.at(i) >= u'0' && texto.at(i) <= u'9'; };
    const auto numero = [&texto](qsizetype desde, qsizetype largo) {
        int valor = 0;
        for (qsizetype i = desde; i < desde + largo; ++i)
            valor = valor * 10 + (texto.at(i).unicode() - u'0');
        return valor;
    };
    const bool comun = texto.size() == 10 && texto.at(4) == u'-' && texto.at(7) == u'-' && cifra(0) && cifra(1)
                       && cifra(2) && cifra(3) && cifra(5) && cifra(6) && cifra(8) && cifra(9);
    if (!comun)
        return QDate::fromString(texto, Qt::ISODate);
    return QDate(numero(0, 4), numero(5, 2), numero(8, 2));
}

// Stored dates in the user's short date format; a time of day other than midnight follows the
// date. The formats and the decimal separator are read once per listing, and a date like the one
// before is not worked again.
class TextosParaMostrar
{
public:
    TextosParaMostrar()
    {
        m_formatoHora = m_locale.timeFormat(QLocale::LongFormat);
        m_formatoHora.remove(QLatin1Char('t')); // the time zone: a stored time carries none
        m_formatoHora = m_formatoHora.trimmed();
    }

    const QString &Separador() const { return m_separador; }

    QString Fecha(const Field &campo)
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
        const QDate fecha = FechaIso(QStringView(texto).left(10));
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
                hora = QDateTime::fromString(QString(texto).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate)
                           .time();
        }
        if (!fecha.isValid() || !hora.isValid())
            throw AppError(QStringLiteral("No coinciden los tipos"), 13);
        QString resultado = m_escribirFecha(fecha);
        if (hora != QTime(0, 0))
            resultado += QLatin1Char(' ') + m_locale.toString(hora, m_formatoHora);
        return resultado;
    }

    QLocale m_locale;
    EscritorDeFechaCorta m_escribirFecha;
    const QString m_separador = SeparadorDecimal();
    QString m_formatoHora;
    QString m_anterior;
    QString m_mostrada;
};

QString Importe(double valor, const QString &separador)
{
    return FormatoGeneralRedondeado(valor, 2, separador);
}

// The positions of a movement's columns in the shared result set, looked up once per query.
struct CamposDelMovimiento
{
    explicit CamposDelMovimiento(const Recordset &r)
        : fecha(r.Ordinal(QStringLiteral("Fecha"))), concepto(r.Ordinal(QStringLiteral("Concepto"))),
          comprobante(r.Ordinal(QStringLiteral("Comprobante"))), debe(r.Ordinal(QStringLiteral("Debe"))),
          haber(r.Ordinal(QStringLiteral("Haber"))), saldo(r.Ordinal(QStringLiteral("Saldo"))),
          comision(r.Ordinal(QStringLiteral("Comision"))), pagoComision(r.Ordinal(QStringLiteral("PagoComision"))),
          idCliente(r.Ordinal(QStringLiteral("IdCliente"))), idCCorriente(r.Ordinal(QStringLiteral("IdCCorriente")))
    {}
    int fecha, concepto, comprobante, debe, haber, saldo, comision, pagoComision, idCliente, idCCorriente;
};

// The current movement as its row of the ledger list shows it, with its check mark and its
// stored amounts. A value that cannot be read throws, with textos as far as they got.
void LeerMovimiento(const Recordset &r, const CamposDelMovimiento &c, TextosParaMostrar &mostrar, QStringList &textos,
                    bool &marcada, double &debe, double &haber, double &saldo)
{
    textos << mostrar.Fecha(r.Fields(c.fecha));
    textos << r.Fields(c.concepto).Text();
    textos << r.Fields(c.comprobante).Text();
    debe = r.Fields(c.debe).Double();
    textos << Importe(debe, mostrar.Separador());
    haber = r.Fields(c.haber).Double();
    textos << Importe(haber, mostrar.Separador());
    saldo = r.Fields(c.saldo).Double();
    textos << Importe(saldo, mostrar.Separador());

    const Field comision = r.Fields(c.comision);
    const QString textoComision = comision.IsNull() ? QString() : comision.Text();
    if (textoComision.isEmpty()) {
        textos << QString();
    } else {
        textos << textoComision;
        marcada = r.Fields(c.pagoComision).Boolean();
    }
    textos << QString::number(r.Fields(c.idCliente).Long());
    textos << QString::number(r.Fields(c.idCCorriente).Long());
}

// The current movement's row of the ledger list.
QStringList FilaDelMovimiento()
{
    const CamposDelMovimiento campos(Registros());
    TextosParaMostrar mostrar;
    QStringList textos;
    bool marcada = false;
    double debe = 0;
    double haber = 0;
    double saldo = 0;
    LeerMovimiento(Registros(), campos, mostrar, textos, marcada, debe, haber, saldo);
    return textos;
}

const QString kRegistro = QStringLiteral("El movimiento");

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
    // After 31/12/9999 no day has a text: a bound above every text of that last day serves.
    const QDate siguiente = pHasta.addDays(1);
    const QVariant despues =
        siguiente.year() > 9999 ? QVariant(hasta.toString() + QLatin1Char('~')) : ParametroFecha(siguiente);
    Listar(QStringLiteral("Select * from Ccorriente where idcliente = ? and Fecha >= ? and Fecha < ? "
                          "and (Fecha <= ? or julianday(Fecha) = julianday(?)) order by fecha asc"),
           {pidCliente, desde, despues, hasta, hasta}, pLista);
}

Escritura ClsCCorriente::ActualizarComision(qint32 pIdCCorriente, qint16 pComisionPaga)
{
    return CambiarFila(QStringLiteral("update CCorriente set pagocomision = ? where idccorriente = ?"),
                       {pComisionPaga != 0 ? 1 : 0, pIdCCorriente}, kRegistro);
}

bool ClsCCorriente::GuardarCC(qint32 pidCliente, const QDate &pFecha, const QString &pConcepto,
                              const QString &pComprobante, double pDebe, double pHaber, double pSaldo,
                              const QString &pComision)
{
    // One statement: a client that another copy deleted gets no movement.
    return bool(CambiarFila(
        QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, Debe, Haber, Saldo, Comision) "
                       "select ?, ?, ?, ?, ?, ?, ?, ? where exists (select 1 from Cliente where IdCliente = ?)"),
        {pidCliente, ParametroFecha(pFecha), pConcepto, pComprobante, pDebe, pHaber, pSaldo, pComision, pidCliente},
        QStringLiteral("El Cliente")));
}

Escritura ClsCCorriente::ModificarCC(qint32 pidCC, const QDate &pFecha, const QString &pConcepto,
                                     const QString &pComprobante, double pDebe, double pHaber, double pSaldo,
                                     const QString &pComision, const QStringList &pCargado)
{
    // The client and the commission-paid mark are not touched.
    return CambiarFilaSiSigueIgual(
        QStringLiteral("select * from CCorriente where IdCCorriente = ?"), {pidCC}, FilaDelMovimiento, pCargado,
        QStringLiteral("update CCorriente set Fecha = ?, Concepto = ?, Comprobante = ?, "
                       "Debe = ?, Haber = ?, Saldo = ?, Comision = ? "
                       "where IdCCorriente = ?"),
        {ParametroFecha(pFecha), pConcepto, pComprobante, pDebe, pHaber, pSaldo, pComision, pidCC}, kRegistro);
}

Escritura ClsCCorriente::BorrarCC(qint32 pidCC)
{
    return CambiarFila(QStringLiteral("delete from CCorriente where IdCCorriente = ?"), {pidCC}, kRegistro);
}

bool ClsCCorriente::ExisteCliente(const QString &pNombre, bool *pFallo)
{
    // The whole name in any letter case.
    return ExisteFila(QStringLiteral("select nombre from Cliente where nombre = ? collate SinMayusculas"), {pNombre},
                      pFallo);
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
        const Recordset &r = Registros();
        const CamposDelMovimiento campos(r);
        TextosParaMostrar mostrar;
        // Rows go to the list a batch at a time: the view hears of each batch once, and a long
        // listing is not held twice.
        std::vector<ListView::FilaNueva> filas;
        try {
            while (!Registros().Eof()) {
                if (filas.size() == kFilasPorTanda) {
                    pLista.AddRows(filas);
                    filas.clear();
                }
                ListView::FilaNueva &fila = filas.emplace_back();
                fila.textos.reserve(NumeroColumnas);
                double debe = 0;
                double haber = 0;
                double saldo = 0;
                LeerMovimiento(r, campos, mostrar, fila.textos, fila.marcada, debe, haber, saldo);
                // The stored values, not the rounded ones, make the totals.
                sumaSaldo += saldo;
                sumaDebe += debe;
                sumaHaber += haber;
                Registros().MoveNext();
            }
        } catch (const AppError &) {
            // The rows read stay on show, the one being filled as far as it got.
            if (!filas.empty() && filas.back().textos.isEmpty())
                filas.pop_back();
            pLista.AddRows(filas);
            throw;
        }
        pLista.AddRows(filas);
        AgregarTotales(pLista, sumaDebe, sumaHaber, sumaSaldo);
        Registros().Close();
    } catch (const AppError &e) {
        InformarFallo(e.Description());
    }
}

void ClsCCorriente::AgregarTotales(ListView &pLista, double pDebe, double pHaber, double pSaldo)
{
    QStringList separador;
    for (int columna = ColFecha; columna <= ColIdCliente; ++columna)
        separador << QString(LargoSeparador[columna], QLatin1Char('-'));
    const int fila = pLista.AddRow(separador);
    for (int columna = ColFecha; columna <= ColIdCliente; ++columna)
        pLista.SetCellColor(fila, columna, kRojo);

    const QString decimal = SeparadorDecimal();
    pLista.AddRow({QString::fromLatin1(TextoTotales), QString(), QString(), Importe(pDebe, decimal),
                   Importe(pHaber, decimal), Importe(pSaldo, decimal)});
}
