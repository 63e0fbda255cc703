/*
 * Exercises the object returned by DatosCuentaCorriente() and checks its effects in three places:
 * the database tables, the cells of a list or drop-down, and the messages recorded in m_mensajes.
 * The ledger tests share one fixture that fixes the locale, creates one salesperson and one
 * client, and offers helpers to insert movements and compare rows. A test inserts rows directly
 * with SQL, calls one operation, then reads the widget or table back, so the operation under test
 * does not prepare its own data. The commission tests at the end use a separate fixture without a
 * database, run once per decimal separator. Both fixtures change process-wide settings, the
 * default locale and the monetary separator reader, and put them back in TearDown.
 */
#include "Almacenes.h"
#include "AppError.h"
#include "CambiarDecimal.h"
#include "ClsCCorriente.h"
#include "DropDown.h"
#include "ListView.h"
#include "ModConexion.h"
#include "Numeros.h"
#include "TestSupport.h"

#include <QDateEdit>
#include <QLocale>
#include <QSqlQuery>

namespace {

using C = ClsCCorriente;

// Expected whole when a listing reads a null in a field that must hold a value; a null commission
// is the exception and shows as an empty cell.
const QString kNulo = QStringLiteral("Uso no válido de Null");
// Colour of the separator row's cells, which sets it apart from the totals row in the normal text
// colour.
const QColor kRojo(255, 0, 0);

// The ledger window's list: nine columns with check boxes.
void PrepararLista(ListView &lista)
{
    // The titles are narrow UTF-8 strings, so they go through fromUtf8; otherwise the accent in
    // "Comisión" would depend on the conversion used.
    for (int c = 0; c < C::NumeroColumnas; ++c)
        lista.AddColumn(QString::fromUtf8(C::TituloColumna[c]), C::AnchoColumna[c]);
    lista.SetCheckboxes(true);
}

// Reads one row as texts, in column order. Rows count from 1, and column 0 comes from ItemText
// while the others come from SubItem, which is why the loop starts at 1.
QStringList Fila(const ListView &lista, int fila)
{
    QStringList celdas{lista.ItemText(fila)};
    for (int c = 1; c < C::NumeroColumnas; ++c)
        celdas.append(lista.SubItem(fila, c));
    return celdas;
}

// Builds the dash text of a separator cell; the number of dashes differs by column, for example 26
// under the date and 35 under the concept.
QString Guiones(int n)
{
    return QString(n, QLatin1Char('-'));
}

// Fixture for the tests that need tables. Google Test builds a new object for each test, so the
// list starts empty and the keys in vendedor and cliente belong to that test alone.
class CCorrienteTest : public BaseDePrueba
{
protected:
    // The base set-up runs first because the inserts at the end need the database. The client
    // comes after the salesperson, whose key it stores.
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        // A default-constructed QLocale is a copy of the current default, so it must be taken
        // before setDefault replaces it.
        m_localeAnterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // The monetary separator is read through its own function, apart from QLocale. Fixing both
        // to a comma keeps the expected texts independent of the machine's settings.
        EstablecerLectorSeparadorMonetario([] { return QStringLiteral(","); });
        PrepararLista(lista);
        vendedor = AgregarVendedor(QStringLiteral("Laura"));
        cliente = AgregarCliente(QStringLiteral("Acme"), vendedor);
    }
    // Undoes SetUp in reverse: the process-wide settings go back first and the base class ends
    // last, after the shared result set has been looked at.
    void TearDown() override
    {
        // An empty function takes the place of the reader set in SetUp, so the comma does not
        // carry over into later tests.
        EstablecerLectorSeparadorMonetario({});
        QLocale::setDefault(m_localeAnterior);
        // Runs after each test of this fixture, including those whose query or row reading fails,
        // so an error path that leaves the result set open fails here even if the test itself does
        // not look.
        EXPECT_EQ(Registros().State(), adStateClosed) << "every operation closes the shared result set";
        BaseDePrueba::TearDown();
    }
    // Inserts a salesperson and returns the key by reading the highest one back, which is right as
    // long as keys grow with each insert.
    int AgregarVendedor(const QString &nombre)
    {
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, PorcentajeComision) values (?, '', 10)"),
                 {nombre});
        return Valor(QStringLiteral("select max(IdVendedor) from Vendedores")).toInt();
    }
    // The name is a QVariant rather than a QString so that a test can store a null name by passing
    // QVariant().
    int AgregarCliente(const QVariant &nombre, int idVendedor)
    {
        Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (?, ?)"), {idVendedor, nombre});
        return Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    }
    // Inserts one ledger row without going through the code under test and returns its key. The
    // amounts, commission and texts are QVariants so that nulls can be stored. The balance is
    // stored as given, not worked out, and the default commission is the empty text, not null.
    int Movimiento(int idCliente, const QString &fecha, const QVariant &debe, const QVariant &haber,
                   const QVariant &saldo, const QVariant &comision = QStringLiteral(""), int pago = 0,
                   const QVariant &concepto = QStringLiteral("Factura"),
                   const QVariant &comprobante = QStringLiteral("A-1"))
    {
        Ejecutar(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, Debe, Haber, "
                                "Saldo, Comision, PagoComision) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {idCliente, fecha, concepto, comprobante, debe, haber, saldo, comision, pago});
        return Valor(QStringLiteral("select max(IdCCorriente) from CCorriente")).toInt();
    }
    // Shortcut for the fixture's own client with the balance derived from the amounts: 1234.5 and
    // 0.25 store 1234.25. The commission stays empty, so such a row is listed with its box clear.
    int Simple(const QString &fecha, double debe = 0, double haber = 0)
    {
        return Movimiento(cliente, fecha, debe, haber, debe - haber);
    }
    // Returns the first cell of each row, closing rows included; callers that want the movement
    // dates alone cut the list with mid(0, n).
    QStringList Fechas() const
    {
        QStringList fechas;
        for (int f = 1; f <= lista.Count(); ++f)
            fechas.append(lista.ItemText(f));
        return fechas;
    }
    // Formats an expected date with FechaCorta under the current default locale, so the
    // comparisons do not spell out one locale's short date form.
    static QString Corta(int a, int m, int d) { return FechaCorta(QDate(a, m, d)); }
    // The two closing rows stand last, the separator before the totals.
    void EsperarCierre(const QString &debe, const QString &haber, const QString &saldo)
    {
        // A fatal assertion leaves just this helper, and the calling test goes on. Here it keeps
        // sep from becoming 0 or less when the list is too short.
        ASSERT_GE(lista.Count(), 2);
        const int sep = lista.Count() - 1;
        const int tot = lista.Count();
        // The dashes fill the first eight columns with fixed lengths, and the last one, the
        // movement key, stays empty.
        EXPECT_EQ(Fila(lista, sep), (QStringList{Guiones(26), Guiones(35), Guiones(32), Guiones(15), Guiones(15),
                                                 Guiones(18), Guiones(13), Guiones(13), QString()}));
        // Red covers the cells that hold dashes, ColFecha to ColIdCliente; the empty key cell
        // after them must keep another colour.
        for (int c = C::ColFecha; c <= C::ColIdCliente; ++c)
            EXPECT_EQ(lista.CellColor(sep, c), kRojo) << "column " << c;
        EXPECT_NE(lista.CellColor(sep, C::ColIdCCorriente), kRojo);
        EXPECT_FALSE(lista.Checked(sep));
        // The label stands in the date column and the three sums under their own columns. Both
        // keys are empty, so the row cannot be taken for a movement.
        EXPECT_EQ(Fila(lista, tot), (QStringList{QStringLiteral("Totales:"), QString(), QString(), debe, haber, saldo,
                                                 QString(), QString(), QString()}));
        for (int c = 0; c < C::NumeroColumnas; ++c)
            EXPECT_EQ(lista.CellColor(tot, c), lista.palette().color(QPalette::Text)) << "column " << c;
        EXPECT_FALSE(lista.Checked(tot));
    }
    // Used after a listing that broke off: neither closing row may appear anywhere. The first cell
    // is enough to recognise them, 26 dashes for the separator and the label for the totals.
    void EsperarSinCierre()
    {
        for (int f = 1; f <= lista.Count(); ++f) {
            EXPECT_NE(lista.ItemText(f), Guiones(26));
            EXPECT_NE(lista.ItemText(f), QStringLiteral("Totales:"));
        }
    }
    // Expects exactly one message since the start of the test or the last Limpiar(), so a test
    // that provokes two failures must clear the record between them.
    void EsperarMensaje(const QString &texto)
    {
        ASSERT_EQ(m_mensajes.Mensajes().size(), 1) << m_mensajes.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_mensajes.Mensajes().at(0).texto, texto);
        EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
        EXPECT_EQ(m_mensajes.Mensajes().at(0).botones, Botones::OK);
    }
    // Any text the database engine reports.
    void EsperarMensajeDeLaBase()
    {
        // The engine's wording is not fixed here, so the check asks for one non-empty text with
        // the information icon and no more.
        ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
        EXPECT_FALSE(m_mensajes.Mensajes().at(0).texto.isEmpty());
        EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
    }

    // Refilled by each listing call. Its rows count from 1, unlike the entries of DropDown, which
    // count from 0.
    ListView lista;
    // Keys of the salesperson "Laura" and of her client "Acme", set in SetUp; the 0 is a
    // placeholder until then.
    int vendedor = 0;
    int cliente = 0;
    QLocale m_localeAnterior;
};

