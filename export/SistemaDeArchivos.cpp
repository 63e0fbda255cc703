/*
 * Tests for folders and creates them one at a time through Qt, announcing each call first so that
 * an interceptor that throws stops it before the disk is looked at.
 */
#include "SistemaDeArchivos.h"

#include "AppError.h"
#include "Interceptor.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString Nativa(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}
} // namespace

bool FileSystemObject::FolderExists(const QString &carpeta) const
{
    AnunciarMiembro(QStringLiteral("FolderExists"));
    return QFileInfo(QDir::cleanPath(carpeta)).isDir();
}

void FileSystemObject::CreateFolder(const QString &carpeta) const
{
    AnunciarMiembro(QStringLiteral("CreateFolder"));
    // Without its closing separator, so that a file of that name is seen.
    const QString limpia = QDir::cleanPath(carpeta);
    const QFileInfo destino(limpia);
    // isSymLink also catches a link whose target is gone, for which exists() is false.
    if (destino.exists() || destino.isSymLink())
        throw AppError(QStringLiteral("El archivo ya existe: %1").arg(Nativa(limpia)), 58);
    // mkdir makes one level only, so a parent that is not a folder gets its own error.
    const QString padre = destino.absolutePath();
    if (!QFileInfo(padre).isDir())
        throw AppError(QStringLiteral("No se ha encontrado la ruta de acceso: %1").arg(Nativa(padre)), 76);
    if (!QDir().mkdir(limpia))
        throw AppError(QStringLiteral("Permiso denegado: no se pudo crear la carpeta %1").arg(Nativa(carpeta)), 70);
}
