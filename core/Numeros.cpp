#include "Numeros.h"

#include "AppError.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

// One source for the three steps: QLocale, whose numbers follow LC_ALL, LC_NUMERIC and LANG.
// LC_MONETARY may name another locale; a separator taken from it would make the amounts typed
// unreadable, or read a thousand times larger, under the locale that reads and shows them.
QString SeparadorDecimal()
{
    return QLocale().decimalPoint();
}

QByteArray TextoFijo(double valor, int decimales)
{
    char buffer[64];
    const auto fin = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, decimales);
    return QByteArray(buffer, static_cast<qsizetype>(fin.ptr - buffer));
}

double LeerFijo(const QByteArray &texto)
{
    double valor = 0;
    std::from_chars(texto.constData(), texto.constData() + texto.size(), valor);
    return valor;
}

double Redondear(double valor, int decimales)
{
    if (!std::isfinite(valor) || valor == 0.0)
        return valor;
    // The 15 significant digits and the exponent of the value's decimal form.
    const QByteArray forma = TextoFijo(std::fabs(valor), 14);
    QByteArray digitos;
    int e = 0;
    for (; e < forma.size() && forma.at(e) != 'e'; ++e)
        if (forma.at(e) >= '0' && forma.at(e) <= '9')
            digitos.append(forma.at(e));
    const int exponente = forma.mid(e + 1).toInt();

    // Digits that stand before the decimal point plus the decimals kept.
    const int conservar = exponente + 1 + decimales;
    if (conservar >= digitos.size())
        return valor;
    if (conservar < 0)
        return 0.0;

    const char siguiente = digitos.at(conservar);
    bool restoDistintoDeCero = false;
    for (int i = conservar + 1; i < digitos.size(); ++i)
        restoDistintoDeCero = restoDistintoDeCero || digitos.at(i) != '0';
    const int ultimo = conservar > 0 ? digitos.at(conservar - 1) - '0' : 0;
    const bool subir = siguiente > '5' || (siguiente == '5' && (restoDistintoDeCero || ultimo % 2 == 1));

    QByteArray resultado = digitos.left(conservar);
    int escala = exponente + 1; // value = 0.<resultado> * 10^escala
    if (subir) {
        int i = resultado.size() - 1;
        while (i >= 0 && resultado.at(i) == '9') {
            resultado[i] = '0';
            --i;
        }
        if (i >= 0) {
            resultado[i] = static_cast<char>(resultado.at(i) + 1);
        } else {
            resultado.prepend('1');
            ++escala;
        }
    }
    if (resultado.isEmpty())
        return 0.0;
    const double absoluto = LeerFijo("0." + resultado + "e" + QByteArray::number(escala));
    return valor < 0 ? -absoluto : absoluto;
}

QString FormatoGeneral(double valor)
{
    if (valor == 0.0)
        return QStringLiteral("0");
    QString texto = QString::number(valor, 'g', 15);
    const int e = texto.indexOf(QLatin1Char('e'));
    if (e >= 0)
        texto = texto.left(e) + QLatin1Char('E') + texto.mid(e + 1);
    texto.replace(QLatin1Char('.'), SeparadorDecimal());
    return texto;
}

QString FormatoGeneralRedondeado(double valor, int decimales)
{
    return FormatoGeneralRedondeado(valor, decimales, SeparadorDecimal());
}

QString FormatoGeneralRedondeado(double valor, int decimales, const QString &separador)
{
    // The shortest fixed form that reads back as the value: when it has at most that many
    // decimals and 15 digits, rounding keeps the value and the general format writes that form.
    char buffer[32];
    const auto [fin, error] = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
    if (error == std::errc() && valor != 0.0) {
        const QLatin1StringView forma(buffer, fin - buffer);
        const qsizetype punto = forma.indexOf(QLatin1Char('.'));
        const qsizetype enteros = (punto < 0 ? forma.size() : punto) - (valor < 0 ? 1 : 0);
        const qsizetype fraccion = punto < 0 ? 0 : forma.size() - punto - 1;
        const bool sinCero = !(enteros == 1 && forma.at(valor < 0 ? 1 : 0) == QLatin1Char('0'));
        // At most 15 digits keeps the general format out of its exponent form, and so does a value
        // under 1 that has at most 4 decimals.
        if (fraccion <= decimales && (sinCero ? enteros : 0) + fraccion <= 15 && (sinCero || fraccion <= 4)) {
            QString texto(forma);
            if (punto >= 0)
                texto.replace(punto, 1, separador);
            return texto;
        }
    }
    return FormatoGeneral(Redondear(valor, decimales));
}

namespace {
// The text without its group separators when they stand every three digits of the whole part,
// from the first digit on; otherwise the empty text.
QString SinGruposDeMiles(const QString &texto, const QLocale &locale)
{
    const QString grupo = locale.groupSeparator();
    const qsizetype decimal = texto.indexOf(locale.decimalPoint());
    const QString entero = decimal < 0 ? texto : texto.left(decimal);
    if (grupo.isEmpty() || !entero.contains(grupo))
        return QString();
    qsizetype inicio = 0;
    while (inicio < entero.size() && !entero.at(inicio).isDigit())
        ++inicio;
    const QStringList partes = entero.mid(inicio).split(grupo);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString &parte = partes.at(i);
        const bool largoBien = i == 0 ? parte.size() >= 1 && parte.size() <= 3 : parte.size() == 3;
        if (!largoBien || std::any_of(parte.begin(), parte.end(), [](QChar c) { return !c.isDigit(); }))
            return QString();
    }
    return entero.left(inicio) + partes.join(QString()) + (decimal < 0 ? QString() : texto.mid(decimal));
}

