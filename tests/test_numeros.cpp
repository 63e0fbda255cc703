/*
 * Checks how amounts, dates and keys are rounded, written as text and read back under different
 * regional settings. Typed text takes the program's own path: CambiarDecimal brings it to the
 * user's separator, EsNumero tests it and ConvertirNumero reads it. The default QLocale and the
 * installed separator reader are state of the whole process, so tests that change them put the
 * previous ones back. The SeparadorDelUsuario tests change neither and must hold under whatever
 * settings the process starts with.
 */
#include "AppError.h"
#include "CambiarDecimal.h"
#include "ClsCCorriente.h"
#include "Numeros.h"
#include "TestSupport.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// Sets the user's locale for one test and puts the previous one back.
class ConLocale
{
public:
    // The member is initialised before the body runs, so QLocale() still yields the previous
    // default. Objects of this class must end in the reverse order of their creation, which nested
    // blocks ensure.
    explicit ConLocale(const QLocale &locale) : m_anterior(QLocale()) { QLocale::setDefault(locale); }
    ~ConLocale() { QLocale::setDefault(m_anterior); }

private:
    QLocale m_anterior;
};

const QLocale kComa(QLocale::Spanish, QLocale::Argentina);
const QLocale kPunto(QLocale::English, QLocale::UnitedStates);

// One row for the rounding tests: the value, the decimals to keep and the result expected.
struct CasoRedondeo
{
    double valor;
    int decimales;
    double esperado;
};

// Rounding keeps its own fixed form: a comma locale in the C library changes nothing.
TEST(Redondear, DoesNotFollowTheCLibrarysLocale)
{
    // The name is copied into a QByteArray because a later setlocale call may overwrite the string
    // that the returned pointer refers to.
    const QByteArray anterior = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means the locale is not installed and nothing was changed. The test then fails
    // at once, as it would otherwise pass without having tried a comma.
    if (!std::setlocale(LC_NUMERIC, "es_AR.UTF-8"))
        GTEST_FAIL() << "es_AR.UTF-8 no está generado en esta máquina";
    // 1220 / 1.22 is 1000, and 15 % of that is 150. A conversion through text that expected a
    // point could lose the decimals under this locale.
    const double comision = Redondear(1220.0 / 1.22 * 15 / 100, 2);
    const double saldo = Redondear(715.282, 2);
    // The locale is put back before the checks, so a failed one cannot leave the comma behind for
    // later tests.
    std::setlocale(LC_NUMERIC, anterior.constData());
    EXPECT_DOUBLE_EQ(comision, 150);
    EXPECT_DOUBLE_EQ(saldo, 715.28);
}

