/*
 * Checks how a program folder is made ready, first by calling Preparacion directly and then by
 * running the ctacte-setup tool as a separate process. Each folder is a temporary one that
 * disappears with its object. New databases are opened through Connection, and files that were
 * there beforehand are read again to show that they were kept. The tests of the tool need its
 * program built in PROGRAM_DIR.
 */
#include "AppError.h"
#include "DataProtection.h"
#include "IniFile.h"
#include "ModConexion.h"
#include "PassPhrase.h"
#include "Preparacion.h"
#include "ServerEncrypt.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

TEST(Preparacion, MakesTheDatabaseAndConfIniThatStartUpReads)
{
    QTemporaryDir carpeta;
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    ServerEncrypt configuracion;
    configuracion.Initialize(carpeta.path());
    const QString archivo = carpeta.path() + QStringLiteral("/CtaCte.db");
    // Conf.ini makes the round trip here: ServerEncrypt is given nothing but the folder and has to
    // come back with the fixed first part followed by the full path of the database.
    EXPECT_EQ(configuracion.ConnectionString(), Preparacion::kPrimeraParte + archivo);

    Connection conexion;
    conexion.Open(configuracion.ConnectionString());
    // Table names are compared without regard to case.
    const QStringList tablas = conexion.Database().tables();
    for (const char *tabla : {"Conceptos", "Vendedores", "Cliente", "tmpClientes", "CCorriente", "tmpCCorriente",
                              "File_Transfer", "g_max", "Salida"})
        EXPECT_TRUE(tablas.contains(QLatin1String(tabla), Qt::CaseInsensitive)) << tabla;
    const QSqlRecord vendedores = conexion.Database().record(QStringLiteral("Vendedores"));
    for (const char *columna : {"IdVendedor", "Nombre", "CI", "Direccion", "Mail", "Telefono1", "Telefono2", "Celular",
                                "PorcentajeComision", "Nota"})
        EXPECT_GE(vendedores.indexOf(QLatin1String(columna)), 0) << columna;

    Recordset registros;
    registros.Open(QStringLiteral("select count(*) as n from Vendedores where Nombre = 'NINGUNO'"), conexion);
    EXPECT_EQ(registros.Fields(QStringLiteral("n")).Long(), 1);
    // The record set is opened again below for another query, so it is closed first.
    registros.Close();
    // A movement's paid mark starts false.
    QSqlQuery(conexion.Database()).exec(QStringLiteral("insert into CCorriente (IdCliente) values (1)"));
    registros.Open(QStringLiteral("select PagoComision from CCorriente"), conexion);
    // The insert names only IdCliente, so this value comes from the column's default.
    EXPECT_FALSE(registros.Fields(QStringLiteral("PagoComision")).Boolean());
    registros.Close();
}

// The indexes of a new database are those that start-up gives to a database of an earlier version.
TEST(Preparacion, ANewDatabaseHoldsTheIndexesThatStartUpAddsToAnOldOne)
{
    // Each index becomes one text, its name and its SQL joined by a colon, sorted by name so that
    // two lists can be compared directly. An index that SQLite makes by itself has no SQL and
    // shows just the name and the colon.
    const auto indices = [](Connection &conexion) {
        QSqlQuery consulta(conexion.Database());
        consulta.exec(QStringLiteral("select name, sql from sqlite_master where type = 'index' order by name"));
        QStringList definiciones;
        while (consulta.next())
            definiciones << consulta.value(0).toString() + QLatin1Char(':') + consulta.value(1).toString();
        return definiciones;
    };
    QTemporaryDir carpeta;
    const QString nueva = carpeta.filePath(QStringLiteral("nueva.db"));
    const QString antigua = carpeta.filePath(QStringLiteral("antigua.db"));
    ASSERT_TRUE(Preparacion::CrearBaseDeDatos(nueva));
    // The copy is made before any connection is opened here, so both files start out with the same
    // content.
    ASSERT_TRUE(QFile::copy(nueva, antigua));

    Connection conexion;
    conexion.Open(Preparacion::kPrimeraParte + nueva);
    const QStringList deLaNueva = indices(conexion);
    conexion.Close();
    // The comparison further down would also succeed if both databases lacked this index, so its
    // presence is checked first. The colon ends the name, which keeps longer names from matching.
    EXPECT_EQ(deLaNueva.filter(QStringLiteral("IxCCorrienteClienteSaldo:")).size(), 1);

    conexion.Open(Preparacion::kPrimeraParte + antigua);
    // Dropping the index turns the copy into a database of the earlier kind.
    QSqlQuery(conexion.Database()).exec(QStringLiteral("drop index IxCCorrienteClienteSaldo"));
    // The result of the drop is not looked at, so this makes sure that it took effect. Otherwise
    // the final comparison would hold without AgregarIndicesFaltantes doing anything.
    ASSERT_NE(indices(conexion), deLaNueva);
    AgregarIndicesFaltantes(conexion);
    EXPECT_EQ(indices(conexion), deLaNueva);
    conexion.Close();
}

