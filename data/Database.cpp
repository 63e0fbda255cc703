/*
 * Opens the program's SQLite file from a connection string, runs statements on it and hands their
 * rows out as typed fields, turning engine and driver errors into AppError. A Recordset takes a
 * prepared statement from its Connection, walks forward through the rows and gives the statement
 * back on Close, so that the next query with the same text skips the preparation. The count of
 * openings ties each statement to the opening it was prepared in. Command prepares its own
 * statement on each run. A Connection must outlive the Close of the recordsets opened on it.
 */
#include "Database.h"

#include "AppError.h"
#include "Cotejos.h"
#include "ErroresDelMotor.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>

#include <limits>

namespace {

const QString DataSourceKey = QStringLiteral("Data Source");

// Where the value of the "Data Source" entry begins, or -1. The file's path is the end
// of the connection string: the program's folder and the file name are joined after the
// first part, so they may hold ";" and "=" of their own.
qsizetype DataSourceStart(const QString &connectionString)
{
    // Entry by entry: in "Provider=QSQLITE;Data Source=/a;b=c.db" the first entry is passed over,
    // the second matches, and the position after its "=" is returned, so the value is "/a;b=c.db"
    // whole. An "=" beyond the entry's own ";" belongs to a later entry and does not count.
    for (qsizetype start = 0; start < connectionString.size();) {
        const qsizetype semi = connectionString.indexOf(QLatin1Char(';'), start);
        const qsizetype end = semi < 0 ? connectionString.size() : semi;
        const qsizetype eq = connectionString.indexOf(QLatin1Char('='), start);
        if (eq >= 0 && eq < end
            && connectionString.mid(start, eq - start).trimmed().compare(DataSourceKey, Qt::CaseInsensitive) == 0)
            return eq + 1;
        if (semi < 0)
            break;
        start = semi + 1;
    }
    return -1;
}

// The value of an entry: "Data Source" runs to the end of the string, any other entry is
// looked for before it.
QString ValueOf(const QString &connectionString, const QString &key)
{
    // Found for any key, because it also marks where the other entries end: a folder named
    // "x;Provider=y" inside the path must not be taken for the provider. Of repeated entries the
    // first counts; a missing one gives an empty text.
    const qsizetype source = DataSourceStart(connectionString);
    if (key.compare(DataSourceKey, Qt::CaseInsensitive) == 0) {
        if (source < 0)
            return QString();
        QString value = connectionString.mid(source).trimmed();
        // The separator that ends the last entry is no part of its value.
        while (value.endsWith(QLatin1Char(';')))
            value.chop(1);
        return value;
    }
    const QString before = source < 0 ? connectionString : connectionString.left(source);
    for (const QString &entry : before.split(QLatin1Char(';'))) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq > 0 && entry.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return entry.mid(eq + 1).trimmed();
    }
    return QString();
}

// Binds by position: the first parameter goes to the first placeholder. To write NULL a caller
// passes an empty QVariant, since a null QString becomes the empty text.
void BindAll(QSqlQuery &query, const QVariantList &parameters)
{
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant &value = parameters.at(i);
        // Qt binds a null QString as SQL NULL; an empty box is the empty text.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.bindValue(i, QString(QLatin1String("")));
        else
            query.bindValue(i, value);
    }
}

} // namespace

// Judges by the table names alone, in any letter case; their columns are not looked at. Other
// tables may be present.
bool EsBaseDelPrograma(const QSqlDatabase &db)
{
    const QStringList tablas = db.tables();
    for (const char *tabla : {"Conceptos", "Vendedores", "Cliente", "CCorriente"})
        if (!tablas.contains(QLatin1String(tabla), Qt::CaseInsensitive))
            return false;
    return true;
}