// ---- the ledger list

TEST_F(CCorrienteTest, TheColumnsAreTheNineOfTheLedgerList)
{
    // The literal 9 is used instead of NumeroColumnas, so a changed constant does not silently
    // change the expectation with it.
    EXPECT_EQ(lista.model()->columnCount(), 9);
    const QStringList titulos{QStringLiteral("Fecha"),    QStringLiteral("Concepto"),  QStringLiteral("Comprobante"),
                              QStringLiteral("Debe"),     QStringLiteral("Haber"),     QStringLiteral("Saldo"),
                              QStringLiteral("Comisión"), QStringLiteral("IdCliente"), QStringLiteral("IdCCorriente")};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(lista.model()->headerData(c, Qt::Horizontal).toString(), titulos.at(c));
    // PrepararLista hands AddColumn just a title and a width and hides nothing itself, so the two
    // key columns must come out hidden from that call.
    EXPECT_TRUE(lista.isColumnHidden(C::ColIdCliente));
    EXPECT_TRUE(lista.isColumnHidden(C::ColIdCCorriente));
    EXPECT_FALSE(lista.isColumnHidden(C::ColComision));
}

TEST_F(CCorrienteTest, AClientWithoutMovementsShowsOnlyTheTwoClosingRows)
{
    Simple(QStringLiteral("2024-03-01"), 5); // another client's
    // Moves the row to a key that is not this client's. The table is therefore not empty, and the
    // listing has to filter by client to show no movement.
    Ejecutar(QStringLiteral("update CCorriente set IdCliente = IdCliente + 100"));
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 2);
    EsperarCierre(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, EveryMovementOfTheClientIsListedInDateOrderWithItsCells)
{
    // Inserted in the order March, January, February, so that neither insertion order nor key
    // order can pass for date order.
    const int b = Movimiento(cliente, QStringLiteral("2024-03-10"), 0, 1220, -1220, QStringLiteral(""), 0,
                             QStringLiteral("Pago"), QStringLiteral("Recibo 7"));
    const int a = Movimiento(cliente, QStringLiteral("2024-01-05"), 1220.5, 0, 1220.5, QStringLiteral("150"), 1,
                             QStringLiteral("Factura de O'Brien"), QStringLiteral("\"A\"-0001"));
    const int otro = AgregarCliente(QStringLiteral("Otro"), vendedor);
    Movimiento(otro, QStringLiteral("2024-02-01"), 99, 0, 99);
    // With this amount both sums end on a tie: debit 1220.5 + 150.125 = 1370.625, balance 1220.5 +
    // 150.125 - 1220 = 150.625.
    const int c = Movimiento(cliente, QStringLiteral("2024-02-20"), 150.125, 0, 150.125, QStringLiteral("a mano"), 0);

    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);

    // Three movements and two closing rows; the other client's 99 must be neither listed nor
    // summed.
    ASSERT_EQ(lista.Count(), 5);
    const QString id = QString::number(cliente);
    // Amounts show at most two decimals and no padding, so 1220.5 becomes "1220,5" and 0 becomes
    // "0". Quotes in the texts come through unchanged.
    EXPECT_EQ(Fila(lista, 1), (QStringList{Corta(2024, 1, 5), QStringLiteral("Factura de O'Brien"),
                                           QStringLiteral("\"A\"-0001"), QStringLiteral("1220,5"), QStringLiteral("0"),
                                           QStringLiteral("1220,5"), QStringLiteral("150"), id, QString::number(a)}));
    // 150.125 is exact in binary and lies midway between two cents, so it goes to the even one,
    // 150,12. The commission is free text and is shown as stored.
    EXPECT_EQ(Fila(lista, 2), (QStringList{Corta(2024, 2, 20), QStringLiteral("Factura"), QStringLiteral("A-1"),
                                           QStringLiteral("150,12"), QStringLiteral("0"), QStringLiteral("150,12"),
                                           QStringLiteral("a mano"), id, QString::number(c)}));
    EXPECT_EQ(Fila(lista, 3),
              (QStringList{Corta(2024, 3, 10), QStringLiteral("Pago"), QStringLiteral("Recibo 7"), QStringLiteral("0"),
                           QStringLiteral("1220"), QStringLiteral("-1220"), QString(), id, QString::number(b)}));
    // Row 1 has a commission and the paid mark 1. Row 2 has a commission but the mark 0, and row 3
    // has neither.
    EXPECT_TRUE(lista.Checked(1));
    EXPECT_FALSE(lista.Checked(2));
    EXPECT_FALSE(lista.Checked(3));
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(lista.CellColor(f, C::ColFecha), lista.palette().color(QPalette::Text));
    // 1370.625 and 150.625 are midway: the even neighbour wins.
    EsperarCierre(QStringLiteral("1370,62"), QStringLiteral("1220"), QStringLiteral("150,62"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, TheTotalsRoundTheUnroundedSumsOnce)
{
    for (int i = 0; i < 3; ++i)
        Movimiento(cliente, QStringLiteral("2024-01-0%1").arg(i + 1), 0.125, 0.004, 0.121);
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 5);
    // Each cell is rounded on its own: 0.125 is a tie and goes to the even 0,12, 0.004 drops to 0,
    // and 0.121 gives 0,12.
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(lista.SubItem(f, C::ColDebe), QStringLiteral("0,12"));
        EXPECT_EQ(lista.SubItem(f, C::ColHaber), QStringLiteral("0"));
        EXPECT_EQ(lista.SubItem(f, C::ColSaldo), QStringLiteral("0,12"));
    }
    // 0.375 -> 0.38, 0.012 -> 0.01, 0.363 -> 0.36: not 0.36, 0 and 0.36 of the shown values.
    EsperarCierre(QStringLiteral("0,38"), QStringLiteral("0,01"), QStringLiteral("0,36"));
}

