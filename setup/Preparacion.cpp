#include "Preparacion.h"

#include "AppError.h"
#include "DataProtection.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

// Resources of a static library are registered by hand.
static void CargarRecursos()
{
    Q_INIT_RESOURCE(setup);
}

namespace Preparacion {

namespace {
QStringList Instrucciones()
{
    CargarRecursos();
    QFile archivo(QStringLiteral(":/setup/schema.sql"));
    if (!archivo.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("No se encuentra el esquema de la base de datos."));
    QString texto = QString::fromUtf8(archivo.readAll());
    QStringList limpias;
    QString sinComentarios;
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        const QString recortada = linea.trimmed();
        if (!recortada.startsWith(QLatin1String("--")))
            sinComentarios += linea + QLatin1Char('\n');
    }
    for (const QString &instruccion : sinComentarios.split(QLatin1Char(';')))
        if (!instruccion.trimmed().isEmpty())
            limpias.append(instruccion.trimmed());
    return limpias;
}
} // namespace

bool CrearBaseDeDatos(const QString &archivo)
{
    if (QFileInfo::exists(archivo))
        return false;
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    const QString nombre = QUuid::createUuid().toString();
    bool hecho = false;
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(archivo);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery consulta(db);
            db.transaction();
            hecho = true;
            for (const QString &instruccion : Instrucciones()) {
                if (!consulta.exec(instruccion)) {
                    error = consulta.lastError().text();
                    hecho = false;
                    break;
                }
            }
            hecho ? db.commit() : db.rollback();
            consulta = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nombre);
    if (!hecho) {
        QFile::remove(archivo);
        throw AppError(QStringLiteral("No se pudo crear la base de datos \"%1\": %2").arg(archivo, error));
    }
    return true;
}

bool CrearConfIni(const QString &carpeta, const QString &fraseClave, const QString &nombreBase)
{
    const QString archivo = carpeta + QStringLiteral("/Conf.ini");
    if (QFileInfo::exists(archivo))
        return false;
    DataProtection cifrador;
    QString primera = kPrimeraParte;
    QString nombre = nombreBase;
    cifrador.EncryptData(primera, fraseClave);
    cifrador.EncryptData(nombre, fraseClave);
    if (!WriteProfileString(QStringLiteral("DataBaseConnString"), QStringLiteral("connString"), primera, archivo)
        || !WriteProfileString(QStringLiteral("DataBaseName"), QStringLiteral("Name"), nombre, archivo))
        throw AppError(QStringLiteral("No se pudo escribir \"%1\".").arg(archivo));
    return true;
}

void PrepararCarpeta(const QString &carpeta, const QString &fraseClave)
{
    QDir().mkpath(carpeta);
    CrearBaseDeDatos(carpeta + QLatin1Char('/') + kNombreBase);
    CrearConfIni(carpeta, fraseClave);
}

} // namespace Preparacion
