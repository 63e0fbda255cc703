/*
 * Runs the data layer against real SQLite files and pins what callers may rely on: opening and
 * reading a result set, parameters, nulls, error texts and connection strings. Fixture tests go
 * through one shared connection, one shared result set and one shared command, so each reading has
 * to be closed before the next Open. Failures surface as AppError, and DescripcionDelMotor is
 * expected to have turned the engine's English into Spanish by then. The Connection tests build
 * their own files in temporary folders and check that a refused opening leaves the disk as it was.
 */
#include "Almacenes.h"
#include "AppError.h"
#include "Cotejos.h"
#include "ErroresDelMotor.h"
#include "ModConexion.h"
#include "Nombres.h"
#include "Preparacion.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

// The empty body only gives these tests a suite name of their own; the set-up is inherited from
// BaseDePrueba.
class DatabaseTest : public BaseDePrueba
{
};

TEST_F(DatabaseTest, RecordsetReadsForwardsWithFieldsInAnyCase)
{
    Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values ('Venta', 1), ('Cobro', 0)"));
    // SQL names match in any letter case, and the sort puts Cobro first although it was inserted
    // second.
    Registros().Open(QStringLiteral("select * from conceptos order by nombre"), Conexion());
    ASSERT_FALSE(Registros().Eof());
    EXPECT_EQ(Registros().Fields(QStringLiteral("NOMBRE")).Text(), QStringLiteral("Cobro"));
    EXPECT_FALSE(Registros().Fields(QStringLiteral("comision")).Boolean());
    Registros().MoveNext();
    EXPECT_EQ(Registros().Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Venta"));
    EXPECT_TRUE(Registros().Fields(QStringLiteral("COMISION")).Boolean());
    Registros().MoveNext();
    EXPECT_TRUE(Registros().Eof());
    // The two rows are used up by two MoveNext calls; a third is an error, not a silent stop, so
    // loops must test Eof before they move.
    EXPECT_THROW(Registros().MoveNext(), AppError);
    Registros().Close();
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(DatabaseTest, OpeningAnOpenResultSetFails)
{
    Registros().Open(QStringLiteral("select * from Vendedores"), Conexion());
    // The refused Open must not disturb the reading under way: the state stays open, and the
    // caller still has to close it.
    EXPECT_THROW(Registros().Open(QStringLiteral("select * from Conceptos"), Conexion()), AppError);
    EXPECT_EQ(Registros().State(), adStateOpen);
    Registros().Close();
}

TEST_F(DatabaseTest, AFailedQueryLeavesTheResultSetClosedAndTheNextOneWorks)
{
    try {
        Registros().Open(QStringLiteral("select * from NoExiste"), Conexion());
        // FAIL returns from the test at once, so the checks below run only after the query has
        // thrown.
        FAIL();
    } catch (const AppError &error) {
        EXPECT_FALSE(error.Description().isEmpty());
    }
    EXPECT_EQ(Registros().State(), adStateClosed);
    // No Close stands between the failed Open and this one: a failure leaves nothing for the
    // caller to close. The row NINGUNO is already in the base that the fixture prepares.
    Registros().Open(QStringLiteral("select nombre from Vendedores"), Conexion());
    EXPECT_EQ(Registros().Fields(QStringLiteral("nombre")).Text(), QStringLiteral("NINGUNO"));
    Registros().Close();
}

TEST_F(DatabaseTest, NullIsDistinctFromTheEmptyText)
{
    // CI receives an empty text and Mail a null. PorcentajeComision is left out of the insert, and
    // reading it as a number is expected to fail just like reading Mail as text.
    Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, Mail) values ('A', '', null)"));
    Registros().Open(QStringLiteral("select CI, Mail, PorcentajeComision from Vendedores where Nombre = ?"), Conexion(),
                     {QStringLiteral("A")});
    EXPECT_FALSE(Registros().Fields(QStringLiteral("CI")).IsNull());
    EXPECT_EQ(Registros().Fields(QStringLiteral("CI")).Text(), QString());
    EXPECT_TRUE(Registros().Fields(QStringLiteral("Mail")).IsNull());
    // A null does not turn into an empty text or a zero. Code that reads a nullable column has to
    // ask IsNull first.
    EXPECT_THROW(Registros().Fields(QStringLiteral("Mail")).Text(), AppError);
    EXPECT_THROW(Registros().Fields(QStringLiteral("PorcentajeComision")).Double(), AppError);
    // An unknown column name throws in Fields itself, before any conversion is asked for.
    EXPECT_THROW(Registros().Fields(QStringLiteral("NoHay")), AppError);
    Registros().Close();
}

TEST_F(DatabaseTest, ParametersCarryQuotesAndWildcardsAsText)
{
    // Bound to a question mark, the quotes, the percent sign and the drop table words stay part of
    // one value. The count of 1 below shows that the table is still there and that the name was
    // stored unchanged.
    const QString nombre = QStringLiteral("O'Brien \"el\" 100%; drop table Vendedores --");
    Comando().SetCommandText(QStringLiteral("insert into Vendedores (Nombre) values (?)"), {nombre});
    Comando().Execute();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Vendedores where Nombre = ?"), {nombre}).toInt(), 1);
    // A statement that matches no row is no failure.
    Comando().SetCommandText(QStringLiteral("delete from Vendedores where IdVendedor = ?"), {999});
    EXPECT_NO_THROW(Comando().Execute());
    // Setting the text raises nothing even though the table does not exist; the failure comes from
    // Execute.
    Comando().SetCommandText(QStringLiteral("insert into NoExiste values (1)"));
    EXPECT_THROW(Comando().Execute(), AppError);
}

TEST_F(DatabaseTest, NamesCompareWithoutLetterCase)
{
    // SQLite's own equality tells NINGUNO from ninguno, so this count of 1 depends on the
    // comparison set up for the program's names. The like operator ignores the case of ASCII
    // letters by default.
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from Vendedores where Nombre = ?"), {QStringLiteral("ninguno")}).toInt(),
        1);
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from Vendedores where Nombre like ?"), {QStringLiteral("nin%")}).toInt(),
        1);
}