TEST(Preparacion, NeverOverwrites)
{
    QTemporaryDir carpeta;
    const QString ini = carpeta.path() + QStringLiteral("/Conf.ini");
    const QString base = carpeta.path() + QStringLiteral("/CtaCte.db");
    EscribirArchivo(ini, "[DataBaseName]\r\nName=propio\r\n");
    EscribirArchivo(base, "mis datos");

    // A file that is not the program's database is refused, never written over.
    EXPECT_THROW(Preparacion::PrepararCarpeta(carpeta.path(), FraseClave()), AppError);
    // The refusal of the database leaves Conf.ini as it was too, with the user's own name in it.
    EXPECT_EQ(ReadProfileString(QStringLiteral("DataBaseName"), QStringLiteral("Name"), QString(), ini),
              QStringLiteral("propio"));
    EXPECT_EQ(LeerArchivo(base), QByteArray("mis datos"));
}

// A database file made the program's own way, or another program's, with one row.
void BaseConUnaFila(const QString &archivo, bool delPrograma)
{
    if (delPrograma)
        Preparacion::CrearBaseDeDatos(archivo);
    const QString nombre = QStringLiteral("fila");
    {
        // The inner block destroys db and the query before removeDatabase is called. Qt warns that
        // the connection is still in use if a copy of it is alive at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(archivo);
        ASSERT_TRUE(db.open());
        QSqlQuery consulta(db);
        if (!delPrograma) {
            // The table bears a name the program uses as well, but the rest of the schema is
            // missing, so the file must still count as another program's.
            ASSERT_TRUE(consulta.exec(QStringLiteral("create table Conceptos (Nombre text)")));
        }
        ASSERT_TRUE(consulta.exec(QStringLiteral("insert into Conceptos (Nombre) values ('Venta')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

// The setup tool run on a program folder: its exit code, and what it wrote to its output
// and its errors; -1 when it did not end.
int PrepararConLaHerramienta(const QString &carpeta, QString &dicho)
{
    QProcess herramienta;
    // PROGRAM_DIR is a string literal that the preprocessor puts before the tool's name. The
    // arguments are a list and pass through no shell, so a phrase or a folder with spaces arrives
    // whole.
    herramienta.start(QStringLiteral(PROGRAM_DIR "/ctacte-setup"), {QStringLiteral("--frase"), FraseClave(), carpeta});
    // False when the tool could not be started as well as when the waiting time ran out; both end
    // as -1 below.
    const bool termino = herramienta.waitForFinished();
    // The standard output comes first and the errors after it, whatever order they were written
    // in.
    dicho = QString::fromUtf8(herramienta.readAllStandardOutput() + herramienta.readAllStandardError());
    return termino ? herramienta.exitCode() : -1;
}

struct CasoDeBase
{
    const char *nombre;
    // Brings the database file to its starting state. It receives the full path and may leave the
    // file missing.
    std::function<void(const QString &archivo)> preparar;
    int salida;       // the tool's exit code
    const char *dice; // what its output or its error holds
    bool quedaIgual;  // the file keeps its bytes
};

TEST(Preparacion, TheToolLaysTheSchemaOnlyWhereNothingIsLost)
{
    // The schema is laid where the file is missing or has zero bytes. The program's own database
    // is accepted as it stands and only Conf.ini is added. Anything else ends with exit code 1 and
    // the file untouched, even when it is a valid SQLite database.
    const CasoDeBase casos[] = {
        {"missing", [](const QString &) {}, 0, "Base de datos creada: ", false},
        {"empty", [](const QString &a) { EscribirArchivo(a, QByteArray()); }, 0,
         "Base de datos creada en el archivo vacío: ", false},
        {"the program's, with a row", [](const QString &a) { BaseConUnaFila(a, true); }, 0, "Conf.ini creado", true},
        {"not a database", [](const QString &a) { EscribirArchivo(a, "mis datos"); }, 1,
         "no está vacío y no es la base de datos del programa: no se modificó", true},
        {"another program's database", [](const QString &a) { BaseConUnaFila(a, false); }, 1,
         "no está vacío y no es la base de datos del programa: no se modificó", true},
    };
    for (const CasoDeBase &c : casos) {
        QTemporaryDir carpeta;
        const QString base = carpeta.path() + QStringLiteral("/CtaCte.db");
        c.preparar(base);
        // Read before the tool runs. The bytes are compared only in the cases marked quedaIgual.
        const QByteArray antes = LeerArchivo(base);

        QString dicho;
        const int salida = PrepararConLaHerramienta(carpeta.path(), dicho);
        EXPECT_EQ(salida, c.salida) << c.nombre << ": " << dicho.toStdString();
        EXPECT_TRUE(dicho.contains(QString::fromUtf8(c.dice))) << c.nombre << ": " << dicho.toStdString();
        // A kept file needs no further check, and two of the three could not be opened as the
        // program's database.
        if (c.quedaIgual) {
            EXPECT_EQ(LeerArchivo(base), antes) << c.nombre;
            continue;
        }
        // Laid: start-up opens it and finds the reserved salesperson.
        Connection conexion;
        // conexion is declared after carpeta and is therefore destroyed before the folder is
        // removed. ASSERT stops the test here, as the query below needs an open connection.
        ASSERT_NO_THROW(conexion.Open(Preparacion::kPrimeraParte + base)) << c.nombre;
        Recordset registros;
        registros.Open(QStringLiteral("select count(*) as n from Vendedores where Nombre = 'NINGUNO'"), conexion);
        EXPECT_EQ(registros.Fields(QStringLiteral("n")).Long(), 1) << c.nombre;
        registros.Close();
    }
}

// The database step goes through in each of these; Conf.ini is the user's all the same.
TEST(Preparacion, TheToolNeverRewritesAConfIniThatIsThere)
{
    const struct
    {
        const char *nombre;
        std::function<void(const QString &archivo)> preparar;
    } casos[] = {
        {"database missing", [](const QString &) {}},
        {"database empty", [](const QString &a) { EscribirArchivo(a, QByteArray()); }},
        {"the program's database, with a row", [](const QString &a) { BaseConUnaFila(a, true); }},
    };
    // The comment line, the CRLF line ends and the made-up values would not survive a rewrite, so
    // comparing the bytes reveals any change.
    const QByteArray propio = "; escrito a mano\r\n[DataBaseConnString]\r\nconnString=ABC\r\n"
                              "[DataBaseName]\r\nName=DEF\r\n";
    for (const auto &c : casos) {
        QTemporaryDir carpeta;
        const QString ini = carpeta.path() + QStringLiteral("/Conf.ini");
        EscribirArchivo(ini, propio);
        c.preparar(carpeta.path() + QStringLiteral("/CtaCte.db"));

        QString dicho;
        const int salida = PrepararConLaHerramienta(carpeta.path(), dicho);
        EXPECT_EQ(salida, 0) << c.nombre << ": " << dicho.toStdString();
        // The tool reports "Conf.ini creado" when it makes the file; here its output and its
        // errors must not mention the file at all.
        EXPECT_FALSE(dicho.contains(QStringLiteral("Conf.ini"))) << c.nombre << ": " << dicho.toStdString();
        EXPECT_EQ(LeerArchivo(ini).toStdString(), propio.toStdString()) << c.nombre;
    }
}

TEST(Preparacion, TheToolEnciphersAndDeciphersOneValue)
{
    const QString herramienta = QStringLiteral(PROGRAM_DIR "/ctacte-setup");
    QProcess cifrar;
    // In this mode no folder is given: the tool enciphers the value and prints it. The ñ also
    // tries the encoding of the arguments on the way in.
    cifrar.start(herramienta, {QStringLiteral("--frase"), QStringLiteral("otra-frase"), QStringLiteral("--cifrar"),
                               QStringLiteral("Año 2026")});
    ASSERT_TRUE(cifrar.waitForFinished());
    // trimmed() removes the line end that the tool prints after the value.
    const QString cifrado = QString::fromUtf8(cifrar.readAllStandardOutput()).trimmed();
    EXPECT_EQ(cifrado.size(), 64);
    // The program's own class, given the same phrase, has to read what the tool wrote. The second
    // run then does the reverse through the tool alone.
    EXPECT_EQ(DataProtection().DecryptData(cifrado, QStringLiteral("otra-frase")), QStringLiteral("Año 2026"));

    QProcess descifrar;
    descifrar.start(herramienta,
                    {QStringLiteral("--frase"), QStringLiteral("otra-frase"), QStringLiteral("--descifrar"), cifrado});
    ASSERT_TRUE(descifrar.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(descifrar.readAllStandardOutput()).trimmed(), QStringLiteral("Año 2026"));
}

TEST(Preparacion, TheToolsHelpAndOptionErrorsAreSpanish)
{
    const QString herramienta = QStringLiteral(PROGRAM_DIR "/ctacte-setup");
    // Words from the English texts of the option parser. The match respects case and accents, so
    // Opciones and opción do not trigger it.
    const QRegularExpression ingles(QStringLiteral("Usage|Options|Arguments|Displays|help on|Unknown|Missing|"
                                                   "Unexpected|value after|option"));
    for (const QString &opcion : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        QProcess ayuda;
        ayuda.start(herramienta, {opcion});
        ASSERT_TRUE(ayuda.waitForFinished());
        EXPECT_EQ(ayuda.exitCode(), 0);
        const QString texto = QString::fromUtf8(ayuda.readAllStandardOutput());
        for (const char *parte : {"Uso: ", "Opciones:", "Argumentos:", "Muestra esta ayuda.", "--cifrar <texto>"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
        EXPECT_FALSE(ingles.match(texto).hasMatch()) << texto.toStdString();
    }
    struct Caso
    {
        QStringList argumentos;
        const char *error;
    };
    // One case for each kind of mistake: an unknown option, an option that lacks its value, and a
    // value given to an option that takes none.
    const Caso casos[] = {
        {{QStringLiteral("--nada")}, "Opción desconocida «nada»."},
        {{QStringLiteral("--cifrar")}, "Falta valor tras «--cifrar»."},
        {{QStringLiteral("--help=si")}, "Valor inesperado tras «--help»."},
    };
    for (const Caso &c : casos) {
        QProcess herramientaMal;
        herramientaMal.start(herramienta, c.argumentos);
        ASSERT_TRUE(herramientaMal.waitForFinished());
        EXPECT_EQ(herramientaMal.exitCode(), 1) << c.error;
        const QString error = QString::fromUtf8(herramientaMal.readAllStandardError());
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_FALSE(ingles.match(error).hasMatch()) << error.toStdString();
        // Errors go to the error output alone, so whoever reads the standard output for a result
        // does not take a message for one.
        EXPECT_TRUE(herramientaMal.readAllStandardOutput().isEmpty()) << c.error;
    }
}

} // namespace