TEST_F(CCorrienteTest, TheAmountsFollowTheUsersDecimalSeparator)
{
    // Just the locale changes; the monetary reader from SetUp still answers with a comma. The
    // point in the cells must therefore come from the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Simple(QStringLiteral("2024-01-01"), 1234.5, 0.25);
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.ItemText(1), QStringLiteral("1/1/2024"));
    // The decimal point follows the locale, but no thousands separator is added.
    EXPECT_EQ(lista.SubItem(1, C::ColDebe), QStringLiteral("1234.5"));
    EXPECT_EQ(lista.SubItem(1, C::ColSaldo), QStringLiteral("1234.25"));
    EsperarCierre(QStringLiteral("1234.5"), QStringLiteral("0.25"), QStringLiteral("1234.25"));
}

struct CasoComision
{
    // Becomes the last part of the test's name, so it must be unique within the list and made of
    // letters, digits or underscores.
    const char *nombre;
    // An invalid QVariant stores null, which is a different case from the empty text.
    QVariant comision;
    int pago;
    const char *celda;
    bool marcada;
};

// Adds a parameter to the database fixture. WithParamInterface is mixed in because CCorrienteTest
// is already a test class of its own.
class MarcasDeComision : public CCorrienteTest, public ::testing::WithParamInterface<CasoComision>
{
};

// The box is ticked when the commission is a non-empty text and the paid mark is 1. "12,3" with 1
// is ticked and with 0 is not; a null or empty commission with 1 stays clear. Nothing is trimmed,
// so a single blank counts as a commission.
TEST_P(MarcasDeComision, TheCheckBoxMirrorsThePaidMarkOnlyForAMovementWithACommission)
{
    const CasoComision &caso = GetParam();
    Movimiento(cliente, QStringLiteral("2024-01-01"), 10, 0, 10, caso.comision, caso.pago);
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.SubItem(1, C::ColComision), QString::fromUtf8(caso.celda));
    EXPECT_EQ(lista.Checked(1), caso.marcada);
    // A null commission is accepted quietly, whereas a null amount or text stops the listing.
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, MarcasDeComision,
                         ::testing::Values(CasoComision{"NullPaid", QVariant(), 1, "", false},
                                           CasoComision{"NullUnpaid", QVariant(), 0, "", false},
                                           CasoComision{"EmptyPaid", QStringLiteral(""), 1, "", false},
                                           CasoComision{"NumberPaid", QStringLiteral("12,3"), 1, "12,3", true},
                                           CasoComision{"NumberUnpaid", QStringLiteral("12,3"), 0, "12,3", false},
                                           CasoComision{"TypedPaid", QStringLiteral("ver nota"), 1, "ver nota", true},
                                           CasoComision{"BlankIsNotEmpty", QStringLiteral(" "), 1, " ", true}),
                         [](const ::testing::TestParamInfo<CasoComision> &caso) {
                             return std::string(caso.param.nombre);
                         });

TEST_F(CCorrienteTest, AStoredTimeOfDayFollowsTheDate)
{
    // The two rows use the two forms a date and time may have, with a blank and with a T between
    // them. The second is midnight and shows as a plain date.
    Simple(QStringLiteral("2024-03-05 10:30:15"));
    Simple(QStringLiteral("2024-03-06T00:00:00"));
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_TRUE(lista.ItemText(1).startsWith(Corta(2024, 3, 5) + QLatin1Char(' '))) << lista.ItemText(1).toStdString();
    // Asks that the time be contained rather than equal, so anything that the format adds after it
    // is allowed.
    EXPECT_TRUE(lista.ItemText(1).contains(QStringLiteral("10:30:15"))) << lista.ItemText(1).toStdString();
    EXPECT_EQ(lista.ItemText(2), Corta(2024, 3, 6));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, AListingReplacesTheWholeList)
{
    Simple(QStringLiteral("2024-01-01"), 1);
    Simple(QStringLiteral("2024-01-02"), 2);
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 4);
    const int otro = AgregarCliente(QStringLiteral("Otro"), vendedor);
    Movimiento(otro, QStringLiteral("2024-05-05"), 7, 0, 7);
    // The second listing has fewer rows than the first, 3 against 4, so a row left over from the
    // first would show in the count.
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(otro, lista);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.ItemText(1), Corta(2024, 5, 5));
    EsperarCierre(QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("7"));
}

// ---- the date-range listing

TEST_F(CCorrienteTest, TheDateRangeIncludesBothEndDays)
{
    // Each day's debit equals its day number, so the total tells which days were taken: 2 + 3 + 4
    // = 9. The other client's 100 inside the range would stand out.
    for (int d = 1; d <= 5; ++d)
        Simple(QStringLiteral("2024-03-0%1").arg(d), d);
    const int otro = AgregarCliente(QStringLiteral("Otro"), vendedor);
    Movimiento(otro, QStringLiteral("2024-03-03"), 100, 0, 100);

    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 3, 2), QDate(2024, 3, 4), lista);
    ASSERT_EQ(lista.Count(), 5);
    EXPECT_EQ(Fechas().mid(0, 3), (QStringList{Corta(2024, 3, 2), Corta(2024, 3, 3), Corta(2024, 3, 4)}));
    EsperarCierre(QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("9"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, TheSameDayTwiceListsThatDayOnly)
{
    Simple(QStringLiteral("2024-03-01"), 1);
    Simple(QStringLiteral("2024-03-02"), 2);
    Simple(QStringLiteral("2024-03-02"), 3);
    Simple(QStringLiteral("2024-03-03"), 4);
    // Equal ends make a range of one day: the two movements of that day add up to 2 + 3 = 5, and
    // the neighbouring days stay out.
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 3, 2), QDate(2024, 3, 2), lista);
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(Fechas().mid(0, 2), (QStringList{Corta(2024, 3, 2), Corta(2024, 3, 2)}));
    EsperarCierre(QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("5"));
}

TEST_F(CCorrienteTest, TheDateRangeComparesDatesNotTextsAcrossMonthsAndYears)
{
    // The amounts are powers of two, so each total belongs to one set of rows: 2 + 4 + 8 = 14 is
    // the three days of 2024. October is inserted before February to test the order as well.
    Simple(QStringLiteral("2023-12-31"), 1);
    Simple(QStringLiteral("2024-01-01"), 2);
    Simple(QStringLiteral("2024-10-01"), 4);
    Simple(QStringLiteral("2024-02-29"), 8);
    Simple(QStringLiteral("2025-01-01"), 16);
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 1, 1), QDate(2024, 12, 31), lista);
    ASSERT_EQ(lista.Count(), 5);
    EXPECT_EQ(Fechas().mid(0, 3), (QStringList{Corta(2024, 1, 1), Corta(2024, 2, 29), Corta(2024, 10, 1)}));
    EsperarCierre(QStringLiteral("14"), QStringLiteral("0"), QStringLiteral("14"));
}

