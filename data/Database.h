#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <unordered_map>

// Small database objects in the roles the program relies on: one connection, one
// command for every insert, update and delete, one result set for every query.
// Every failure throws AppError with the engine's description.

enum ObjectState { adStateClosed = 0, adStateOpen = 1 };

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // "Provider=QSQLITE;Data Source=<file>": the provider names the Qt SQL driver.
    void Open(const QString &connectionString, const QString &userId = QString(), const QString &password = QString());
    // The program never closes its connection; tests and tools do.
    void Close();
    ObjectState State() const;
    QSqlDatabase &Database();

    // A write transaction, taken at once: from BeginTrans on no other connection writes the
    // file until CommitTrans or RollbackTrans.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // A query's statement, prepared once and kept while the connection stays open: taken out for
    // one reading (a new one while it is out) and given back once read.
    QSqlQuery TakePrepared(const QString &sql);
    void GivePrepared(const QString &sql, QSqlQuery &&query, quint64 opening);
    // Counts the openings: a statement from an earlier one is not taken back.
    quint64 Opening() const { return m_opening; }

private:
    QString m_name;
    QSqlDatabase m_db;
    std::unordered_map<QString, QSqlQuery> m_prepared;
    quint64 m_opening = 0;
};

// One column of the current row. Value() may be null; the typed readers refuse null
// the way the original engine did ("Uso no válido de Null").
class Field
{
public:
    Field(const QString &name, const QVariant &value) : m_name(name), m_value(value) {}
    const QVariant &Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }
    QString Text() const;
    double Double() const;
    qint32 Long() const;
    bool Boolean() const;

private:
    QString m_name;
    QVariant m_value;
};

class Recordset
{
public:
    Recordset() = default;
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Opening a result set that is still open fails.
    void Open(const QString &sql, Connection &connection, const QVariantList &parameters = {});
    bool Eof() const;
    void MoveNext();
    Field Fields(const QString &name) const;
    // A column's position, for reading many rows without looking the name up on each.
    int Ordinal(const QString &name) const;
    Field Fields(int ordinal) const;
    void Close();
    ObjectState State() const { return m_query ? adStateOpen : adStateClosed; }

private:
    std::optional<QSqlQuery> m_query;
    Connection *m_connection = nullptr; // whose statement m_query is, with its text and opening
    QString m_sql;
    quint64 m_opening = 0;
    QSqlRecord m_columnas; // read once per query: fields are looked up by name on every row
    QStringList m_nombres; // the columns' names as the query gives them, for each Field made
    bool m_eof = true;
};

class Command
{
public:
    void SetActiveConnection(Connection &connection) { m_connection = &connection; }
    // Text commands only; the parameters are bound in the order of the "?" marks.
    void SetCommandText(const QString &sql, const QVariantList &parameters = {});
    // Gives the number of rows the statement changed.
    int Execute();

private:
    Connection *m_connection = nullptr;
    QString m_text;
    QVariantList m_parameters;
};

// Whether the database holds the program's tables: a file without them (an empty one,
// another program's database) is not the program's database.
bool EsBaseDelPrograma(const QSqlDatabase &db);

// Throws AppError carrying the description of a failed Qt SQL call.
[[noreturn]] void ThrowSqlError(const QString &what, const QSqlError &error);