TEST(Redondear, MidwayGoesToEvenOnTheDecimalForm)
{
    // Ties are judged on the decimal digits, not on the binary value. 2.675 is stored slightly
    // below the tie, yet it rounds to 2.68 because 7 is odd; 1.005 goes to 1.00 because 0 is even.
    // 1.0051 is past the tie and goes up to 1.01, and 99.995 carries over to 100.
    const CasoRedondeo casos[] = {
        {0.125, 2, 0.12},  {0.375, 2, 0.38},     {0.15, 1, 0.2},      {0.25, 1, 0.2},     {0.35, 1, 0.4},
        {2.5, 0, 2},       {3.5, 0, 4},          {-0.125, 2, -0.12},  {-2.675, 2, -2.68}, {1.005, 2, 1.0},
        {1.0051, 2, 1.01}, {123.456, 2, 123.46}, {0.1 + 0.2, 2, 0.3}, {99.995, 2, 100},   {0.0049, 2, 0},
        {0, 2, 0},         {1e20, 2, 1e20},      {12.34, 5, 12.34},   {0.05, 1, 0},       {0.45, 1, 0.4},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(Redondear(c.valor, c.decimales), c.esperado) << c.valor << " to " << c.decimales;
}

TEST(FormatoGeneral, RoundedFormIsTheGeneralFormatOfTheRoundedValue)
{
    // The values include ties, negative zero, sums with a binary remainder and sizes around 1e15,
    // where the general format changes to an exponent.
    const double valores[] = {0,       -0.0,     1,        -1,          0.1,         0.2 + 0.1,  1220,
                              1220.5,  1220.55,  1220.555, 1220.545,    -12.345,     0.005,      0.015,
                              0.00001, 100000,   1e14,     123456789012.34, 1e15,    1e16,       9.99e15,
                              12.3e20, -7.125,   2.675,    0.994999999, 99999999999999.9, 3.14159265358979};
    for (const auto &locale : {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale(QLocale::English)}) {
        // A default-constructed QLocale copies the current default, so this holds the setting to
        // be restored after the inner loops.
        const QLocale anterior;
        QLocale::setDefault(locale);
        // The one-step function must give the very text of the two steps, rounding and then
        // formatting. For 1220.545 and 2 decimals both have to show 1220.54, with the separator of
        // the locale.
        for (const double valor : valores)
            for (const int decimales : {0, 2, 4})
                EXPECT_EQ(FormatoGeneralRedondeado(valor, decimales), FormatoGeneral(Redondear(valor, decimales)))
                    << valor << " " << decimales;
        QLocale::setDefault(anterior);
    }
}

TEST(FormatoGeneral, UsesTheUsersSeparatorWithoutTrailingZeros)
{
    struct Caso
    {
        double valor;
        const char *coma;
        const char *punto;
    };
    // Thousands are not grouped, negative zero loses its sign, and the remainder of 0.1 + 0.2 does
    // not show. From 1e15 on the text has an exponent, which is the same in both locales as it
    // holds no separator.
    const Caso casos[] = {
        {1234.5, "1234,5", "1234.5"},
        {150, "150", "150"},
        {-0.25, "-0,25", "-0.25"},
        {2.50, "2,5", "2.5"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {1e15, "1E+15", "1E+15"},
        {0.1 + 0.2, "0,3", "0.3"},
        {1234567.891, "1234567,891", "1234567.891"},
    };
    for (const auto &c : casos) {
        {
            // The inner block ends the comma locale before the point locale is set, so the two
            // restorations do not cross.
            ConLocale coma(kComa);
            EXPECT_EQ(FormatoGeneral(c.valor), QString::fromUtf8(c.coma));
        }
        {
            ConLocale punto(kPunto);
            EXPECT_EQ(FormatoGeneral(c.valor), QString::fromUtf8(c.punto));
        }
    }
}

TEST(NumeroTecleado, FollowsTheUsersLocale)
{
    {
        ConLocale coma(kComa);
        EXPECT_TRUE(EsNumero(QStringLiteral("12,5")));
        EXPECT_DOUBLE_EQ(ConvertirNumero(QStringLiteral("12,5")), 12.5);
        // Spaces around the number are accepted, whereas a text of nothing but spaces is refused
        // further down.
        EXPECT_DOUBLE_EQ(ConvertirNumero(QStringLiteral(" -3 ")), -3);
        EXPECT_FALSE(EsNumero(QStringLiteral("abc")));
        EXPECT_FALSE(EsNumero(QString()));
        EXPECT_FALSE(EsNumero(QStringLiteral("1,2,3")));
    }
    {
        ConLocale punto(kPunto);
        EXPECT_TRUE(EsNumero(QStringLiteral("12.5")));
        EXPECT_DOUBLE_EQ(ConvertirNumero(QStringLiteral("12.5")), 12.5);
        EXPECT_FALSE(EsNumero(QStringLiteral("   ")));
        // Trailing characters make the whole text invalid: an AppError is raised instead of
        // returning the 12 that could be read.
        EXPECT_THROW(ConvertirNumero(QStringLiteral("12x")), AppError);
    }
}

// The toolkit's reader takes these for numbers; no amount can be one of them.
TEST(NumeroTecleado, RefusesNotANumberAndInfinity)
{
    const char *const textos[] = {"nan", "NaN", "inf", "-inf", "+inf", "INF", "infinito", "-infinito", " nan "};
    for (const QLocale &locale : {kComa, kPunto}) {
        ConLocale usuario(locale);
        for (const char *texto : textos) {
            SCOPED_TRACE(locale.name().toStdString() + " \"" + texto + "\"");
            EXPECT_FALSE(EsNumero(QString::fromLatin1(texto)));
            // Both functions are checked, because a caller may convert without having asked
            // EsNumero first.
            EXPECT_THROW(ConvertirNumero(QString::fromLatin1(texto)), AppError);
        }
    }
}

TEST(FechaCorta, IsTheLocalesShortDateWithTheWholeYearAndReadsBack)
{
    for (const QLocale &locale : {kComa, kPunto, QLocale::c()}) {
        ConLocale usar(locale);
        const QDate fecha(1987, 3, 9);
        const QString texto = FechaCorta(fecha);
        // With a two-digit year, 1987 would read back as an ambiguous 87.
        EXPECT_TRUE(texto.contains(QStringLiteral("1987"))) << texto.toStdString();
        EXPECT_EQ(LeerFechaCorta(texto), fecha) << texto.toStdString();
        // A time after the date is tolerated and left out of the result.
        EXPECT_EQ(LeerFechaCorta(texto + QStringLiteral(" 10:30:00")), fecha);
        // Text that is no date gives an invalid QDate rather than an exception, so callers have to
        // test isValid().
        EXPECT_FALSE(LeerFechaCorta(QStringLiteral("Totales:")).isValid());
        EXPECT_FALSE(LeerFechaCorta(QString()).isValid());
    }
    ConLocale coma(kComa);
    EXPECT_EQ(FechaCorta(QDate(2026, 3, 9)), QStringLiteral("9/3/2026"));
}

// The writer of many dates gives the texts the locale itself writes, for short formats of every kind:
// numbers, padded or not, month names, other digits, quoted words.
TEST(FechaCorta, TheWriterOfManyDatesWritesWhatTheLocaleWrites)
{
    const QLocale locales[] = {QLocale::system(),
                               kComa,
                               kPunto,
                               QLocale::c(),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Japanese, QLocale::Japan),
                               QLocale(QLocale::Hungarian, QLocale::Hungary),
                               QLocale(QLocale::Korean, QLocale::SouthKorea),
                               QLocale(QLocale::Bulgarian, QLocale::Bulgaria),
                               QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::Persian, QLocale::Iran)};
    // Years below 1000 try the padding of the year, 29 February a leap day, and the null date what
    // is written when there is no date at all.
    const QDate fechas[] = {QDate(1000, 1, 1),  QDate(1900, 3, 1),  QDate(1987, 12, 9),
                            QDate(2024, 2, 29), QDate(2005, 10, 5), QDate(9999, 12, 31),
                            QDate(999, 12, 31), QDate(1, 1, 1),     QDate()};
    for (const QLocale &locale : locales) {
        ConLocale usar(locale);
        // The writer is made after the locale is set and then serves all the dates, so anything it
        // keeps from one call to the next is tried as well.
        const EscritorDeFechaCorta escribir;
        for (const QDate &fecha : fechas)
            EXPECT_EQ(escribir(fecha), QLocale().toString(fecha, FormatoFechaCorta()))
                << locale.name().toStdString() << " " << FormatoFechaCorta().toStdString() << " "
                << fecha.toString(Qt::ISODate).toStdString();
    }
}