TEST_F(CCorrienteTest, EveryEndDateTheDateBoxesAllowListsEveryMovementUpToThatDay)
{
    const QDateEdit caja;
    // The limits come from a date box itself, because those are the extreme dates a user can pick.
    // The upper one matters most: the day after it has a five-digit year, which as text sorts
    // before 9999.
    const QDate primero = caja.minimumDate();
    const QDate ultimo = caja.maximumDate();
    ASSERT_EQ(ultimo, QDate(9999, 12, 31));
    Simple(QStringLiteral("2024-03-01"), 1);
    Simple(QStringLiteral("9999-12-30"), 2);
    Simple(QStringLiteral("9999-12-31"), 4);
    Simple(QStringLiteral("9999-12-31 00:00:00"), 8);
    Simple(QStringLiteral("9999-12-31 10:00:00"), 16);
    struct Caso
    {
        // Last day of the range; the first day is the date box's minimum in each case.
        QDate hasta;
        // Movements expected, without the two closing rows that the check adds.
        int filas;
        // Expected debit total and, as nothing is credited, the balance total too.
        const char *suma;
    };
    // Up to the last day 1 + 2 + 4 + 8 = 15, since the movement at 10:00 (16) falls after that
    // day's midnight. One day earlier leaves 1 + 2 = 3, and 1 March leaves 1.
    for (const Caso &caso :
         {Caso{ultimo, 4, "15"}, Caso{ultimo.addDays(-1), 2, "3"}, Caso{QDate(2024, 3, 1), 1, "1"}}) {
        SCOPED_TRACE(caso.hasta.toString(Qt::ISODate).toStdString());
        DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, primero, caso.hasta, lista);
        EXPECT_EQ(lista.Count(), caso.filas + 2);
        EsperarCierre(QLatin1String(caso.suma), QStringLiteral("0"), QLatin1String(caso.suma));
    }
    // With both ends on the last possible day, the plain date and the written-out midnight remain,
    // 4 + 8 = 12.
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, ultimo, ultimo, lista);
    EXPECT_EQ(Fechas().mid(0, 2), (QStringList{Corta(9999, 12, 31), Corta(9999, 12, 31)}));
    EsperarCierre(QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("12"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, AnEmptyOrReversedRangeShowsOnlyTheClosingRows)
{
    Simple(QStringLiteral("2024-03-02"), 1);
    // The movement lies between the two dates, but the start is later than the end. The ends are
    // not swapped, so nothing matches and the totals are 0.
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 3, 3), QDate(2024, 3, 1), lista);
    ASSERT_EQ(lista.Count(), 2);
    EsperarCierre(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
}

TEST_F(CCorrienteTest, OnTheLastDayOnlyAMovementWithoutATimeOfDayIsIncluded)
{
    // The ends are days at midnight: a later hour of the last day falls outside, as it did before.
    Simple(QStringLiteral("2024-03-01 09:00:00"), 1);
    Simple(QStringLiteral("2024-03-02"), 2);
    Simple(QStringLiteral("2024-03-02 09:00:00"), 4);
    // Midnight written out is no time of day.
    Simple(QStringLiteral("2024-03-02 00:00:00"), 8);
    // A T and milliseconds are one more way to write midnight, so this row counts as the day
    // itself.
    Simple(QStringLiteral("2024-03-02T00:00:00.000"), 16);
    Simple(QStringLiteral("2024-02-29 23:59:59"), 32);
    Simple(QStringLiteral("2024-03-03 00:00:00"), 64);
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 3, 1), QDate(2024, 3, 2), lista);
    // Four movements match: 1 + 2 + 8 + 16 = 27. Left out are 4, at 09:00 on the last day, 32, a
    // second before the first day, and 64, at midnight after the last.
    ASSERT_EQ(lista.Count(), 6);
    EsperarCierre(QStringLiteral("27"), QStringLiteral("0"), QStringLiteral("27"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());

    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 3, 2), QDate(2024, 3, 1), lista);
    EXPECT_EQ(lista.Count(), 2) << "a reversed range finds nothing, whatever the form of the date";
}

TEST_F(CCorrienteTest, AStoredDateThatCannotBeReadStopsARangeThatHoldsIt)
{
    Simple(QStringLiteral("2024-01-01"), 1);
    Simple(QStringLiteral("2024-01-02 mañana"), 2);
    Simple(QStringLiteral("2024-01-03"), 4);
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 1, 1), QDate(2024, 1, 31), lista);
    EsperarMensaje(QStringLiteral("No coinciden los tipos"));
    // The range does pick the unreadable row. The listing stops on its date before adding an entry
    // for it, so just the first movement remains and the third is not reached.
    EXPECT_EQ(lista.Count(), 1);
    EsperarSinCierre();
}

// A stored day is read as Qt's ISO reader reads it, also in the forms it takes besides the program's own.
TEST_F(CCorrienteTest, AStoredDayIsShownWhenTheIsoReaderTakesIt)
{
    struct Caso
    {
        // Text written to the Fecha column exactly as it stands.
        const char *guardada;
        QDate mostrada; // invalid: the text cannot be read
    };
    // Besides the program's own form, slashes and a year with a leading zero are read. Rejected
    // are a day that February lacks, the year 0, which QDate does not have, a one-digit month, a
    // letter in the day, and a date without separators.
    const Caso casos[] = {{"2024-03-02", QDate(2024, 3, 2)},
                          {"2024/03/02", QDate(2024, 3, 2)},
                          {"0999-12-31", QDate(999, 12, 31)},
                          {"2024-02-30", QDate()},
                          {"0000-01-01", QDate()},
                          {"2024-3-02", QDate()},
                          {"2024-03-0x", QDate()},
                          {"20240302", QDate()}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.guardada);
        // Leaves one row per case, so the counts of 3 and 0 below do not depend on the cases
        // before it.
        Ejecutar(QStringLiteral("delete from CCorriente"));
        Simple(QString::fromLatin1(caso.guardada), 1);
        // The messages pile up over the loop, so each case compares with the count taken just
        // before its listing.
        const qsizetype mensajes = m_mensajes.Mensajes().size();
        DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
        if (caso.mostrada.isValid()) {
            EXPECT_EQ(m_mensajes.Mensajes().size(), mensajes);
            ASSERT_EQ(lista.Count(), 3);
            EXPECT_EQ(lista.ItemText(1), FechaCorta(caso.mostrada));
        } else {
            ASSERT_EQ(m_mensajes.Mensajes().size(), mensajes + 1);
            EXPECT_EQ(m_mensajes.Mensajes().last().texto, QStringLiteral("No coinciden los tipos"));
            // The rows of the case before are gone as well: the query ran, so the list was emptied
            // before the date turned out to be unreadable.
            EXPECT_EQ(lista.Count(), 0);
        }
    }
}

// ---- failures of the listings

TEST_F(CCorrienteTest, AnUnreadableRowOfALongListingLeavesEveryRowBeforeIt)
{
    const QDate primero(2020, 1, 1);
    for (int i = 0; i < 600; ++i)
        Simple(primero.addDays(i).toString(Qt::ISODate), 1);
    // The added word keeps the text sorting between its neighbours, so this is still the 521st row
    // in date order.
    Ejecutar(QStringLiteral("update CCorriente set Fecha = Fecha || ' mañana' where Fecha = ?"),
             {primero.addDays(520).toString(Qt::ISODate)});
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    EsperarMensaje(QStringLiteral("No coinciden los tipos"));
    // Days 0 to 519 were filled in before the bad one. Rows count from 1, so row 520 holds day
    // 519.
    ASSERT_EQ(lista.Count(), 520);
    EXPECT_EQ(lista.ItemText(1), FechaCorta(primero));
    EXPECT_EQ(lista.ItemText(520), FechaCorta(primero.addDays(519)));
    EsperarSinCierre();
}

TEST_F(CCorrienteTest, AQueryThatFailsLeavesThePreviousRowsOnShow)
{
    Simple(QStringLiteral("2024-01-01"), 1);
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 3);
    const QStringList antes = Fechas();
    // Makes the query itself fail. The list then keeps its old rows, unlike a row that fails while
    // it is being read, when the old contents are already gone.
    Ejecutar(QStringLiteral("drop table CCorriente"));

    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    EsperarMensajeDeLaBase();
    EXPECT_EQ(Fechas(), antes);

    // EsperarMensajeDeLaBase expects a single message, so the first failure must be cleared before
    // the second is provoked.
    m_mensajes.Limpiar();
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 1, 1), QDate(2024, 1, 1), lista);
    EsperarMensajeDeLaBase();
    EXPECT_EQ(Fechas(), antes);
}