// Never returns, and callers count on that to stop. The message joins the engine's description and
// the driver's text with ". "; what is used only when both are empty.
void ThrowSqlError(const QString &what, const QSqlError &error)
{
    // The engine speaks English; the driver's part comes through the toolkit's Spanish catalogue.
    bool conCodigo = false;
    const int codigo = error.nativeErrorCode().toInt(&conCodigo);
    QStringList partes;
    for (const QString &parte :
         {DescripcionDelMotor(conCodigo ? codigo : 0, error.databaseText()), error.driverText().trimmed()})
        if (!parte.isEmpty())
            partes.append(parte);
    QString text = partes.join(QStringLiteral(". "));
    if (text.isEmpty())
        text = what;
    throw AppError(text, error.nativeErrorCode().toInt(), QStringLiteral("Base de datos"));
}

// Qt keeps its connections in one list by name, and adding a name again replaces the earlier
// connection; a unique name keeps two Connection objects apart.
Connection::Connection() : m_name(QUuid::createUuid().toString()) {}

Connection::~Connection()
{
    Close();
}

void Connection::Close()
{
    // The order matters: the kept statements and then m_db let go of the connection before
    // removeDatabase, which otherwise warns and leaves them unusable. With m_db emptied, a second
    // Close does nothing.
    m_prepared.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

// Works on a local handle and sets m_db only after the last check, so a failed opening leaves the
// object closed and ready for another try. The two unnamed parameters are ignored.
void Connection::Open(const QString &connectionString, const QString &, const QString &)
{
    if (State() == adStateOpen)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está abierto."));
    const QString provider = ValueOf(connectionString, QStringLiteral("Provider"));
    const QString source = ValueOf(connectionString, QStringLiteral("Data Source"));
    if (provider.isEmpty())
        throw AppError(
            QStringLiteral("No se encontró el proveedor en la cadena de conexión: \"%1\".").arg(connectionString));
    if (!QSqlDatabase::isDriverAvailable(provider))
        throw AppError(QStringLiteral("No se encuentra el proveedor especificado: %1.").arg(provider));
    // The engine would create a missing file; the program expects an existing database.
    const QFileInfo file(source);
    if (source.isEmpty() || !file.isFile())
        throw AppError(QStringLiteral("No se encuentra el archivo de base de datos \"%1\".").arg(source));

    QSqlDatabase db = QSqlDatabase::addDatabase(provider, m_name);
    db.setDatabaseName(source);
    // Undoes addDatabase on every failure after it. The handle is emptied before the name is
    // removed, as in Close.
    const auto release = [&db, this] {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    };
    if (!db.open()) {
        // Copied before release, which empties db and the error with it.
        const QSqlError error = db.lastError();
        release();
        ThrowSqlError(QStringLiteral("No se pudo abrir la base de datos."), error);
    }
    // A file that is not a database only shows itself at the first read.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QSqlError error = probe.lastError();
        // The query refers to the connection too, so it is emptied before release removes it.
        probe = QSqlQuery();
        release();
        ThrowSqlError(QStringLiteral("El archivo no es una base de datos."), error);
    }
    probe = QSqlQuery();
    // The engine takes an empty file for an empty database; the program needs its tables.
    if (!EsBaseDelPrograma(db)) {
        release();
        throw AppError(QStringLiteral("El archivo \"%1\" no es la base de datos del programa.").arg(source));
    }
    // The engine keeps this setting per connection, not in the file, so each opening makes it
    // again.
    QSqlQuery(db).exec(QStringLiteral("pragma foreign_keys = off"));
    // Done before m_db is set, so that no caller gets a connection whose statements cannot use the
    // names' comparisons.
    try {
        RegistrarComparaciones(db);
    } catch (const AppError &) {
        release();
        throw;
    }
    // A copy of the handle shares the same connection, so nothing is opened twice.
    m_db = db;
    // From here on, statements of recordsets left from an earlier opening are no longer taken
    // back.
    ++m_opening;
}

ObjectState Connection::State() const
{
    return m_db.isValid() && m_db.isOpen() ? adStateOpen : adStateClosed;
}

// Transactions, prepared queries and commands all get the database here, which is why each of them
// throws on a closed connection.
QSqlDatabase &Connection::Database()
{
    if (State() != adStateOpen)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    return m_db;
}

namespace {
void EjecutarEnLaBase(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        ThrowSqlError(QStringLiteral("No se pudo ejecutar la instrucción."), query.lastError());
}
} // namespace

