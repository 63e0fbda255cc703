#include "AppError.h"
#include "ModConexion.h"
#include "Preparacion.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class DatabaseTest : public BaseDePrueba
{
};

TEST_F(DatabaseTest, RecordsetReadsForwardsWithFieldsInAnyCase)
{
    Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values ('Venta', 1), ('Cobro', 0)"));
    Registros().Open(QStringLiteral("select * from conceptos order by nombre"), Conexion());
    ASSERT_FALSE(Registros().Eof());
    EXPECT_EQ(Registros().Fields(QStringLiteral("NOMBRE")).Text(), QStringLiteral("Cobro"));
    EXPECT_FALSE(Registros().Fields(QStringLiteral("comision")).Boolean());
    Registros().MoveNext();
    EXPECT_EQ(Registros().Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Venta"));
    EXPECT_TRUE(Registros().Fields(QStringLiteral("COMISION")).Boolean());
    Registros().MoveNext();
    EXPECT_TRUE(Registros().Eof());
    EXPECT_THROW(Registros().MoveNext(), AppError);
    Registros().Close();
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(DatabaseTest, OpeningAnOpenResultSetFails)
{
    Registros().Open(QStringLiteral("select * from Vendedores"), Conexion());
    EXPECT_THROW(Registros().Open(QStringLiteral("select * from Conceptos"), Conexion()), AppError);
    EXPECT_EQ(Registros().State(), adStateOpen);
    Registros().Close();
}

TEST_F(DatabaseTest, AFailedQueryLeavesTheResultSetClosedAndTheNextOneWorks)
{
    try {
        Registros().Open(QStringLiteral("select * from NoExiste"), Conexion());
        FAIL();
    } catch (const AppError &error) {
        EXPECT_FALSE(error.Description().isEmpty());
    }
    EXPECT_EQ(Registros().State(), adStateClosed);
    Registros().Open(QStringLiteral("select nombre from Vendedores"), Conexion());
    EXPECT_EQ(Registros().Fields(QStringLiteral("nombre")).Text(), QStringLiteral("NINGUNO"));
    Registros().Close();
}

TEST_F(DatabaseTest, NullIsDistinctFromTheEmptyText)
{
    Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, Mail) values ('A', '', null)"));
    Registros().Open(QStringLiteral("select CI, Mail, PorcentajeComision from Vendedores where Nombre = ?"), Conexion(),
                     {QStringLiteral("A")});
    EXPECT_FALSE(Registros().Fields(QStringLiteral("CI")).IsNull());
    EXPECT_EQ(Registros().Fields(QStringLiteral("CI")).Text(), QString());
    EXPECT_TRUE(Registros().Fields(QStringLiteral("Mail")).IsNull());
    EXPECT_THROW(Registros().Fields(QStringLiteral("Mail")).Text(), AppError);
    EXPECT_THROW(Registros().Fields(QStringLiteral("PorcentajeComision")).Double(), AppError);
    EXPECT_THROW(Registros().Fields(QStringLiteral("NoHay")), AppError);
    Registros().Close();
}

TEST_F(DatabaseTest, ParametersCarryQuotesAndWildcardsAsText)
{
    const QString nombre = QStringLiteral("O'Brien \"el\" 100%; drop table Vendedores --");
    Comando().SetCommandText(QStringLiteral("insert into Vendedores (Nombre) values (?)"), {nombre});
    Comando().Execute();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Vendedores where Nombre = ?"), {nombre}).toInt(), 1);
    // A statement that matches no row is no failure.
    Comando().SetCommandText(QStringLiteral("delete from Vendedores where IdVendedor = ?"), {999});
    EXPECT_NO_THROW(Comando().Execute());
    Comando().SetCommandText(QStringLiteral("insert into NoExiste values (1)"));
    EXPECT_THROW(Comando().Execute(), AppError);
}

TEST_F(DatabaseTest, NamesCompareWithoutLetterCase)
{
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from Vendedores where Nombre = ?"), {QStringLiteral("ninguno")}).toInt(),
        1);
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from Vendedores where Nombre like ?"), {QStringLiteral("nin%")}).toInt(),
        1);
}

// The connection keeps each query's statement for the next opening of the same text.
TEST_F(DatabaseTest, AKeptStatementHoldsNoLockAndReadsFreshRowsWithNewParameters)
{
    Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values ('Venta', 1), ('Cobro', 0), ('Nota', 0)"));
    const QString texto = QStringLiteral("select Nombre from Conceptos where Comision = ? order by Nombre");
    // Closed before the end of its rows.
    Registros().Open(texto, Conexion(), {0});
    EXPECT_EQ(Registros().Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Cobro"));
    Registros().Close();

    // Another copy of the program writes at once, waiting for no lock.
    {
        Connection otra;
        otra.Open(Preparacion::kPrimeraParte + ArchivoBase());
        QSqlQuery escritura(otra.Database());
        escritura.exec(QStringLiteral("pragma busy_timeout = 0"));
        EXPECT_TRUE(escritura.exec(QStringLiteral("insert into Conceptos (Nombre, Comision) values ('Alta', 0)")))
            << escritura.lastError().text().toStdString();
    }

    const auto nombres = [&](int comision) {
        Registros().Open(texto, Conexion(), {comision});
        QStringList leidos;
        for (; !Registros().Eof(); Registros().MoveNext())
            leidos << Registros().Fields(QStringLiteral("Nombre")).Text();
        Registros().Close();
        return leidos;
    };
    EXPECT_EQ(nombres(0), QStringList({QStringLiteral("Alta"), QStringLiteral("Cobro"), QStringLiteral("Nota")}));
    EXPECT_EQ(nombres(1), QStringList{QStringLiteral("Venta")});

    // The same text open twice at once: each reading has its own statement.
    Recordset segundo;
    Registros().Open(texto, Conexion(), {1});
    segundo.Open(texto, Conexion(), {0});
    EXPECT_EQ(Registros().Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Venta"));
    EXPECT_EQ(segundo.Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("Alta"));
    segundo.Close();
    Registros().Close();
}

TEST(Connection, RefusesWhatIsNotADatabase)
{
    QTemporaryDir carpeta;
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
    EXPECT_FALSE(QFile::exists(archivo)) << "a refused opening creates no file";

    QFile basura(archivo);
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();
    Connection conexion;
    EXPECT_THROW(conexion.Open(Preparacion::kPrimeraParte + archivo), AppError);
}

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
        const QByteArray antes = LeerArchivo(archivo);
        Connection conexion;
        try {
            conexion.Open(Preparacion::kPrimeraParte + archivo);
            ADD_FAILURE() << "opened " << archivo.toStdString();
        } catch (const AppError &error) {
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
        Preparacion::CrearBaseDeDatos(archivo);
        const QString cadenas[] = {Preparacion::kPrimeraParte + archivo,
                                   Preparacion::kPrimeraParte + archivo + QStringLiteral(";")};
        for (const QString &cadena : cadenas) {
            Connection conexion;
            EXPECT_NO_THROW(conexion.Open(cadena)) << cadena.toStdString();
            EXPECT_EQ(conexion.State(), adStateOpen);
            EXPECT_EQ(conexion.Database().databaseName(), archivo) << cadena.toStdString();
        }
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(nombre)})
            << "no database made beside it";
    }
}

} // namespace