struct CasoNulo
{
    // Name of the column set to null, and also the end of the test's name. "FechaMala" is not a
    // column; it selects the branch that stores an unreadable date.
    const char *columna;
    const char *mensaje;
    int filasEsperadas; // the good row, plus the broken one when its date could be shown (a null date sorts first)
};

class ValorIlegible : public CCorrienteTest, public ::testing::WithParamInterface<CasoNulo>
{
};

// Breaks the middle one of three movements and checks how far the listing got. A null date sorts
// first and leaves 0 rows, an unreadable date stops after the first movement, and a null in
// another column leaves the broken row half filled, so 2.
TEST_P(ValorIlegible, StopsTheListingThereWithoutTheClosingRows)
{
    const CasoNulo &caso = GetParam();
    Simple(QStringLiteral("2024-01-01"), 1);
    const int roto = Simple(QStringLiteral("2024-01-02"), 2);
    Simple(QStringLiteral("2024-01-03"), 3);
    // Column names cannot be bound as SQL parameters, so the other branch puts the name into the
    // statement with arg and binds the key alone.
    if (QLatin1String(caso.columna) == QLatin1String("FechaMala"))
        Ejecutar(QStringLiteral("update CCorriente set Fecha = '2024-01-02 mañana' where IdCCorriente = ?"), {roto});
    else
        Ejecutar(
            QStringLiteral("update CCorriente set %1 = null where IdCCorriente = ?").arg(QLatin1String(caso.columna)),
            {roto});
    // What the list held before is replaced anyway: the query itself ran.
    lista.AddItem(QStringLiteral("viejo"));

    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);

    EsperarMensaje(QString::fromUtf8(caso.mensaje));
    ASSERT_EQ(lista.Count(), caso.filasEsperadas);
    if (caso.filasEsperadas > 0) {
        EXPECT_EQ(lista.ItemText(1), Corta(2024, 1, 1));
        EXPECT_EQ(lista.SubItem(1, C::ColDebe), QStringLiteral("1"));
    }
    if (caso.filasEsperadas > 1) {
        // The date is written first, which creates the row, so it is still there when reading a
        // later field fails.
        EXPECT_EQ(lista.ItemText(2), Corta(2024, 1, 2)) << "the row being filled stays as far as it got";
    }
    EsperarSinCierre();
}

INSTANTIATE_TEST_SUITE_P(
    Columnas, ValorIlegible,
    ::testing::Values(CasoNulo{"Fecha", "Uso no válido de Null", 0}, CasoNulo{"FechaMala", "No coinciden los tipos", 1},
                      CasoNulo{"Concepto", "Uso no válido de Null", 2},
                      CasoNulo{"Comprobante", "Uso no válido de Null", 2}, CasoNulo{"Debe", "Uso no válido de Null", 2},
                      CasoNulo{"Haber", "Uso no válido de Null", 2}, CasoNulo{"Saldo", "Uso no válido de Null", 2}),
    [](const ::testing::TestParamInfo<CasoNulo> &caso) { return std::string(caso.param.columna); });

TEST_F(CCorrienteTest, ANullAmountInARangeStopsItTooAndTheNextQueryCanOpen)
{
    Simple(QStringLiteral("2024-01-01"), 1);
    Movimiento(cliente, QStringLiteral("2024-01-02"), QVariant(), 0, 0);
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(2024, 1, 1), QDate(2024, 1, 31), lista);
    EsperarMensaje(kNulo);
    // The first movement and the started row of the second, whose debit is null; no totals follow.
    EXPECT_EQ(lista.Count(), 2);
    EsperarSinCierre();
    // Checked here as well as in TearDown because the next call opens the same result set and
    // needs it closed.
    EXPECT_EQ(Registros().State(), adStateClosed);
    // The shared result set is free again.
    EXPECT_TRUE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("Acme")));
}

// ---- the client drop-down list

TEST_F(CCorrienteTest, TheClientListHoldsTheSalespersonsClientsByNameWithTheirKeys)
{
    // Lower case and added before "Beta", so the expected order needs sorting by name and not by
    // insertion.
    const int zeta = AgregarCliente(QStringLiteral("zeta"), vendedor);
    const int beta = AgregarCliente(QStringLiteral("Beta's \"SA\""), vendedor);
    const int otroVendedor = AgregarVendedor(QStringLiteral("Otro"));
    AgregarCliente(QStringLiteral("Ajeno"), otroVendedor);
    DropDown combo;
    // An old entry that the call must remove; left in place, it would make the count 4.
    combo.AddItem(QStringLiteral("viejo"));

    DatosCuentaCorriente().CargarClienteEnCombo(vendedor, combo);

    ASSERT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(combo.List(0), QStringLiteral("Acme"));
    EXPECT_EQ(combo.List(1), QStringLiteral("Beta's \"SA\""));
    EXPECT_EQ(combo.List(2), QStringLiteral("zeta"));
    // Each entry carries its client's key, so a choice in the list leads to the client without
    // another look-up by name.
    EXPECT_EQ(combo.ItemData(0), cliente);
    EXPECT_EQ(combo.ItemData(1), beta);
    EXPECT_EQ(combo.ItemData(2), zeta);
    // Filling the list selects nothing.
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());

    // A salesperson without clients gives an empty list, not the one from the call before.
    DatosCuentaCorriente().CargarClienteEnCombo(12345, combo);
    EXPECT_EQ(combo.ListCount(), 0);
}

TEST_F(CCorrienteTest, TheClientListIsEmptiedBeforeAFailingQuery)
{
    DropDown combo;
    combo.AddItem(QStringLiteral("viejo"));
    Ejecutar(QStringLiteral("drop table Cliente"));
    DatosCuentaCorriente().CargarClienteEnCombo(vendedor, combo);
    EsperarMensajeDeLaBase();
    // The drop-down is emptied even though the query fails, which differs from the ledger list,
    // where a failed query leaves the old rows.
    EXPECT_EQ(combo.ListCount(), 0);
}

TEST_F(CCorrienteTest, TheClientListStopsAtANamelessClientKeepingTheEntriesBefore)
{
    AgregarCliente(QVariant(), vendedor); // a null name sorts first
    DropDown combo;
    DatosCuentaCorriente().CargarClienteEnCombo(vendedor, combo);
    EsperarMensaje(kNulo);
    // The nameless client comes first, so the filling stops before "Acme" is added.
    EXPECT_EQ(combo.ListCount(), 0);

    m_mensajes.Limpiar();
    // The new name sorts last, which makes this client the third entry after "Acme" and "Beta".
    Ejecutar(QStringLiteral("update Cliente set Nombre = 'Zorro' where Nombre is null"));
    AgregarCliente(QStringLiteral("Beta"), vendedor);
    Ejecutar(QStringLiteral("update Cliente set IdVendedor = ? where Nombre = 'Zorro'"), {vendedor});
    // The key cannot be read for the third entry.
    Ejecutar(QStringLiteral("create table Cliente2 as select * from Cliente"));
    Ejecutar(QStringLiteral("drop table Cliente"));
    // Declared without a primary key, so that IdCliente can be set to null below.
    Ejecutar(QStringLiteral("create table Cliente (IdCliente integer, IdVendedor integer, Nombre text)"));
    Ejecutar(QStringLiteral("insert into Cliente select IdCliente, IdVendedor, Nombre from Cliente2"));
    Ejecutar(QStringLiteral("update Cliente set IdCliente = null where Nombre = 'Zorro'"));
    // "Acme" and "Beta" are added, then the null key of "Zorro" stops the filling. The key is read
    // before the entry is added, so no entry without a key is left behind.
    DatosCuentaCorriente().CargarClienteEnCombo(vendedor, combo);
    EsperarMensaje(kNulo);
    ASSERT_EQ(combo.ListCount(), 2) << "a row whose key cannot be read adds no entry";
    EXPECT_EQ(combo.List(0), QStringLiteral("Acme"));
    EXPECT_EQ(combo.List(1), QStringLiteral("Beta"));
    EXPECT_EQ(combo.ItemData(1), Valor(QStringLiteral("select IdCliente from Cliente where Nombre='Beta'")).toInt());
}