// The engine's own words that must never reach the user.
bool TieneIngles(const QString &texto)
{
    // Static, so the pattern is compiled on the first call and reused. The word boundaries matter:
    // only whole words count, so table is caught while a Spanish word that merely contains such
    // letters passes.
    static const QRegularExpression ingles(
        QStringLiteral("\\b(database|locked|unable|attempt|disk|full|file|such|table|malformed|readonly)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return ingles.match(texto).hasMatch();
}

// Needs no database, since DescripcionDelMotor works from a result code and the engine's text
// alone. The table pins exact sentences, and the loop after it sweeps the primary codes.
TEST(DescripcionDelMotor, EveryFailureTheUserMeetsIsInSpanish)
{
    struct Caso
    {
        int codigo;
        const char *ingles;
        const char *espanol;
    };
    // SQLITE_IOERR_READ is an extended code: its low byte is the primary one, 266 & 255 = 10,
    // which is SQLITE_IOERR, and both rows expect the same sentence. Names of tables and columns
    // in the engine's text are carried over into the Spanish one. An unknown text falls back to a
    // general sentence.
    const Caso casos[] = {
        {SQLITE_BUSY, "database is locked", "La base de datos está bloqueada por otro programa"},
        {SQLITE_LOCKED, "database table is locked", "Una tabla de la base de datos está bloqueada"},
        {SQLITE_READONLY, "attempt to write a readonly database",
         "La base de datos es de sólo lectura: no se puede escribir en ella"},
        {SQLITE_FULL, "database or disk is full", "La base de datos o el disco están llenos"},
        {SQLITE_IOERR, "disk I/O error", "Error de lectura o escritura en el disco de la base de datos"},
        {SQLITE_IOERR_READ, "disk I/O error", "Error de lectura o escritura en el disco de la base de datos"},
        {SQLITE_NOTADB, "file is not a database", "El archivo no es una base de datos"},
        {SQLITE_CANTOPEN, "unable to open database file", "No se puede abrir el archivo de la base de datos"},
        {SQLITE_CORRUPT, "database disk image is malformed", "El archivo de la base de datos está dañado"},
        {SQLITE_ERROR, "no such table: Conceptos", "No existe la tabla: Conceptos"},
        {SQLITE_ERROR, "no such column: Nombre", "No existe la columna: Nombre"},
        {SQLITE_ERROR, "near \"selec\": syntax error", "Error de sintaxis cerca de \"selec\""},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: Conceptos.Nombre",
         "Ya existe un registro con el mismo valor en: Conceptos.Nombre"},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: Vendedores.Nombre",
         "Falta un valor obligatorio en: Vendedores.Nombre"},
        // A trigger's text is the database's own.
        {SQLITE_CONSTRAINT_TRIGGER, "Escritura rechazada", "Escritura rechazada"},
        // Without a code, the engine's fixed texts are recognised.
        {-1, "database is locked", "La base de datos está bloqueada por otro programa"},
        {-1, "no such table: Cliente", "No existe la tabla: Cliente"},
        {SQLITE_ERROR, "some text of a later version", "Error en la instrucción de la base de datos"},
    };
    // The literals hold UTF-8 bytes, hence fromUtf8 on both sides; with another decoding the
    // accents would not compare equal.
    for (const Caso &c : casos) {
        const QString texto = DescripcionDelMotor(c.codigo, QString::fromUtf8(c.ingles));
        EXPECT_EQ(texto, QString::fromUtf8(c.espanol)) << c.codigo << " " << c.ingles;
    }
    // These constants run from 1 to 26, and sqlite3_errstr supplies the English text for each
    // code. Here only the absence of the listed English words is checked, not the exact sentence.
    for (int codigo = SQLITE_ERROR; codigo <= SQLITE_NOTADB; ++codigo) {
        const QString texto = DescripcionDelMotor(codigo, QString::fromLatin1(sqlite3_errstr(codigo)));
        EXPECT_FALSE(TieneIngles(texto)) << codigo << " " << texto.toStdString();
    }
}