class CambiarDecimalTest : public ::testing::Test
{
protected:
    void Separador(const QString &s)
    {
        // The lambda holds its own copy of s, as it is called after this function has returned.
        // The call hands back the reader it replaces; a second Separador without a TearDown in
        // between would overwrite that one and lose it.
        m_anterior = EstablecerLectorSeparadorMonetario([s] { return s; });
    }
    void TearDown() override { EstablecerLectorSeparadorMonetario(m_anterior); }
    std::function<QString()> m_anterior;
};

TEST_F(CambiarDecimalTest, ExchangesPointAndCommaTowardsTheSeparator)
{
    struct Caso
    {
        const char *separador;
        const char *texto;
        const char *resultado;
    };
    // The exchange happens only if the text lacks the separator. With a comma, "1.234.5" becomes
    // "1,234,5", but "1.234,5" already has one and stays. Separators other than a point or a comma
    // change nothing, and the text need not be a number: "a.b c" becomes "a,b c".
    const Caso casos[] = {
        {",", "12.5", "12,5"}, {",", "1.234.5", "1,234,5"}, {",", "1.234,5", "1.234,5"},
        {",", "125", "125"},   {".", "12,5", "12.5"},       {".", "1,234.5", "1,234.5"},
        {" ", "12.5", "12.5"}, {"::", "12,5", "12,5"},      {",", "", ""},
        {".", "", ""},         {",", "a.b c", "a,b c"},
    };
    for (const auto &c : casos) {
        Separador(QString::fromUtf8(c.separador));
        QString valor = QString::fromUtf8(c.texto);
        const QString resultado =
            CambiarDecimal(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("sMonDecimalSep"), valor);
        EXPECT_EQ(resultado, QString::fromUtf8(c.resultado)) << c.separador << " " << c.texto;
        EXPECT_EQ(valor, resultado) << "the variable passed holds the result";
        // Called by hand to restore the first reader before the next case installs its own. The
        // framework's call at the end just sets the same reader again.
        TearDown();
    }
}