// ---- the client name test

TEST_F(CCorrienteTest, AClientIsFoundOnlyByItsWholeName)
{
    AgregarCliente(QStringLiteral("O'Hara \"Hnos\""), vendedor);
    EXPECT_TRUE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("Acme")));
    EXPECT_TRUE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("ACME"))) << "names compare regardless of case";
    EXPECT_TRUE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("O'Hara \"Hnos\"")));
    EXPECT_FALSE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("Acm")));
    // The percent sign is an ordinary character here, not a wildcard, and a trailing blank makes a
    // different name.
    EXPECT_FALSE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("Acm%")));
    EXPECT_FALSE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("Acme ")));
    EXPECT_FALSE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("")));
    // The quotes belong to the name searched for and do not change the statement, so no client
    // matches.
    EXPECT_FALSE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("' or '1'='1")));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, AFailedNameTestIsFalseWithTheMessage)
{
    Ejecutar(QStringLiteral("drop table Cliente"));
    // False can mean "not found" or "could not look"; the message is what tells them apart.
    EXPECT_FALSE(DatosCuentaCorriente().ExisteCliente(QStringLiteral("Acme")));
    EsperarMensajeDeLaBase();
}

// ---- writes

TEST_F(CCorrienteTest, SavingStoresTheMovementWithAnIsoDateAndUnpaidCommission)
{
    // The texts contain quotes and a semicolon and must be stored letter by letter, as the checks
    // below confirm.
    ASSERT_TRUE(DatosCuentaCorriente().GuardarCC(cliente, QDate(2024, 7, 9), QStringLiteral("Factura 'B'"),
                                                 QStringLiteral("\"N\" 1; drop table Cliente"), 1220.5, 0.25, 1220.25,
                                                 QStringLiteral("150,1")));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    ASSERT_EQ(Contar(QStringLiteral("CCorriente")), 1);
    // The table holds a single row, so the statement needs no condition; arg puts in the column to
    // read.
    const QString sql = QStringLiteral("select %1 from CCorriente");
    EXPECT_EQ(Valor(sql.arg(QLatin1String("IdCliente"))).toInt(), cliente);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Fecha"))).toString(), QStringLiteral("2024-07-09"));
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Concepto"))).toString(), QStringLiteral("Factura 'B'"));
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Comprobante"))).toString(), QStringLiteral("\"N\" 1; drop table Cliente"));
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Debe"))).toDouble(), 1220.5);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Haber"))).toDouble(), 0.25);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Saldo"))).toDouble(), 1220.25);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Comision"))).toString(), QStringLiteral("150,1"));
    // GuardarCC takes no paid mark, so a new movement starts as unpaid.
    EXPECT_EQ(Valor(sql.arg(QLatin1String("PagoComision"))).toInt(), 0);

    // What is saved is what is listed, in the same shape.
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.ItemText(1), Corta(2024, 7, 9));
    EXPECT_EQ(lista.SubItem(1, C::ColComision), QStringLiteral("150,1"));
    EXPECT_FALSE(lista.Checked(1));
}

TEST_F(CCorrienteTest, AnEmptyCommissionIsStoredAsTheEmptyText)
{
    // Null QStrings must reach the table as empty texts. A stored null in Concepto or Comprobante
    // would later stop the listing of this client.
    ASSERT_TRUE(DatosCuentaCorriente().GuardarCC(cliente, QDate(2024, 7, 9), QString(), QString(), 0, 0, 0, QString()));
    // In SQL a null is not equal to '', so a count of 1 proves that none of the three columns is
    // null.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where Comision = '' and Concepto = '' "
                                   "and Comprobante = ''"))
                  .toInt(),
              1);
}

TEST_F(CCorrienteTest, AMovementWithoutAValidDateIsStoredWithoutOne)
{
    ASSERT_TRUE(DatosCuentaCorriente().GuardarCC(cliente, QDate(), QStringLiteral("a"), QStringLiteral("b"), 1, 0, 1,
                                                 QString()));
    // An invalid date becomes null in the table, not an empty text.
    EXPECT_TRUE(Valor(QStringLiteral("select Fecha from CCorriente")).isNull());
    // Two invalid dates match nothing, not even the row without a date, so that row's null is not
    // read and no message appears.
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(cliente, QDate(), QDate(), lista);
    ASSERT_EQ(lista.Count(), 2) << "a range without dates finds nothing";
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, ChangingAMovementKeepsItsClientAndPaidMark)
{
    // The paid mark starts at 1, so a change that reset it to unpaid would be noticed.
    const int id = Movimiento(cliente, QStringLiteral("2024-01-01"), 1, 2, -1, QStringLiteral("5"), 1);
    const int otro = Movimiento(cliente, QStringLiteral("2024-01-02"), 9, 9, 0, QStringLiteral("9"), 0);
    // Neither the client nor the paid mark is an argument, so both must come out of the update as
    // they were.
    ASSERT_TRUE(DatosCuentaCorriente().ModificarCC(id, QDate(2025, 12, 31), QStringLiteral("Nota de crédito"),
                                                   QStringLiteral("NC-'3'"), 10, 20.5, -10.5, QString()));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    const QString sql = QStringLiteral("select %1 from CCorriente where IdCCorriente = ?");
    EXPECT_EQ(Valor(sql.arg(QLatin1String("IdCliente")), {id}).toInt(), cliente);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("PagoComision")), {id}).toInt(), 1);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Fecha")), {id}).toString(), QStringLiteral("2025-12-31"));
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Concepto")), {id}).toString(), QStringLiteral("Nota de crédito"));
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Comprobante")), {id}).toString(), QStringLiteral("NC-'3'"));
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Debe")), {id}).toDouble(), 10);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Haber")), {id}).toDouble(), 20.5);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Saldo")), {id}).toDouble(), -10.5);
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Comision")), {id}).toString(), QString(QLatin1String("")));
    EXPECT_EQ(Valor(sql.arg(QLatin1String("Debe")), {otro}).toDouble(), 9) << "only the one row changes";

    // An unknown key (a movement another copy deleted) changes nothing and is a failure the user is told.
    m_mensajes.Limpiar();
    // The update matches no row. That is no error for the database, so the false result and the
    // message have to come from noticing that nothing changed.
    EXPECT_FALSE(DatosCuentaCorriente().ModificarCC(9999, QDate(2020, 1, 1), QStringLiteral("x"), QStringLiteral("x"),
                                                    0, 0, 0, QStringLiteral("x")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where Concepto = 'x'")).toInt(), 0);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El movimiento ya no existe: otro usuario lo borró.")});
}