TEST_F(DatabaseTest, ALockedDatabaseAndAFullOneAreReportedInSpanish)
{
    // Another program holds the file for writing; the program's connection does not wait.
    QSqlDatabase &db = Conexion().Database();
    // Qt reads the connect options when it opens a connection, so the shared one is closed and
    // opened again. With a timeout of 0 a lock is reported at once instead of after Qt's default
    // wait.
    db.close();
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(db.open());
    // What is registered on a SQLite handle goes away when the handle closes, so the reopened
    // connection needs this call before its next query.
    RegistrarComparaciones(db);
    {
        // The inner block makes the last QSqlDatabase copy go out of scope before removeDatabase;
        // Qt warns of a connection still in use otherwise.
        QSqlDatabase otro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otro"));
        otro.setDatabaseName(ArchivoBase());
        ASSERT_TRUE(otro.open());
        // Outside WAL mode an exclusive transaction shuts out readers too, so a plain select is
        // enough to meet the lock.
        ASSERT_TRUE(QSqlQuery(otro).exec(QStringLiteral("begin exclusive")));
        try {
            Registros().Open(QStringLiteral("select * from Vendedores"), Conexion());
            // ADD_FAILURE lets the test go on to the rollback and the closing below, where FAIL
            // would return and leave the second connection registered.
            ADD_FAILURE() << "read a locked database";
        } catch (const AppError &error) {
            EXPECT_TRUE(
                error.Description().startsWith(QStringLiteral("La base de datos está bloqueada por otro programa")))
                << error.Description().toStdString();
            EXPECT_FALSE(TieneIngles(error.Description())) << error.Description().toStdString();
        }
        // The lock has to go before the next part, or the insert would report a locked database
        // instead of a full one.
        QSqlQuery(otro).exec(QStringLiteral("rollback"));
        otro.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("otro"));

    // No page left for one more row.
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("pragma max_page_count = 1")));
    // SQLite does not lower the page limit under the file's present size, so asking for 1 means no
    // growth at all. A name of 5000 characters does not fit in a page of the default 4096 bytes
    // and needs new ones.
    Comando().SetCommandText(QStringLiteral("insert into Conceptos (Nombre, Comision) values (?, 0)"),
                             {QString(5000, QLatin1Char('x'))});
    try {
        Comando().Execute();
        ADD_FAILURE() << "wrote past the last page";
    } catch (const AppError &error) {
        EXPECT_TRUE(error.Description().startsWith(QStringLiteral("La base de datos o el disco están llenos")))
            << error.Description().toStdString();
        EXPECT_FALSE(TieneIngles(error.Description())) << error.Description().toStdString();
    }
}