// Throws when the engine refuses, as it does for a second begin inside an open transaction or
// while another connection keeps the write lock.
void Connection::BeginTrans()
{
    // Immediate: the write lock is taken before anything is read, not at the first write.
    EjecutarEnLaBase(Database(), QStringLiteral("begin immediate"));
}

// A refused commit throws and may leave the transaction open; ending it is then up to the caller.
void Connection::CommitTrans()
{
    EjecutarEnLaBase(Database(), QStringLiteral("commit"));
}

void Connection::RollbackTrans()
{
    EjecutarEnLaBase(Database(), QStringLiteral("rollback"));
}

// A kept statement leaves the map while it is in use, so two recordsets open at once on the same
// text each get their own: the first takes the kept one, the second prepares another.
QSqlQuery Connection::TakePrepared(const QString &sql)
{
    QSqlDatabase &db = Database();
    if (const auto kept = m_prepared.find(sql); kept != m_prepared.end()) {
        QSqlQuery query = std::move(kept->second);
        m_prepared.erase(kept);
        // The driver finalizes every statement when the database is closed under it.
        const QVariant statement = query.result()->handle();
        if (statement.isValid() && *static_cast<void *const *>(statement.constData()) != nullptr)
            return query;
    }
    QSqlQuery query(db);
    // Recordset only moves with next(), so Qt need not store the rows already passed.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        ThrowSqlError(QStringLiteral("No se pudo preparar la consulta."), query.lastError());
    return query;
}

// Keeps a statement for the next TakePrepared with the same text. One from opening 1 given back
// during opening 2 is refused, for its database was closed under it. When refused, query is not
// moved from and the caller destroys it.
void Connection::GivePrepared(const QString &sql, QSqlQuery &&query, quint64 opening)
{
    // A statement that failed may be spent. The program runs a few dozen texts; more are not worth keeping.
    if (opening != m_opening || State() != adStateOpen || query.lastError().isValid() || m_prepared.size() >= 64)
        return;
    // Resets the statement but leaves it prepared: its read of the database ends here, not at its
    // next use.
    query.finish();
    // When two recordsets shared a text, the first one given back stays and the second is dropped.
    m_prepared.try_emplace(sql, std::move(query));
}

// A NULL throws error 94 instead of passing for an empty text; the readers below do the same
// instead of giving 0 or false.
QString Field::Text() const
{
    if (m_value.isNull())
        throw AppError(QStringLiteral("Uso no válido de Null"), 94);
    return m_value.toString();
}

// A number stored as text is read in the fixed form, whatever the user's locale: "1.5" gives 1.5,
// "1,5" throws error 13.
double Field::Double() const
{
    if (m_value.isNull())
        throw AppError(QStringLiteral("Uso no válido de Null"), 94);
    bool ok = false;
    const double value = m_value.toDouble(&ok);
    if (!ok)
        throw AppError(QStringLiteral("No coinciden los tipos"), 13);
    return value;
}

qint32 Field::Long() const
{
    if (m_value.isNull())
        throw AppError(QStringLiteral("Uso no válido de Null"), 94);
    bool ok = false;
    // Read in 64 bits first, so that a number too large is told from a text that is none:
    // 3000000000 converts and then throws error 6, "abc" throws 13.
    const qlonglong value = m_value.toLongLong(&ok);
    if (!ok)
        throw AppError(QStringLiteral("No coinciden los tipos"), 13);
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw AppError(QStringLiteral("Desbordamiento"), 6);
    return static_cast<qint32>(value);
}

bool Field::Boolean() const
{
    if (m_value.isNull())
        throw AppError(QStringLiteral("Uso no válido de Null"), 94);
    // Qt's rule: a number is false only when it is 0, so -1 is true; a text is false when empty,
    // "0" or "false".
    return m_value.toBool();
}