TEST_F(CCorrienteTest, ThePaidMarkIsSetAndClearedAndTheListingFollowsIt)
{
    const int id = Movimiento(cliente, QStringLiteral("2024-01-01"), 100, 0, 100, QStringLiteral("15"), 0);
    // Equal to the first movement apart from date and key, so an update that matched on amounts or
    // commission would change it too.
    const int vecino = Movimiento(cliente, QStringLiteral("2024-01-02"), 100, 0, 100, QStringLiteral("15"), 0);
    const QString sql = QStringLiteral("select PagoComision from CCorriente where IdCCorriente = ?");

    EXPECT_TRUE(DatosCuentaCorriente().ActualizarComision(id, 1));
    EXPECT_EQ(Valor(sql, {id}).toInt(), 1);
    EXPECT_EQ(Valor(sql, {vecino}).toInt(), 0);
    // The mark is read back through the listing as well, where it ticks the box because the
    // commission "15" is not empty.
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    EXPECT_TRUE(lista.Checked(1));
    EXPECT_FALSE(lista.Checked(2));

    EXPECT_TRUE(DatosCuentaCorriente().ActualizarComision(id, 0));
    EXPECT_EQ(Valor(sql, {id}).toInt(), 0);
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    EXPECT_FALSE(lista.Checked(1));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(CCorrienteTest, DeletingRemovesOneMovementAndAnUnknownKeyIsAFailureTold)
{
    const int a = Simple(QStringLiteral("2024-01-01"), 1);
    const int b = Simple(QStringLiteral("2024-01-02"), 2);
    EXPECT_TRUE(DatosCuentaCorriente().BorrarCC(a));
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 1);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    const QString yaNoExiste = QStringLiteral("El movimiento ya no existe: otro usuario lo borró.");
    // Deleting the same key again finds no row and is reported as Conflicto, the outcome for a
    // movement that has gone in the meantime.
    EXPECT_EQ(DatosCuentaCorriente().BorrarCC(a).Cual(), Escritura::Conflicto);
    EXPECT_FALSE(DatosCuentaCorriente().BorrarCC(0));
    EXPECT_EQ(DatosCuentaCorriente().ActualizarComision(a, 1).Cual(), Escritura::Conflicto);
    // One message for each of the three failed calls, two deletions and one change of mark, with
    // the same text.
    EXPECT_EQ(m_mensajes.Textos(), QStringList(3, yaNoExiste));
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select IdCCorriente from CCorriente")).toInt(), b);
}

TEST_F(CCorrienteTest, WritersThatFailShowTheDescriptionAndGiveFalse)
{
    const int id = Movimiento(cliente, QStringLiteral("2024-01-01"), 1, 0, 1, QStringLiteral("1"), 1);
    // Renamed, not dropped: the writers no longer find their table, but the row can still be read
    // under the new name at the end.
    Ejecutar(QStringLiteral("alter table CCorriente rename to Guardada"));
    EXPECT_FALSE(DatosCuentaCorriente().GuardarCC(cliente, QDate(2024, 1, 1), QStringLiteral("a"), QStringLiteral("b"),
                                                  1, 0, 1, QString()));
    EXPECT_FALSE(DatosCuentaCorriente().ModificarCC(id, QDate(2024, 1, 1), QStringLiteral("a"), QStringLiteral("b"), 1,
                                                    0, 1, QString()));
    EXPECT_FALSE(DatosCuentaCorriente().BorrarCC(id));
    EXPECT_FALSE(DatosCuentaCorriente().ActualizarComision(id, 0));
    // One message per writer, and each call gives false without stopping the next.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 4);
    for (const MensajeMostrado &m : m_mensajes.Mensajes()) {
        EXPECT_FALSE(m.texto.isEmpty());
        EXPECT_EQ(m.icono, Icono::Informacion);
    }
    EXPECT_EQ(Valor(QStringLiteral("select PagoComision from Guardada")).toInt(), 1) << "the mark stays";
}

// ---- the copy for printing

TEST_F(CCorrienteTest, TheListIsCopiedRowByRowClosingRowsIncluded)
{
    // A row left from an earlier copy; it must go before the new rows arrive, or the count would
    // be 4.
    Ejecutar(QStringLiteral("insert into tmpCCorriente (Nombre) values ('anterior')"));
    Movimiento(cliente, QStringLiteral("2024-01-01"), 1.5, 0, 1.5, QStringLiteral("x"), 1, QStringLiteral("O'Neil"));
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 3);

    EXPECT_TRUE(DatosCuentaCorriente().GuardarListaParaImprimir(QStringLiteral("Acme 'SA'"), lista));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    ASSERT_EQ(Contar(QStringLiteral("tmpCCorriente")), 3);
    // Uses a query of its own on the connection, apart from the shared result set that Registros()
    // gives.
    QSqlQuery q(Conexion().Database());
    // In SQLite rowid grows as rows are added here, so this order shows whether the list was
    // copied from top to bottom.
    ASSERT_TRUE(q.exec(QStringLiteral("select Nombre, Fecha, Concepto, Comprobante, Debe, Haber, Saldo "
                                      "from tmpCCorriente order by rowid")));
    QList<QStringList> filas;
    while (q.next()) {
        QStringList fila;
        for (int c = 0; c < 7; ++c)
            fila.append(q.value(c).toString());
        filas.append(fila);
    }
    // The client's name is repeated in each copied row, closing rows included.
    const QString n = QStringLiteral("Acme 'SA'");
    ASSERT_EQ(filas.size(), 3);
    // The copy holds the cell texts as shown, "1,5" and not 1.5. The commission and the two keys
    // are not among the columns read.
    EXPECT_EQ(filas.at(0), (QStringList{n, Corta(2024, 1, 1), QStringLiteral("O'Neil"), QStringLiteral("A-1"),
                                        QStringLiteral("1,5"), QStringLiteral("0"), QStringLiteral("1,5")}));
    EXPECT_EQ(filas.at(1),
              (QStringList{n, Guiones(26), Guiones(35), Guiones(32), Guiones(15), Guiones(15), Guiones(18)}));
    EXPECT_EQ(filas.at(2), (QStringList{n, QStringLiteral("Totales:"), QString(), QString(), QStringLiteral("1,5"),
                                        QStringLiteral("0"), QStringLiteral("1,5")}));
}

TEST_F(CCorrienteTest, ACopyThatFailsKeepsTheRowsCopiedBefore)
{
    for (int d = 1; d <= 3; ++d)
        Simple(QStringLiteral("2024-01-0%1").arg(d), d);
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(cliente, lista);
    ASSERT_EQ(lista.Count(), 5);
    // Refuses an insert once two rows are there. The list has five rows, so the third one fails.
    Ejecutar(QStringLiteral("create trigger Lleno before insert on tmpCCorriente "
                            "when (select count(*) from tmpCCorriente) >= 2 begin select raise(abort, 'lleno'); end"));
    EXPECT_FALSE(DatosCuentaCorriente().GuardarListaParaImprimir(QStringLiteral("Acme"), lista));
    EsperarMensajeDeLaBase();
    EXPECT_TRUE(m_mensajes.Mensajes().at(0).texto.contains(QStringLiteral("lleno")));
    // The two rows copied before the failure stay; the copy is not undone as a whole.
    EXPECT_EQ(Contar(QStringLiteral("tmpCCorriente")), 2);

    m_mensajes.Limpiar();
    Ejecutar(QStringLiteral("drop table tmpCCorriente"));
    EXPECT_FALSE(DatosCuentaCorriente().GuardarListaParaImprimir(QStringLiteral("Acme"), lista));
    EsperarMensajeDeLaBase();
}

TEST_F(CCorrienteTest, AnEmptyListEmptiesTheCopy)
{
    Ejecutar(QStringLiteral("insert into tmpCCorriente (Nombre) values ('anterior')"));
    // The list has columns but no rows. The copy succeeds, removes the old row and adds none, not
    // even closing rows.
    EXPECT_TRUE(DatosCuentaCorriente().GuardarListaParaImprimir(QStringLiteral("Acme"), lista));
    EXPECT_EQ(Contar(QStringLiteral("tmpCCorriente")), 0);
}

TEST_F(CCorrienteTest, TheSharedInstanceIsOne)
{
    // Compares addresses, so two equal but separate objects would fail.
    EXPECT_EQ(&DatosCuentaCorriente(), &DatosCuentaCorriente());
}

// ---- the commission