TEST_F(CambiarDecimalTest, AFailedReadLeavesTheTextAndRaises)
{
    m_anterior = EstablecerLectorSeparadorMonetario(
        []() -> QString { throw AppError(QStringLiteral("sin configuración regional")); });
    QString valor = QStringLiteral("12.5");
    EXPECT_THROW(CambiarDecimal(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("sMonDecimalSep"), valor),
                 AppError);
    // The separator is read before the text is touched, so a failure leaves the caller's variable
    // whole.
    EXPECT_EQ(valor, QStringLiteral("12.5"));
    // An unknown value name is no separator either.
    EXPECT_THROW(CambiarDecimal(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("sOtro"), valor), AppError);
}

// The tests below take the user's settings as the program does: from the environment the
// test runs under (tests/CMakeLists.txt runs them under mixed settings too), with no stand-in.
const QString kRaiz = QStringLiteral("HKEY_CURRENT_USER");
const QString kValor = QStringLiteral("sMonDecimalSep");

TEST(SeparadorDelUsuario, TypedAmountsAreBroughtToReadWithAndShownWithOneSeparator)
{
    RegistroMensajes mensajes;
    const QString s = SeparadorDecimal();
    // The cases below rely on one of these two, since CambiarDecimal leaves the text alone for any
    // other separator.
    ASSERT_TRUE(s == QLatin1String(",") || s == QLatin1String(".")) << s.toStdString();
    QString siete = QStringLiteral("7");
    EXPECT_EQ(CambiarDecimal(kRaiz, kValor, siete), QStringLiteral("7"));
    struct Caso
    {
        const char *tecleado;
        double valor;
    };
    // Either way of typing must give the same value. A lone point counts as the decimal one even
    // before three digits: under a comma locale "12.500" becomes "12,500", which is 12.5 and not
    // twelve thousand five hundred.
    const Caso casos[] = {{"0.005", 0.005}, {"0,005", 0.005}, {"12.5", 12.5}, {"12,5", 12.5},
                          {"12.500", 12.5}, {"-3.25", -3.25}, {"1220", 1220}, {"7", 7}};
    for (const Caso &c : casos) {
        QString valor = QString::fromUtf8(c.tecleado);
        CambiarDecimal(kRaiz, kValor, valor);
        // Stops here on a refused text, because ConvertirNumero would throw on it.
        ASSERT_TRUE(EsNumero(valor)) << c.tecleado << " became " << valor.toStdString();
        EXPECT_DOUBLE_EQ(ConvertirNumero(valor), c.valor) << c.tecleado << " became " << valor.toStdString();
    }
    // What is shown reads back as it was.
    EXPECT_EQ(FormatoGeneral(1234.5), QStringLiteral("1234") + s + QStringLiteral("5"));
    EXPECT_EQ(FormatoGeneralRedondeado(0.25, 2), QStringLiteral("0") + s + QStringLiteral("25"));
    // 1e15 is shown as 1E+15, so the reader has to take the exponent form too.
    for (const double valor : {0.005, 1234.5, -12.25, 1e15})
        EXPECT_DOUBLE_EQ(ConvertirNumero(FormatoGeneral(valor)), valor);
    // The commission net of VAT brings its rate text to the separator as well.
    EXPECT_DOUBLE_EQ(DatosCuentaCorriente().CalcularComision(QStringLiteral("15"), FormatoGeneral(1220), true), 150);
    // With true, as above, the VAT is taken off first: 1220 / 1.22 = 1000, of which 15 % is 150.
    // With false the amount counts as it is, and 1.5 % of 1000 is 15.
    EXPECT_DOUBLE_EQ(DatosCuentaCorriente().CalcularComision(QStringLiteral("1.5"), FormatoGeneral(1000), false), 15);
    EXPECT_EQ(mensajes.Textos(), QStringList());
}

