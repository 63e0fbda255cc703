#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// Two kinds of number conversion, never the C library's locale-following ones (printf,
// strtod, std::to_string...), which Qt points at the user's locale at start-up:
// - what the user types or sees goes through QLocale (EsNumero, ConvertirNumero,
//   FormatoGeneral);
// - what the program keeps for itself uses a fixed form, "." and no grouping
//   (TextoFijo/LeerFijo here, QString::number and QVariant conversions elsewhere).

// The user's decimal separator: the one a typed amount is brought to (CambiarDecimal), read
// with (EsNumero, ConvertirNumero) and shown with (FormatoGeneral).
QString SeparadorDecimal();

// Scientific form with the given digits after the point ("1.22000000000000e+03").
QByteArray TextoFijo(double valor, int decimales);
// Reads a fixed-form number; 0 when it is none.
double LeerFijo(const QByteArray &texto);

// Rounds to n decimals; a value exactly midway, judged on its decimal form of at most
// 15 significant digits, goes to the even neighbour (0.125 -> 0.12, 0.375 -> 0.38).
double Redondear(double valor, int decimales);

// General number format: at most 15 significant digits, the user's decimal separator,
// no thousands separator, no trailing zeros.
QString FormatoGeneral(double valor);
// FormatoGeneral(Redondear(valor, decimales)), without the decimal round trip for a value
// that already has no more decimals than those: what long listings show for each amount.
QString FormatoGeneralRedondeado(double valor, int decimales);
// The same with SeparadorDecimal() read once by the caller, for the many amounts of a listing.
QString FormatoGeneralRedondeado(double valor, int decimales, const QString &separador);

// A number typed as text, under the user's locale. Thousands grouped in threes with the
// locale's group separator count also where the locale itself does not group four digits
// ("1.220,50" under es_ES as under es_AR).
bool EsNumero(const QString &texto);
// Converts a text that EsNumero accepts; throws AppError ("No coinciden los tipos") otherwise.
double ConvertirNumero(const QString &texto);

// A record key as a list cell holds it (decimal digits); throws AppError ("No coinciden
// los tipos") for anything else.
qint32 ConvertirClave(const QString &texto);

// The user's short date format, always with the four-digit year so that a date shown
// can be read back without guessing its century.
QString FormatoFechaCorta();
QString FechaCorta(const QDate &fecha);
// FechaCorta with the format read once, for the many dates of a listing.
class EscritorDeFechaCorta
{
public:
    EscritorDeFechaCorta();
    QString operator()(const QDate &fecha) const;

private:
    // A run of one sign of the format: a day, month or year number, or text as it stands.
    struct Tramo
    {
        QChar signo;
        int largo;
    };
    QLocale m_locale;
    QString m_formato;
    QList<Tramo> m_tramos;
    bool m_directo = true;          // the format holds only numbers and month names: written here, not by QLocale
    mutable QString m_meses[2][12]; // short and long names asked of the locale so far
    const QString &NombreDelMes(int mes, int largo) const;
};
// Reads a date written by FechaCorta, perhaps followed by a time of day; invalid when it is none.
QDate LeerFechaCorta(const QString &texto);