struct CasoCalculo
{
    const char *porcentaje; // written with ","
    const char *saldo;      // written with ","
    // True takes the tax out first: 1220 / 1.22 = 1000, and 15 percent of that is 150. The base is
    // then rounded to a whole number: 100 / 1.22 = 81.97 becomes 82 and gives 12.3, while 3.05 /
    // 1.22 = 2.5 goes to the even 2 and gives 0.3. With false the balance is used as it is.
    bool sinIva;
    const char *resultado; // CalcularComision in the general number format, with ","
    // Ties go to the even digit here too: 12.25 gives 12,2, 12.75 gives 12,8 and 0.15 gives 0,2.
    const char *casilla;   // rounded to one decimal, as the commission box shows it
};

// The rate is the percentage over 100; the tax divisor is 1.22 and the base a whole number, ties to even.
const CasoCalculo kCalculos[] = {
    {"15", "1220", true, "150", "150"},     {"15", "1220", false, "183", "183"},
    {"15", "100", true, "12,3", "12,3"},    {"15", "-1220", true, "150", "150"},
    {"15", "3,05", true, "0,3", "0,3"},     {"15", "1,83", true, "0,3", "0,3"},
    {"5", "1000", false, "50", "50"},       {"2,5", "1000", false, "25", "25"},
    {"100", "1000", false, "1000", "1000"}, {"12,5", "1001", false, "125,125", "125,1"},
    {"25", "49", false, "12,25", "12,2"},   {"25", "51", false, "12,75", "12,8"},
    {"15", "1", false, "0,15", "0,2"},      {"0", "1000", true, "0", "0"},
    {"0", "1000", false, "0", "0"},         {"15", "0", false, "0", "0"},
    {"-15", "1000", false, "150", "150"},   {"15", "-1000", false, "150", "150"},
    {"150", "10", false, "15", "15"},
};

// Fixture for the commission, which needs no tables. The parameter is the decimal separator, so
// each test runs once with a comma and once with a point.
class CalculoComision : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override
    {
        // Taken before setDefault below, as TearDown needs the earlier default.
        m_localeAnterior = QLocale();
        separador = GetParam();
        QLocale::setDefault(separador == QLatin1String(",") ? QLocale(QLocale::Spanish, QLocale::Argentina)
                                                            : QLocale(QLocale::English, QLocale::UnitedStates));
        // The lambda captures this local copy and so does not depend on the fixture object.
        const QString s = separador;
        EstablecerLectorSeparadorMonetario([s] { return s; });
    }
    void TearDown() override
    {
        EstablecerLectorSeparadorMonetario({});
        QLocale::setDefault(m_localeAnterior);
    }
    // Turns a number written with a comma into the separator under test: "12,5" stays as it is or
    // becomes "12.5".
    QString Local(const char *texto) const { return QString::fromUtf8(texto).replace(QLatin1Char(','), separador); }

    QString separador;
    QLocale m_localeAnterior;
    // Records the messages shown during a test; this fixture does not inherit from BaseDePrueba
    // and brings its own recorder.
    RegistroMensajes m_mensajes;
};

TEST_P(CalculoComision, TheTableOfCases)
{
    for (const CasoCalculo &c : kCalculos) {
        const QString porcentaje = Local(c.porcentaje);
        const QString saldo = Local(c.saldo);
        // Signs do not matter in the table: -15 percent of 1000 and 15 percent of -1000 both give
        // 150.
        const double r = DatosCuentaCorriente().CalcularComision(porcentaje, saldo, c.sinIva);
        const auto etiqueta =
            QString(porcentaje + QLatin1Char(' ') + saldo + QLatin1String(c.sinIva ? " iva" : "")).toStdString();
        EXPECT_EQ(FormatoGeneral(r), Local(c.resultado)) << etiqueta;
        // Follows the path to the commission box: the result becomes text, is read back as a
        // number and rounded to one decimal. 125.125 passes through "125,125" and ends as "125,1".
        EXPECT_EQ(FormatoGeneral(Redondear(ConvertirNumero(FormatoGeneral(r)), 1)), Local(c.casilla)) << etiqueta;
    }
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty()) << m_mensajes.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(CalculoComision, ThePercentageAndTheBalanceMayComeWithTheOtherSeparator)
{
    // The percentage is brought to the user's separator; only the text it is given matters.
    const QString otro = separador == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    const double r = DatosCuentaCorriente().CalcularComision(QStringLiteral("12") + otro + QStringLiteral("5"),
                                                             QStringLiteral("1000"), false);
    // 12.5 percent of 1000. If the other separator were skipped as a grouping mark, the rate would
    // be 125 percent and the result 1250.
    EXPECT_DOUBLE_EQ(r, 125);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_P(CalculoComision, OnlyOneLeadingMinusIsDropped)
{
    // Removing one minus from "--5" leaves -5, and 15 percent of that is -0.75; an absolute value
    // would give 0.75.
    EXPECT_DOUBLE_EQ(DatosCuentaCorriente().CalcularComision(Local("15"), Local("--5"), false), -0.75);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_P(CalculoComision, TheResultIsUnrounded)
{
    const double r = DatosCuentaCorriente().CalcularComision(Local("12,5"), Local("0,01"), false);
    // 12.5 percent of 0.01. Rounding to cents, or to the whole base used when the tax is taken
    // out, would give 0.
    EXPECT_DOUBLE_EQ(r, 0.00125);
}

TEST_P(CalculoComision, ATextThatIsNoNumberGivesZeroWithTheMessage)
{
    // Pairs of percentage and balance. An empty text is not taken as 0, and a minus after the
    // number is not a sign.
    const char *casos[][2] = {{"15", "abc"}, {"15", ""}, {"15", "5-"}, {"abc", "100"}, {"", "100"}};
    for (const auto &c : casos) {
        // Each case must give one message of its own, so the record is cleared at the start of
        // each round.
        m_mensajes.Limpiar();
        EXPECT_EQ(DatosCuentaCorriente().CalcularComision(Local(c[0]), Local(c[1]), true), 0) << c[0] << " " << c[1];
        ASSERT_EQ(m_mensajes.Mensajes().size(), 1) << c[0] << " " << c[1];
        EXPECT_EQ(m_mensajes.Mensajes().at(0).texto, QStringLiteral("No coinciden los tipos"));
        EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
    }
}

TEST_P(CalculoComision, ASeparatorThatCannotBeReadGivesZeroWithItsDescription)
{
    // The return type is written out because a lambda that just throws would be deduced as void
    // and would not fit a reader that returns a QString.
    EstablecerLectorSeparadorMonetario([]() -> QString { throw AppError(QStringLiteral("sin configuración")); });
    // The exception does not reach the caller; it becomes the result 0 and a message with the
    // exception's own text.
    EXPECT_EQ(DatosCuentaCorriente().CalcularComision(Local("15"), Local("1220"), false), 0);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().at(0).texto, QStringLiteral("sin configuración"));
}

TEST_P(CalculoComision, TheArgumentsAreLeftAsTheyWere)
{
    // Plain variables, not temporaries, so that a change made through a reference would be visible
    // afterwards. The values need both steps, a point to convert when the comma is in use and a
    // minus to drop.
    QString porcentaje = QStringLiteral("12.5");
    QString saldo = QStringLiteral("-1220");
    DatosCuentaCorriente().CalcularComision(porcentaje, saldo, true);
    EXPECT_EQ(porcentaje, QStringLiteral("12.5"));
    EXPECT_EQ(saldo, QStringLiteral("-1220"));
}

INSTANTIATE_TEST_SUITE_P(Separadores, CalculoComision, ::testing::Values(QStringLiteral(","), QStringLiteral(".")),
                         [](const ::testing::TestParamInfo<QString> &caso) {
                             // A comma or a point is not allowed in a test name, so words stand
                             // for them.
                             return std::string(caso.param == QLatin1String(",") ? "Coma" : "Punto");
                         });

} // namespace
