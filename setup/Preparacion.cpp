/*
 * Prepares a folder for the program by building the SQLite database from the embedded schema and
 * writing Conf.ini with two encrypted entries. PrepararCarpeta runs both steps, and each leaves a
 * result that already exists untouched, so a prepared folder can be passed again. A false return
 * means there was nothing to do, while refusals and failures are thrown as AppError.
 */
#include "Preparacion.h"

#include "AppError.h"
#include "DataProtection.h"
#include "Database.h"
#include "IniFile.h"
#include "ModConexion.h"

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
    // This Qt macro cannot be used inside a namespace, which is why the function stands outside
    // Preparacion.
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
    // Comment lines go before the split, so a semicolon inside one does not cut a statement. The
    // split knows nothing of SQL: the schema must not have semicolons within a literal or a
    // trigger body.
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        const QString recortada = linea.trimmed();
        if (!recortada.startsWith(QLatin1String("--")))
            sinComentarios += linea + QLatin1Char('\n');
    }
    for (const QString &instruccion : sinComentarios.split(QLatin1Char(';')))
        if (!instruccion.trimmed().isEmpty())
            limpias.append(instruccion.trimmed());
    // The indexes come last because their tables must exist by then.
    for (const char *indice : kIndicesAgregados)
        limpias.append(QString::fromLatin1(indice));
    return limpias;
}
// Whether the file is the program's database, looked at without writing to it.
bool EsArchivoDeLaBase(const QString &archivo)
{
    const QString nombre = QUuid::createUuid().toString();
    bool es = false;
    {
        // The inner block destroys the handle before removeDatabase, which needs the connection to
        // be out of use. The random name avoids replacing a connection already open.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(archivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        es = db.open() && EsBaseDelPrograma(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return es;
}
} // namespace

bool CrearBaseDeDatos(const QString &archivo)
{
    const QFileInfo existente(archivo);
    // An empty file holds nothing to lose: the schema goes into it.
    const bool vacio = existente.isFile() && existente.size() == 0;
    // exists follows links and is false for a broken one, so links are tested separately.
    if ((existente.exists() || existente.isSymLink()) && !vacio) {
        if (existente.isFile() && EsArchivoDeLaBase(archivo))
            return false;
        throw AppError(QStringLiteral("\"%1\" no está vacío y no es la base de datos del programa: no se modificó. "
                                      "Muévalo o cámbiele el nombre para crear una base nueva.")
                           .arg(archivo));
    }
    QDir().mkpath(existente.absolutePath());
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
            // All statements share one transaction, so a failed one undoes those before it.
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
            // Releases the statement before the connection is closed.
            consulta = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nombre);
    if (!hecho) {
        // Only a file that this call created is removed; one that was there empty stays.
        if (!vacio)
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
    // EncryptData works in place, so it is given copies.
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
    // If this throws, Conf.ini is not written.
    CrearBaseDeDatos(carpeta + QLatin1Char('/') + kNombreBase);
    CrearConfIni(carpeta, fraseClave);
}

} // namespace Preparacion
