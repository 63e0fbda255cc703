#include "Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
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

bool OtraCopiaEnEjecucion()
{
    // One lock per user; a lock left by a copy that died is taken over.
    static std::unique_ptr<QLockFile> cerrojo;
    if (cerrojo && cerrojo->isLocked())
        return false;
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty()
                                ? QDir::tempPath()
                                : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString nombre = QStringLiteral("cuentacorriente-%1.lock").arg(static_cast<qulonglong>(::getuid()));
    cerrojo = std::make_unique<QLockFile>(carpeta + QLatin1Char('/') + nombre);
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
