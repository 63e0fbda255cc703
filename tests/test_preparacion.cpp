#include "DataProtection.h"
#include "IniFile.h"
#include "ModConexion.h"
#include "PassPhrase.h"
#include "Preparacion.h"
#include "ServerEncrypt.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSqlRecord>

namespace {

TEST(Preparacion, MakesTheDatabaseAndConfIniThatStartUpReads)
{
    QTemporaryDir carpeta;
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    ServerEncrypt configuracion;
    configuracion.Initialize(carpeta.path());
    const QString archivo = carpeta.path() + QStringLiteral("/CtaCte.db");
    EXPECT_EQ(configuracion.ConnectionString(), Preparacion::kPrimeraParte + archivo);

    Connection conexion;
    conexion.Open(configuracion.ConnectionString());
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
    registros.Close();
    // A movement's paid mark starts false.
    QSqlQuery(conexion.Database()).exec(QStringLiteral("insert into CCorriente (IdCliente) values (1)"));
    registros.Open(QStringLiteral("select PagoComision from CCorriente"), conexion);
    EXPECT_FALSE(registros.Fields(QStringLiteral("PagoComision")).Boolean());
    registros.Close();
}

TEST(Preparacion, NeverOverwrites)
{
    QTemporaryDir carpeta;
    const QString ini = carpeta.path() + QStringLiteral("/Conf.ini");
    const QString base = carpeta.path() + QStringLiteral("/CtaCte.db");
    QFile propio(ini);
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    propio.write("[DataBaseName]\r\nName=propio\r\n");
    propio.close();
    QFile datos(base);
    ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
    datos.write("mis datos");
    datos.close();

    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    EXPECT_EQ(ReadProfileString(QStringLiteral("DataBaseName"), QStringLiteral("Name"), QString(), ini),
              QStringLiteral("propio"));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    EXPECT_EQ(datos.readAll(), QByteArray("mis datos"));
}

TEST(Preparacion, TheToolEnciphersAndDeciphersOneValue)
{
    const QString herramienta = QStringLiteral(PROGRAM_DIR "/ctacte-setup");
    QProcess cifrar;
    cifrar.start(herramienta, {QStringLiteral("--frase"), QStringLiteral("otra-frase"), QStringLiteral("--cifrar"),
                               QStringLiteral("Año 2026")});
    ASSERT_TRUE(cifrar.waitForFinished());
    const QString cifrado = QString::fromUtf8(cifrar.readAllStandardOutput()).trimmed();
    EXPECT_EQ(cifrado.size(), 64);
    EXPECT_EQ(DataProtection().DecryptData(cifrado, QStringLiteral("otra-frase")), QStringLiteral("Año 2026"));

    QProcess descifrar;
    descifrar.start(herramienta,
                    {QStringLiteral("--frase"), QStringLiteral("otra-frase"), QStringLiteral("--descifrar"), cifrado});
    ASSERT_TRUE(descifrar.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(descifrar.readAllStandardOutput()).trimmed(), QStringLiteral("Año 2026"));

    QProcess ayuda;
    ayuda.start(herramienta, {QStringLiteral("--help")});
    ASSERT_TRUE(ayuda.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(ayuda.readAllStandardOutput()).contains(QStringLiteral("--cifrar")));
}

} // namespace