bool Convertir(const QString &texto, double *valor)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return false;
    const QLocale locale;
    bool ok = false;
    double resultado = locale.toDouble(limpio, &ok);
    // Some locales (Spanish of Spain) leave four-digit numbers ungrouped and refuse "1.220,50";
    // the user groups every number over 999 alike.
    if (!ok) {
        const QString sinGrupos = SinGruposDeMiles(limpio, locale);
        if (!sinGrupos.isEmpty())
            resultado = locale.toDouble(sinGrupos, &ok);
    }
    if (!ok || !std::isfinite(resultado))
        return false;
    if (valor)
        *valor = resultado;
    return true;
}
} // namespace

bool EsNumero(const QString &texto)
{
    return Convertir(texto, nullptr);
}

double ConvertirNumero(const QString &texto)
{
    double valor = 0;
    if (!Convertir(texto, &valor))
        throw AppError(QStringLiteral("No coinciden los tipos"), 13);
    return valor;
}

qint32 ConvertirClave(const QString &texto)
{
    bool ok = false;
    const qint32 clave = texto.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(QStringLiteral("No coinciden los tipos"), 13);
    return clave;
}

QString FormatoFechaCorta()
{
    QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    if (!formato.contains(QLatin1String("yyyy")))
        formato.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return formato;
}

QString FechaCorta(const QDate &fecha)
{
    return EscritorDeFechaCorta()(fecha);
}

// The locale's general date writer costs more than the rest of a listing's row; the usual short
// formats (numbers of day, month and year, the month's name, between signs) are written here alike.
EscritorDeFechaCorta::EscritorDeFechaCorta() : m_formato(FormatoFechaCorta())
{
    m_directo = m_locale.zeroDigit() == QLatin1String("0");
    for (qsizetype i = 0; m_directo && i < m_formato.size();) {
        const QChar signo = m_formato.at(i);
        qsizetype fin = i;
        while (fin < m_formato.size() && m_formato.at(fin) == signo)
            ++fin;
        const int largo = static_cast<int>(fin - i);
        if (signo == QLatin1Char('d'))
            m_directo = largo <= 2;
        else if (signo == QLatin1Char('M'))
            m_directo = largo <= 4;
        else if (signo == QLatin1Char('y'))
            m_directo = largo == 2 || largo == 4;
        else
            m_directo = !signo.isLetter() && signo != QLatin1Char('\'') && !signo.isDigit();
        m_tramos.append({signo, largo});
        i = fin;
    }
}

const QString &EscritorDeFechaCorta::NombreDelMes(int mes, int largo) const
{
    QString &nombre = m_meses[largo == 4 ? 1 : 0][mes - 1];
    if (nombre.isNull())
        nombre = m_locale.monthName(mes, largo == 4 ? QLocale::LongFormat : QLocale::ShortFormat);
    return nombre;
}

QString EscritorDeFechaCorta::operator()(const QDate &fecha) const
{
    int anio = 0;
    int mes = 0;
    int dia = 0;
    fecha.getDate(&anio, &mes, &dia);
    if (!m_directo || anio < 1000 || anio > 9999)
        return m_locale.toString(fecha, m_formato);
    QString texto;
    texto.reserve(m_formato.size() + 8);
    const auto numero = [&texto](int valor, int cifras) {
        char buffer[4];
        int usadas = 0;
        for (; valor > 0 || usadas < cifras; valor /= 10)
            buffer[usadas++] = static_cast<char>('0' + valor % 10);
        while (usadas > 0)
            texto += QLatin1Char(buffer[--usadas]);
    };
    for (const Tramo &tramo : m_tramos) {
        if (tramo.signo == QLatin1Char('d'))
            numero(dia, tramo.largo);
        else if (tramo.signo == QLatin1Char('M') && tramo.largo <= 2)
            numero(mes, tramo.largo);
        else if (tramo.signo == QLatin1Char('M'))
            texto += NombreDelMes(mes, tramo.largo);
        else if (tramo.signo == QLatin1Char('y'))
            numero(tramo.largo == 2 ? anio % 100 : anio, tramo.largo);
        else
            for (int i = 0; i < tramo.largo; ++i)
                texto += tramo.signo;
    }
    return texto;
}

QDate LeerFechaCorta(const QString &texto)
{
    const QString formato = FormatoFechaCorta();
    QString resto = texto.trimmed();
    // A time of day may follow the date: drop words from the end until a date is left.
    while (!resto.isEmpty()) {
        const QDate fecha = QLocale().toDate(resto, formato);
        if (fecha.isValid())
            return fecha;
        const int espacio = resto.lastIndexOf(QLatin1Char(' '));
        if (espacio < 0)
            break;
        resto = resto.left(espacio).trimmed();
    }
    return QDate();
}
