/*
 * Runs the install script as a child process against a temporary home folder and checks what it
 * leaves on disk. Both tests go through Instalar, which gives an empty string on success, so
 * comparing with QString() makes a mismatch show the script's output. The first test installs,
 * imitates some use, installs again on top and compares file contents; the second reads the
 * desktop entry. The build folder is both the script's source and the reference for the
 * comparison.
 */
#include "Database.h"
#include "Preparacion.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>

namespace {

const QString kBuild = QStringLiteral(PROGRAM_DIR);

// The install script into `destino`, with the user's folders inside `casa`; its output when it failed.
QString Instalar(const QString &destino, const QString &casa)
{
    QProcess script;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Redirecting these three keeps the script out of the real user's folders, while the rest of
    // the environment, such as PATH, is inherited.
    entorno.insert(QStringLiteral("HOME"), casa);
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/datos"));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    script.setProcessEnvironment(entorno);
    // Merged so that readAll() below also returns what the script wrote to stderr.
    script.setProcessChannelMode(QProcess::MergedChannels);
    // The arguments go as a list with no shell in between, so the space and "$" in `destino` reach
    // the script unchanged.
    script.start(QStringLiteral(SOURCE_DIR "/tools/instalar-programa.sh"), {kBuild, destino});
    // False after 60 seconds, but also when the script could not be started. On a timeout the
    // QProcess destructor kills the script.
    if (!script.waitForFinished(60000))
        return QStringLiteral("no terminó");
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return QString::fromUtf8(script.readAll());
    return QString();
}

// Names of the ".instalando.*" files left in `carpeta` and its Ayuda folder. Without QDir::Hidden,
// entryList would skip names that begin with a dot and the list would be empty whatever was there.
QStringList Ocultos(const QString &carpeta)
{
    QStringList ocultos;
    for (const QString &sub : {QString(), QStringLiteral("/Ayuda")})
        ocultos << QDir(carpeta + sub).entryList({QStringLiteral(".instalando.*")}, QDir::Files | QDir::Hidden);
    return ocultos;
}

TEST(Instalacion, ANewerBuildReplacesOnlyTheProgramsOwnFiles)
{
    QTemporaryDir casa;
    // A folder name with a space and a shell character, as a user may choose.
    const QString destino = casa.path() + QStringLiteral("/Mis $libros");
    ASSERT_EQ(Instalar(destino, casa.path()), QString());

    // Laid out and set up.
    for (const char *archivo : {"CuentaCorriente", "ctacte-setup", "CuentaCorriente.png", "Ayuda/mdi.doc",
                                "Ayuda/Clientes.doc", "Ayuda/CCorriente.doc", "CtaCte.db", "Conf.ini"})
        EXPECT_TRUE(QFileInfo::exists(destino + QLatin1Char('/') + QLatin1String(archivo))) << archivo;
    EXPECT_TRUE(QFileInfo(destino + QStringLiteral("/CuentaCorriente")).isExecutable());

    // A day's work: a client, a changed Conf.ini, a report, the log.
    {
        // The inner scope destroys the connection before the bytes of CtaCte.db are read and the
        // script runs again.
        Connection conexion;
        conexion.Open(Preparacion::kPrimeraParte + destino + QStringLiteral("/CtaCte.db"));
        ASSERT_TRUE(QSqlQuery(conexion.Database())
                        .exec(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (1, 'Pérez')")));
    }
    EscribirArchivo(destino + QStringLiteral("/Conf.ini"), "[DataBaseName]\r\nName=otra\r\n");
    ASSERT_TRUE(QDir().mkpath(destino + QStringLiteral("/Informes")));
    EscribirArchivo(destino + QStringLiteral("/Informes/Saldos 01-02-2026.xls"), "planilla");
    EscribirArchivo(destino + QStringLiteral("/ServerEncryptLogfile.txt"), "registro");
    // An older build's files.
    EscribirArchivo(destino + QStringLiteral("/CuentaCorriente"), "viejo");
    // Contents that differ from the build's, so equality after the second install proves the files
    // were replaced.
    EscribirArchivo(destino + QStringLiteral("/Ayuda/mdi.doc"), "vieja");

    const QStringList libros = {QStringLiteral("CtaCte.db"), QStringLiteral("Conf.ini"),
                                QStringLiteral("Informes/Saldos 01-02-2026.xls"),
                                QStringLiteral("ServerEncryptLogfile.txt")};
    // Parallel to `libros`: antes[i] holds the bytes of libros[i].
    QList<QByteArray> antes;
    for (const QString &libro : libros)
        antes << LeerArchivo(destino + QLatin1Char('/') + libro);

    ASSERT_EQ(Instalar(destino, casa.path()), QString());
    for (int i = 0; i < libros.size(); ++i)
        EXPECT_EQ(LeerArchivo(destino + QLatin1Char('/') + libros[i]), antes[i]) << libros[i].toStdString();
    for (const char *propio : {"CuentaCorriente", "ctacte-setup", "CuentaCorriente.png", "Ayuda/mdi.doc"})
        EXPECT_EQ(LeerArchivo(destino + QLatin1Char('/') + QLatin1String(propio)),
                  LeerArchivo(kBuild + QLatin1Char('/') + QLatin1String(propio)))
            << propio;
    EXPECT_TRUE(QFileInfo(destino + QStringLiteral("/CuentaCorriente")).isExecutable());
    EXPECT_EQ(Ocultos(destino), QStringList());

    // The build tree holds none of the books.
    for (const char *libro : {"CtaCte.db", "Conf.ini", "Informes"})
        EXPECT_FALSE(QFileInfo::exists(kBuild + QLatin1Char('/') + QLatin1String(libro))) << libro;
}

TEST(Instalacion, TheMenuEntryStartsTheInstalledProgramWithItsIcon)
{
    QTemporaryDir casa;
    const QString destino = casa.path() + QStringLiteral("/Mis $libros");
    ASSERT_EQ(Instalar(destino, casa.path()), QString());
    // XDG_DATA_HOME was set to casa/datos, hence this path.
    const QString entrada =
        QString::fromUtf8(LeerArchivo(casa.path() + QStringLiteral("/datos/applications/cuentacorriente.desktop")));
    const QStringList lineas = entrada.split(QLatin1Char('\n'));
    EXPECT_EQ(lineas.value(0), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lineas.contains(QStringLiteral("Type=Application")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("Name=Cuenta Corriente")));
    // Quoted, "$" escaped inside the quotes, and that backslash escaped again as a string value.
    const QString ejecutable = destino + QStringLiteral("/CuentaCorriente");
    // The C++ literal is two backslashes and a dollar, so ".../Mis $libros/CuentaCorriente" is
    // expected as ".../Mis \\$libros/CuentaCorriente" between quotes. The QString copy matters
    // because replace() changes its object in place.
    EXPECT_TRUE(lineas.contains(QStringLiteral("Exec=\"")
                                + QString(ejecutable).replace(QStringLiteral("$"), QStringLiteral("\\\\$"))
                                + QLatin1Char('"')))
        << entrada.toStdString();
    // Unlike Exec, the icon path is expected raw, with neither quotes nor escapes.
    EXPECT_TRUE(lineas.contains(QStringLiteral("Icon=") + destino + QStringLiteral("/CuentaCorriente.png")))
        << entrada.toStdString();
}

} // namespace