TEST(SeparadorDelUsuario, ThousandsGroupedAsTheLocaleWritesThemAreRead)
{
    const QString g = QLocale().groupSeparator();
    const QString d = SeparadorDecimal();
    // Builds the text from a pattern so that the cases fit any locale: where the point groups and
    // the comma is decimal, "1G220D50" becomes "1.220,50".
    const auto texto = [&](const char *forma) {
        return QString::fromUtf8(forma).replace(QLatin1Char('G'), g).replace(QLatin1Char('D'), d);
    };
    struct Caso
    {
        const char *forma; // G: the group separator, D: the decimal one
        double valor;
    };
    const Caso leidos[] = {
        {"1G220D50", 1220.5}, {"12G220D50", 12220.5}, {"1G234G567", 1234567},          {"-1G220D5", -1220.5},
        {"1G220", 1220},      {"999D5", 999.5},       {"123G456G789D25", 123456789.25}};
    for (const Caso &c : leidos) {
        // These texts go to the reader directly. CambiarDecimal would take the point of a lone
        // "1.220" for a decimal one under a comma locale and make it 1.22.
        const QString t = texto(c.forma);
        ASSERT_TRUE(EsNumero(t)) << t.toStdString();
        EXPECT_DOUBLE_EQ(ConvertirNumero(t), c.valor) << t.toStdString();
    }
    // As typed: the text holds the decimal separator, so the helper leaves it for the reader.
    QString tecleado = texto("1G220D50");
    CambiarDecimal(kRaiz, kValor, tecleado);
    EXPECT_DOUBLE_EQ(ConvertirNumero(tecleado), 1220.5);
    // Groups after the first need exactly three digits, so "12G34D5" and "1G2345" fail. A group
    // separator may not lead, end, be doubled or come after the decimal one.
    for (const char *mal : {"12G34D5", "1G2345", "G123", "1G22G333", "1GG220", "1G220G", "1D220G500"})
        EXPECT_FALSE(EsNumero(texto(mal))) << texto(mal).toStdString();
}

} // namespace

namespace {

TEST(ConvertirClave, TakesTheDigitsAKeyCellHoldsAndRefusesTheRest)
{
    EXPECT_EQ(ConvertirClave(QStringLiteral("42")), 42);
    EXPECT_EQ(ConvertirClave(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(ConvertirClave(QStringLiteral("2147483647")), 2147483647);
    // A key has to fit a signed 32-bit integer: 2147483647 is the last one taken, and the next
    // raises an error instead of wrapping round. "1.5" is refused, not cut to 1, and an empty cell
    // is no key either.
    for (const char *malo : {"", "-----", "Totales:", "1.5", "2147483648", "12a"})
        EXPECT_THROW(ConvertirClave(QString::fromLatin1(malo)), AppError) << malo;
}

} // namespace

// ---- values far below the last decimal kept ----------------------------------------

namespace {

// A value whose first digit lies beyond the decimals kept rounds to 0, whichever its sign;
// the user then sees 0, not a leftover of the value nor a minus sign.
TEST(Redondear, AValueFarBelowTheLastDecimalKeptIsZero)
{
    // The last entries mark the border: 0.006 is past the tie and gives 0.01, 0.005 is a tie that
    // goes to the even 0, and 0.015 is one that goes to the even 0.02.
    const CasoRedondeo casos[] = {
        {0.0004, 2, 0},   {-0.0004, 2, 0},    {0.004, 2, 0},      {-0.004, 2, 0}, {0.0006, 2, 0},
        {0.00049, 3, 0},  {1e-20, 2, 0},      {-1e-300, 1, 0},    {0.04, 0, 0},   {0.0004, 0, 0},
        {0.006, 2, 0.01}, {-0.006, 2, -0.01}, {0.0006, 3, 0.001}, {0.005, 2, 0},  {0.015, 2, 0.02},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QByteArray(TextoFijo(c.valor, 3) + " to " + QByteArray::number(c.decimales)).constData());
        const double redondeado = Redondear(c.valor, c.decimales);
        EXPECT_DOUBLE_EQ(redondeado, c.esperado);
        // EXPECT_DOUBLE_EQ takes negative zero for zero, so the sign could slip past it. The
        // displayed text is checked as well.
        if (c.esperado == 0) {
            ConLocale coma(kComa);
            EXPECT_EQ(FormatoGeneral(redondeado).toStdString(), "0");
        }
    }
}

} // namespace
