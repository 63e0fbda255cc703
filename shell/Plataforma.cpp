#include "Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <memory>
#include <pwd.h>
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
    // In the user's home folder as the password database gives it: only the user writes
    // there, and every copy of the user finds it whatever the environment says.
    const passwd *usuario = ::getpwuid(::getuid());
    if (!usuario || !usuario->pw_dir || !*usuario->pw_dir)
        return QString();
    return QFile::decodeName(usuario->pw_dir) + QStringLiteral("/.cuentacorriente.lock");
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
