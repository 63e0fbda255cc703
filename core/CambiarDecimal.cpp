#include "CambiarDecimal.h"

#include "AppError.h"
#include "Numeros.h"
#include "Reemplazable.h"

namespace {
Reemplazable<std::function<QString()>> &Lector()
{
    static Reemplazable<std::function<QString()>> lector;
    return lector;
}

// The separator the amounts are read and shown with (see SeparadorDecimal), not LC_MONETARY's.
QString SeparadorDelUsuario()
{
    const QString separador = SeparadorDecimal();
    if (separador.isEmpty())
        throw AppError(QStringLiteral("No se pudo leer la configuración regional del usuario."), -2147024894,
                       QStringLiteral("WshShell.RegRead"));
    return separador;
}
} // namespace

std::function<QString()> EstablecerLectorSeparadorMonetario(std::function<QString()> lector)
{
    return Lector().Establecer(std::move(lector));
}

QString ShellRegistro::RegRead(const QString &ruta)
{
    if (ruta.compare(QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\International\\sMonDecimalSep"),
                     Qt::CaseInsensitive)
        != 0)
        throw AppError(QStringLiteral("No se puede abrir la clave del Registro \"%1\" para leerla.").arg(ruta),
                       -2147024894, QStringLiteral("WshShell.RegRead"));
    return Lector().Actual() ? Lector().Actual()() : SeparadorDelUsuario();
}

ShellRegistro &Registro()
{
    static ShellRegistro registro;
    return registro;
}

QString CambiarDecimal(const QString &Principal, const QString &Leer, QString &Valor)
{
    const QString separador = Registro().RegRead(Principal + QStringLiteral("\\Control Panel\\International\\") + Leer);
    if (Valor.contains(separador))
        return Valor;
    if (separador == QLatin1String(","))
        Valor.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (separador == QLatin1String("."))
        Valor.replace(QLatin1Char(','), QLatin1Char('.'));
    return Valor;
}
