/*
 * Supplies the decimal separator of the user's monetary locale and rewrites typed numbers to match
 * it. CambiarDecimal builds a registry-style path and hands it to the shared ShellRegistro, whose
 * RegRead accepts one path and then asks the replaceable reader or, without one, the C library's
 * locale. Failures travel as AppError through CambiarDecimal to its caller, with Valor still
 * untouched.
 */
#include "CambiarDecimal.h"

#include "AppError.h"

#include <QLocale>
#include <clocale>

namespace {
std::function<QString()> &Lector()
{
    static std::function<QString()> lector;
    return lector;
}

// The name of the user's monetary locale, as the C library looks for it.
QString NombreMonetarioDelEntorno()
{
    // An empty variable counts as unset, so the search moves on in the C library's order of
    // precedence.
    for (const char *variable : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const QByteArray valor = qgetenv(variable);
        if (!valor.isEmpty())
            return QString::fromLocal8Bit(valor);
    }
    return QString();
}

QString SeparadorMonetarioDelEntorno()
{
    const char *anterior = std::setlocale(LC_MONETARY, nullptr);
    // Copied because the next setlocale call may overwrite the returned text, and this name is
    // needed to restore the locale.
    const std::string guardado = anterior ? anterior : "C";
    if (!std::setlocale(LC_MONETARY, "")) {
        // A locale the machine has not generated: Qt's own data for it still knows its separator.
        const QString nombre = NombreMonetarioDelEntorno();
        const QLocale regional(nombre);
        if (nombre.isEmpty() || regional.language() == QLocale::C)
            throw AppError(QStringLiteral("No se pudo leer la configuración regional del usuario."), -2147024894,
                           QStringLiteral("WshShell.RegRead"));
        return regional.decimalPoint();
    }
    const char *separador = std::localeconv()->mon_decimal_point;
    // The text belongs to the C library, so it is copied before the locale is put back.
    QString resultado = QString::fromLocal8Bit(separador ? separador : "");
    std::setlocale(LC_MONETARY, guardado.c_str());
    // The POSIX locale defines no monetary separator; the numeric one stands in.
    if (resultado.isEmpty())
        resultado = QLocale().decimalPoint();
    return resultado;
}
} // namespace

std::function<QString()> EstablecerLectorSeparadorMonetario(std::function<QString()> lector)
{
    auto anterior = std::move(Lector());
    Lector() = std::move(lector);
    return anterior;
}

QString ShellRegistro::RegRead(const QString &ruta)
{
    if (ruta.compare(QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\International\\sMonDecimalSep"),
                     Qt::CaseInsensitive)
        != 0)
        throw AppError(QStringLiteral("No se puede abrir la clave del Registro \"%1\" para leerla.").arg(ruta),
                       -2147024894, QStringLiteral("WshShell.RegRead"));
    return Lector() ? Lector()() : SeparadorMonetarioDelEntorno();
}

ShellRegistro &Registro()
{
    static ShellRegistro registro;
    return registro;
}

QString CambiarDecimal(const QString &Principal, const QString &Leer, QString &Valor)
{
    const QString separador = Registro().RegRead(Principal + QStringLiteral("\\Control Panel\\International\\") + Leer);
    // With separator ",", "1.5" becomes "1,5", while "1.234,5" already holds a comma and keeps its
    // point.
    if (Valor.contains(separador))
        return Valor;
    if (separador == QLatin1String(","))
        Valor.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (separador == QLatin1String("."))
        Valor.replace(QLatin1Char(','), QLatin1Char('.'));
    return Valor;
}