// The members change only after the query has run, so one that fails leaves the recordset closed.
// The connection is kept by address, not owned.
void Recordset::Open(const QString &sql, Connection &connection, const QVariantList &parameters)
{
    if (m_query)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está abierto."), 3705);
    QSqlQuery query = connection.TakePrepared(sql);
    BindAll(query, parameters);
    if (!query.exec())
        ThrowSqlError(QStringLiteral("No se pudo ejecutar la consulta."), query.lastError());
    m_connection = &connection;
    m_sql = sql;
    m_opening = connection.Opening();
    // Moves to the first row at once: Eof() right after Open tells whether there are rows at all.
    m_eof = !query.next();
    // Columns and names are read once here, not for each field of each row.
    m_columnas = query.record();
    m_nombres.clear();
    for (int i = 0; i < m_columnas.count(); ++i)
        m_nombres.append(m_columnas.fieldName(i));
    // Last, because a filled m_query is what marks the recordset as open.
    m_query.emplace(std::move(query));
}

bool Recordset::Eof() const
{
    if (!m_query)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está cerrado."), 3704);
    return m_eof;
}

// Stepping past the last row is allowed and sets Eof; one more call throws error 3021.
void Recordset::MoveNext()
{
    if (!m_query)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está cerrado."), 3704);
    if (m_eof)
        throw AppError(QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."), 3021);
    m_eof = !m_query->next();
    // next() gives false both at the end and on a failure; only the error tells a complete listing
    // from one cut short.
    if (m_eof && m_query->lastError().isValid())
        ThrowSqlError(QStringLiteral("No se pudo leer la fila siguiente."), m_query->lastError());
}

namespace {
[[noreturn]] void NoEstaEnLaColeccion(const QString &nombre)
{
    throw AppError(QStringLiteral("No se encontró el elemento en la colección que corresponde al nombre "
                                  "o al ordinal solicitado: %1.")
                       .arg(nombre),
                   3265);
}
} // namespace

Field Recordset::Fields(const QString &name) const
{
    return Fields(Ordinal(name));
}

// Needs no current row, so a loop over many rows can look its columns up once, even on an empty
// result, and then read by ordinal.
int Recordset::Ordinal(const QString &name) const
{
    if (!m_query)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está cerrado."), 3704);
    // QSqlRecord finds names without regard to letter case.
    const int index = m_columnas.indexOf(name);
    if (index < 0)
        NoEstaEnLaColeccion(name);
    return index;
}

Field Recordset::Fields(int ordinal) const
{
    if (!m_query)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está cerrado."), 3704);
    // Checked before the end of the rows, so a wrong ordinal is reported as such even when there
    // are none. With 3 columns, 0 to 2 are valid.
    if (ordinal < 0 || ordinal >= m_columnas.count())
        NoEstaEnLaColeccion(QString::number(ordinal));
    if (m_eof)
        throw AppError(QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."), 3021);
    return Field(m_nombres.at(ordinal), m_query->value(ordinal));
}

Recordset::~Recordset()
{
    // Not given back: the connection may be gone already.
    if (m_query)
        m_query->finish();
}

// Uses the connection, which must still exist, unlike in the destructor. Afterwards the recordset
// can be opened again; a second Close throws error 3704.
void Recordset::Close()
{
    if (!m_query)
        throw AppError(QStringLiteral("La operación no está permitida si el objeto está cerrado."), 3704);
    m_connection->GivePrepared(m_sql, std::move(*m_query), m_opening);
    m_query.reset();
    m_columnas = QSqlRecord();
    m_nombres.clear();
    m_eof = true;
}

// Only stores the text and its values; an error in the SQL shows itself in Execute.
void Command::SetCommandText(const QString &sql, const QVariantList &parameters)
{
    m_text = sql;
    m_parameters = parameters;
}

// Prepares anew on each call, outside the kept statements, and returns how many rows the statement
// changed.
int Command::Execute()
{
    if (!m_connection)
        throw AppError(QStringLiteral("No se ha establecido la conexión del comando."), 3709);
    QSqlQuery query(m_connection->Database());
    if (!query.prepare(m_text))
        ThrowSqlError(QStringLiteral("No se pudo preparar la instrucción."), query.lastError());
    BindAll(query, m_parameters);
    if (!query.exec())
        ThrowSqlError(QStringLiteral("No se pudo ejecutar la instrucción."), query.lastError());
    return query.numRowsAffected();
}
