#include "Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <memory>
#include <unistd.h>

namespace {
QString &CarpetaFijada()
{
    static QString carpeta;
    return carpeta;
}

std::function<void(int)> &Terminador()
{
    static std::function<void(int)> terminador;
    return terminador;
}
} // namespace

QString CarpetaPrograma()
{
    if (!CarpetaFijada().isEmpty())
        return CarpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void EstablecerCarpetaPrograma(const QString &carpeta)
{
    QString limpia = QDir::cleanPath(carpeta);
    while (limpia.size() > 1 && limpia.endsWith(QLatin1Char('/')))
        limpia.chop(1);
    CarpetaFijada() = limpia;
}

static QString &RutaCerrojoFijada()
{
    static QString ruta;
    return ruta;
}

QString RutaCerrojoDeCopia()
{
    if (!RutaCerrojoFijada().isEmpty())
        return RutaCerrojoFijada();
    // Per user: the user's id is part of the name in the shared temporary folder.
    return QDir::tempPath() + QStringLiteral("/cuentacorriente-%1.lock").arg(static_cast<qulonglong>(::getuid()));
}

void EstablecerRutaCerrojoDeCopia(const QString &ruta)
{
    RutaCerrojoFijada() = ruta;
}

bool OtraCopiaEnEjecucion()
{
    // A lock left by a copy that died is taken over.
    static std::unique_ptr<QLockFile> cerrojo;
    if (cerrojo && cerrojo->isLocked())
        return false;
    cerrojo = std::make_unique<QLockFile>(RutaCerrojoDeCopia());
    cerrojo->setStaleLockTime(0);
    return !cerrojo->tryLock(0);
}

void TerminarProceso(int codigo)
{
    if (Terminador()) {
        Terminador()(codigo);
        return;
    }
    ::_exit(codigo);
}

std::function<void(int)> EstablecerTerminador(std::function<void(int)> terminador)
{
    auto anterior = std::move(Terminador());
    Terminador() = std::move(terminador);
    return anterior;
}