// The connection keeps each query's statement for the next opening of the same text.
TEST_F(DatabaseTest, AKeptStatementHoldsNoLockAndReadsFreshRowsWithNewParameters)
{
    Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values ('Venta', 1), ('Cobro', 0), ('Nota', 0)"));
    // The openings below pass this same text and vary only the parameter, which is the case where
    // a kept statement is used again.
    const QString texto = QStringLiteral("select Nombre from Conceptos where Comision = ? order by Nombre");
    // Closed before the end of its rows.
    Registros().Open(texto, Conexion(), {0});
    // Two rows match, Cobro and Nota, and only the first is read. A statement left halfway would
    // still hold its read lock, so Close has to reset it.
    EXPECT_EQ(Registros().Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Cobro"));
    Registros().Close();

    // Another copy of the program writes at once, waiting for no lock.
    {
        Connection otra;
        otra.Open(Preparacion::kPrimeraParte + ArchivoBase());
        QSqlQuery escritura(otra.Database());
        // With no waiting, a read lock left behind by the first connection makes this insert fail
        // immediately.
        escritura.exec(QStringLiteral("pragma busy_timeout = 0"));
        EXPECT_TRUE(escritura.exec(QStringLiteral("insert into Conceptos (Nombre, Comision) values ('Alta', 0)")))
            << escritura.lastError().text().toStdString();
    }

    // Reads the whole answer for one parameter and closes the shared result set, so that it can be
    // called again straight away.
    const auto nombres = [&](int comision) {
        Registros().Open(texto, Conexion(), {comision});
        QStringList leidos;
        for (; !Registros().Eof(); Registros().MoveNext())
            leidos << Registros().Fields(QStringLiteral("Nombre")).Text();
        Registros().Close();
        return leidos;
    };
    // Alta was written by the other connection after the statement was first used; finding it
    // shows that the kept statement runs anew and does not replay old rows.
    EXPECT_EQ(nombres(0), QStringList({QStringLiteral("Alta"), QStringLiteral("Cobro"), QStringLiteral("Nota")}));
    EXPECT_EQ(nombres(1), QStringList{QStringLiteral("Venta")});

    // The same text open twice at once: each reading has its own statement.
    Recordset segundo;
    Registros().Open(texto, Conexion(), {1});
    // If both readings shared one statement, binding 0 here would take the first one away from its
    // row Venta.
    segundo.Open(texto, Conexion(), {0});
    EXPECT_EQ(Registros().Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Venta"));
    EXPECT_EQ(segundo.Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Alta"));
    segundo.Close();
    Registros().Close();
}

TEST(Connection, RefusesWhatIsNotADatabase)
{
    QTemporaryDir carpeta;
    // Only a path so far. The four cases run while no such file exists, and the junk file is
    // written to it afterwards.
    const QString archivo = carpeta.path() + QStringLiteral("/CtaCte.db");
    struct Caso
    {
        QString cadena;
    };
    const Caso casos[] = {
        {carpeta.path() + QStringLiteral("/")},                              // Conf.ini missing
        {Preparacion::kPrimeraParte + carpeta.path() + QStringLiteral("/")}, // name missing
        {Preparacion::kPrimeraParte + archivo},                              // file missing
        {QStringLiteral("Provider=NOEXISTE;Data Source=") + archivo},        // unknown provider
    };
    for (const auto &c : casos) {
        Connection conexion;
        EXPECT_THROW(conexion.Open(c.cadena), AppError) << c.cadena.toStdString();
        EXPECT_EQ(conexion.State(), adStateClosed);
    }
    // SQLite creates a file that is absent when it opens a path with default flags, so the
    // connection has to refuse before that can happen.
    EXPECT_FALSE(QFile::exists(archivo)) << "a refused opening creates no file";

    QFile basura(archivo);
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    // A file with content but without SQLite's header is what the engine reports as not being a
    // database; an empty one would pass as an empty database.
    basura.write(QByteArray(4096, 'x'));
    basura.close();
    Connection conexion;
    try {
        conexion.Open(Preparacion::kPrimeraParte + archivo);
        ADD_FAILURE() << "opened what is not a database";
    } catch (const AppError &error) {
        EXPECT_TRUE(error.Description().startsWith(QStringLiteral("El archivo no es una base de datos")))
            << error.Description().toStdString();
        EXPECT_FALSE(TieneIngles(error.Description())) << error.Description().toStdString();
    }
}

// Both files are valid to SQLite: one is empty, the other has a table of some other program. The
// refusal therefore has to come from a look at the contents, not from an engine error.
TEST(Connection, RefusesAnEmptyFileAndAnotherProgramsDatabaseAndLeavesThemAsTheyWere)
{
    QTemporaryDir carpeta;
    const QString vacio = carpeta.path() + QStringLiteral("/vacio.db");
    EscribirArchivo(vacio, QByteArray());
    const QString ajena = carpeta.path() + QStringLiteral("/ajena.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajena"));
        db.setDatabaseName(ajena);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("create table Notas (Texto text)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ajena"));

    for (const QString &archivo : {vacio, ajena}) {
        // The bytes are taken before the opening and compared after it, so adding a table or
        // touching the header would show.
        const QByteArray antes = LeerArchivo(archivo);
        Connection conexion;
        try {
            conexion.Open(Preparacion::kPrimeraParte + archivo);
            ADD_FAILURE() << "opened " << archivo.toStdString();
        } catch (const AppError &error) {
            // The whole description is compared, path included, because this text is the program's
            // own and not a translated engine message.
            EXPECT_EQ(error.Description(),
                      QStringLiteral("El archivo \"%1\" no es la base de datos del programa.").arg(archivo));
        }
        EXPECT_EQ(conexion.State(), adStateClosed);
        EXPECT_EQ(LeerArchivo(archivo), antes) << archivo.toStdString();
    }
}

TEST(Connection, AFolderWithASemicolonStillNamesTheFile)
{
    // What follows the first part is the file's path, whatever entries it seems to hold.
    for (const char *nombre : {"datos;2026", "datos;a=b", "x;Provider=NOEXISTE", "a;b=c;Data Source=otro.db"}) {
        QTemporaryDir carpeta;
        const QString subcarpeta = carpeta.path() + QLatin1Char('/') + QString::fromUtf8(nombre);
        const QString archivo = subcarpeta + QStringLiteral("/CtaCte.db");
        // The folder with the odd name has not been made at this point, so CrearBaseDeDatos has to
        // make it together with the file.
        Preparacion::CrearBaseDeDatos(archivo);
        // One closing semicolon counts as the end of the string and not as part of the name, so
        // both forms must lead to the same file.
        const QString cadenas[] = {Preparacion::kPrimeraParte + archivo,
                                   Preparacion::kPrimeraParte + archivo + QStringLiteral(";")};
        for (const QString &cadena : cadenas) {
            Connection conexion;
            EXPECT_NO_THROW(conexion.Open(cadena)) << cadena.toStdString();
            EXPECT_EQ(conexion.State(), adStateOpen);
            EXPECT_EQ(conexion.Database().databaseName(), archivo) << cadena.toStdString();
        }
        // A path cut at its first semicolon would leave traces here, such as datos next to
        // datos;2026.
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(nombre)})
            << "no database made beside it";
    }
}

} // namespace
