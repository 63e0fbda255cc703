/*
 * Runs the program's start-up, Main, against a temporary program folder and checks what it showed,
 * which exit code it asked for and whether a main window was made. The fixtures replace the
 * message boxes and the terminator by recorders, so a refused start returns to the test instead of
 * ending it. Copies that compete for the lock are forked processes, which answer through pipes or
 * their exit status. The lock belongs to a process, so order matters: the tests that need it free
 * here stand before the first one that takes it in this process.
 */
#include "AppError.h"
#include "DataProtection.h"
#include "IniFile.h"
#include "Inicio.h"
#include "MDIPrincipal.h"
#include "ModConexion.h"
#include "PassPhrase.h"
#include "Plataforma.h"
#include "Preparacion.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <cstdio>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives each test its own folder and recorders, while the connection and the lock are shared by
// the whole process. A test prepares the folder, calls Arrancar and then reads mensajes, finales
// and ventana.
class InicioTest : public ::testing::Test
{
protected:
    // The record set and the connection outlive a single test, so both are closed here in case the
    // previous test left them open.
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        EstablecerCarpetaPrograma(carpeta.path());
        CerrarRegistrosSiAbierto();
        Conexion().Close();
    }
    // ventana is still null when the start was refused, and deleting null does nothing. A test
    // that deletes the window itself must set the pointer back to null.
    void TearDown() override
    {
        delete ventana;
        Conexion().Close();
    }
    // The lambda is the window factory given to Main. It keeps the pointer in the fixture, so a
    // null ventana afterwards proves that Main stopped before asking for a window.
    bool Arrancar()
    {
        return Main([this] {
            ventana = new QWidget;
            return ventana;
        });
    }
    QString Log() const { return carpeta.path() + QStringLiteral("/ServerEncryptLogfile.txt"); }

    QTemporaryDir carpeta;
    RegistroMensajes mensajes;
    QList<int> finales;
    // Records the exit code instead of ending the process. It is declared after finales because
    // the lambda appends to that list: members are destroyed in reverse order, so the list
    // outlives the function that uses it.
    Reemplazo<std::function<void(int)>> m_terminador{EstablecerTerminador,
                                                     [this](int codigo) { finales.append(codigo); }};
    QWidget *ventana = nullptr;
};

// What stands where the home folder's lock should go.
enum class Casa { SinCarpeta, LockEsCarpeta, CarpetaSinEscritura };

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter,
// so it has to stay in the same namespace as Casa.
void PrintTo(Casa casa, std::ostream *salida)
{
    *salida << (casa == Casa::SinCarpeta      ? "no home folder"
                : casa == Casa::LockEsCarpeta ? "a folder in the place of the lock"
                                              : "a home folder that cannot be written");
}

class CasaTest : public InicioTest, public ::testing::WithParamInterface<Casa>
{
protected:
    // A copy of the program in a process of its own, with these places for its lock: it starts,
    // tells what it showed and whether it opened, and stays until Terminar.
    struct Copia
    {
        pid_t pid = -1;
        // Write end of the pipe on which the copy waits. While it is open the copy goes on running
        // and keeps its lock; closing it lets the copy end.
        int seguir = -1;
        QString mostrado;
        bool abrio = false;
    };
    // Forks a copy that runs Arrancar and reports through the pipe listo, then waits on the pipe
    // seguir. The parent returns once the whole report has been read, so by then the copy has
    // finished starting, and has taken the lock if it could.
    Copia Iniciar(const QString &casa, const QString &reserva)
    {
        int listo[2], seguir[2];
        Copia copia;
        EXPECT_EQ(::pipe(listo), 0);
        EXPECT_EQ(::pipe(seguir), 0);
        copia.pid = ::fork();
        if (copia.pid == 0) {
            ::close(listo[0]);
            ::close(seguir[1]);
            // These settings change the child's memory alone; the parent keeps its own lock
            // places.
            EstablecerRutaCerrojoDeCopia(casa);
            EstablecerCarpetaCerrojoDeReserva(reserva);
            const bool abrio = Arrancar();
            // The report is one digit followed by the texts shown. A refused copy sends "0El
            // Programa ya está en ejecución", and one that opened without messages sends just "1".
            const QByteArray texto = (abrio ? "1" : "0") + mensajes.Textos().join(QLatin1Char('\n')).toUtf8();
            ::write(listo[1], texto.constData(), texto.size());
            ::close(listo[1]);
            // Nothing is written to this pipe: the read returns when the last write end is closed.
            // The child then leaves through _exit, which skips destructors, so its copy of carpeta
            // does not delete the folder the parent is still using.
            char byte;
            ::read(seguir[0], &byte, 1);
            ::_exit(0);
        }
        ::close(listo[1]);
        ::close(seguir[0]);
        QByteArray texto;
        char trozo[512];
        // Reads up to the end of the pipe, which comes when no write end is left open. That is why
        // the parent closes its own end first; otherwise this loop would wait for ever.
        for (ssize_t n; (n = ::read(listo[0], trozo, sizeof trozo)) > 0;)
            texto.append(trozo, n);
        ::close(listo[0]);
        copia.seguir = seguir[1];
        // An empty report, as from a copy that crashed before writing, counts as not opened.
        copia.abrio = texto.startsWith('1');
        copia.mostrado = QString::fromUtf8(texto.mid(1));
        return copia;
    }
    // Closes the pipe to wake the copy, then waits for its end, so on return the process is gone
    // and its lock can be taken by the next one.
    static void Terminar(Copia &copia)
    {
        ::close(copia.seguir);
        int estado = 0;
        EXPECT_EQ(::waitpid(copia.pid, &estado, 0), copia.pid);
    }
};

// Runs before any test takes the lock in this process: the copies are processes of their own.
TEST_P(CasaTest, WithoutALockInTheHomeFolderOnlyASecondCopyIsRefused)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    const QString casa = carpeta.path() + QStringLiteral("/casa");
    QString cerrojo = casa + QStringLiteral("/.cuentacorriente.lock");
    switch (GetParam()) {
    case Casa::SinCarpeta:
        break;
    case Casa::LockEsCarpeta:
        // Makes a directory with the lock file's own name, so no file can be created there.
        ASSERT_TRUE(QDir().mkpath(cerrojo));
        break;
    case Casa::CarpetaSinEscritura:
        ASSERT_TRUE(QDir().mkpath(casa));
        // Read and execute without write: the folder can be entered and listed, but an ordinary
        // user cannot create the lock in it.
        ASSERT_TRUE(QFile::setPermissions(casa, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    }
    const QString reserva = carpeta.path() + QStringLiteral("/reserva");

    // This copy stays alive while the second one starts; otherwise there would be nobody to refuse
    // it.
    Copia primera = Iniciar(cerrojo, reserva);
    EXPECT_TRUE(primera.abrio) << primera.mostrado.toStdString();
    EXPECT_EQ(primera.mostrado.toStdString(), "");
    Copia segunda = Iniciar(cerrojo, reserva);
    EXPECT_FALSE(segunda.abrio);
    EXPECT_EQ(segunda.mostrado, QStringLiteral("El Programa ya está en ejecución"));
    // The second copy goes first. It was forked while the parent held primera.seguir and so
    // inherited that write end; ending the first copy before it would leave the first one's pipe
    // open and waitpid waiting for ever.
    Terminar(segunda);
    Terminar(primera);
    // A user such as root can write in spite of the permissions. The lock then lies in the home
    // folder and the reserve is not used, so its checks are left out for that case.
    if (GetParam() != Casa::CarpetaSinEscritura || !QFileInfo(cerrojo).isFile()) {
        EXPECT_TRUE(QFileInfo(reserva + QStringLiteral("/cuentacorriente.lock")).isFile());
        // Takes the owner's and the user's bits away and expects nothing to remain. Mode 0700
        // passes, while 0750 would leave the group's read and execute bits and fail.
        EXPECT_EQ(QFileInfo(reserva).permissions()
                      & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadOwner
                          | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
                  QFileDevice::Permissions())
            << "the reserve folder is the user's alone";
    }

    // Once the copy has ended, the next one opens.
    Copia otraVez = Iniciar(cerrojo, reserva);
    EXPECT_TRUE(otraVez.abrio) << otraVez.mostrado.toStdString();
    Terminar(otraVez);
    // Gives the owner write permission back before the temporary folder is removed. The result is
    // not checked, because with SinCarpeta the test made no such folder.
    QFile::setPermissions(casa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(Casos, CasaTest,
                         ::testing::Values(Casa::SinCarpeta, Casa::LockEsCarpeta, Casa::CarpetaSinEscritura));

// The home folder is missing and the reserve is open to other users, so both places are refused.
// This start ends with code 1 and a critical message, unlike the refusal because of a running
// copy, which ends with 0.
TEST_F(InicioTest, WhenNoPlaceCanHoldTheLockTheMessageNamesTheFolders)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    const QString casa = carpeta.path() + QStringLiteral("/no existe");
    const QString reserva = carpeta.path() + QStringLiteral("/de todos");
    ASSERT_TRUE(QDir().mkpath(reserva));
    // Mode 0707: the folder exists and its owner can write to it, so what rules it out as a
    // reserve is the access given to others.
    ASSERT_TRUE(QFile::setPermissions(reserva, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::WriteOther | QFileDevice::ReadOther
                                                   | QFileDevice::ExeOther));
    const pid_t copia = ::fork();
    ASSERT_GE(copia, 0);
    if (copia == 0) {
        EstablecerRutaCerrojoDeCopia(casa + QStringLiteral("/.cuentacorriente.lock"));
        EstablecerCarpetaCerrojoDeReserva(reserva);
        const bool abrio = Arrancar();
        // A failed expectation inside the child would not reach the parent's test result, so the
        // conditions are joined into one value that travels as the exit status. The message has to
        // quote both folders, not the path of the lock file.
        const bool bien = !abrio && mensajes.Mensajes().size() == 1 && finales == QList<int>{1}
                          && mensajes.Mensajes().at(0).icono == Icono::Critico
                          && mensajes.Textos().at(0).contains(QStringLiteral("\"") + casa + QStringLiteral("\""))
                          && mensajes.Textos().at(0).contains(QStringLiteral("\"") + reserva + QStringLiteral("\""))
                          && !mensajes.Textos().at(0).contains(QStringLiteral("ya está en ejecución"));
        if (!bien)
            std::fprintf(stderr, "%s\n", mensajes.Textos().join(QLatin1Char('|')).toUtf8().constData());
        ::_exit(bien ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(copia, &estado, 0), copia);
    // The exit code has a meaning only if the child ended by itself, so WIFEXITED is asked first;
    // a child killed by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_FALSE(QFileInfo::exists(reserva + QStringLiteral("/cuentacorriente.lock")));
}

// Once a copy holds the lock in this process, it is no other copy: the tests above run in other processes.
TEST_F(InicioTest, ASecondCopyIsRefused)
{
    // A separate lock object plays the other copy within this process. It lets go of the lock when
    // it is destroyed at the end of the test, which leaves the lock free for the next ones.
    QLockFile otraCopia(RutaCerrojoDeCopia());
    ASSERT_TRUE(otraCopia.tryLock(0));
    EXPECT_FALSE(Arrancar());
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).texto, QStringLiteral("El Programa ya está en ejecución"));
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Ninguno);
    EXPECT_EQ(mensajes.Mensajes().at(0).botones, Botones::OK);
    EXPECT_EQ(finales.size(), 1);
    EXPECT_EQ(ventana, nullptr);
}

// Before any test takes the lock in this process: another process that really holds the
// program's lock keeps this copy out, and lets the next copy in once it has ended.
TEST_F(InicioTest, TwoCopiesOfTheProgramRefuseEachOther)
{
    // tomado carries the first copy's answer to the test, and fin keeps that copy alive until the
    // test closes it.
    int tomado[2], fin[2];
    ASSERT_EQ(::pipe(tomado), 0);
    ASSERT_EQ(::pipe(fin), 0);
    const pid_t primera = ::fork();
    ASSERT_GE(primera, 0);
    if (primera == 0) {
        ::close(tomado[0]);
        ::close(fin[1]);
        // The question also takes the lock: when no other copy runs, the answer is '0' and this
        // process holds the lock from then on.
        const char respuesta = OtraCopiaEnEjecucion() ? '1' : '0';
        (void)!::write(tomado[1], &respuesta, 1);
        char nada;
        (void)!::read(fin[0], &nada, 1); // runs until the test lets it end
        ::_exit(0);
    }
    ::close(tomado[1]);
    ::close(fin[0]);
    char respuesta = 0;
    // Waits until the first copy has answered. Without this wait, Arrancar below could reach the
    // lock first and open.
    ASSERT_EQ(::read(tomado[0], &respuesta, 1), 1);
    ::close(tomado[0]);
    EXPECT_EQ(respuesta, '0') << "the first copy starts";

    EXPECT_FALSE(Arrancar());
    EXPECT_EQ(mensajes.Textos().join(QLatin1Char('|')).toStdString(), "El Programa ya está en ejecución");
    // Finding another copy is an orderly end, with exit code 0.
    EXPECT_EQ(finales, QList<int>{0});
    EXPECT_EQ(ventana, nullptr);

    ::close(fin[1]);
    int estado = 0;
    // The first copy must be gone before the next one asks for the lock, or the next one could
    // still be refused.
    ASSERT_EQ(::waitpid(primera, &estado, 0), primera);
    // Asks from a new process so that this one does not take the lock, which the following test
    // needs to find free.
    const pid_t siguiente = ::fork();
    ASSERT_GE(siguiente, 0);
    if (siguiente == 0)
        ::_exit(OtraCopiaEnEjecucion() ? 1 : 0);
    ASSERT_EQ(::waitpid(siguiente, &estado, 0), siguiente);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "the copy after the first one ended starts";
}

// Before any test takes the lock in this process: a copy that died holding it leaves it free.
TEST_F(InicioTest, TheLockOfACopyThatDiedIsTakenOver)
{
    const pid_t copia = ::fork();
    ASSERT_GE(copia, 0);
    if (copia == 0)
        ::_exit(OtraCopiaEnEjecucion() ? 1 : 0); // dies holding the lock, nothing cleaned up
    int estado = 0;
    // Waiting also removes the ended child from the process table. Until then its process number
    // would still exist, and its lock could look held.
    ASSERT_EQ(::waitpid(copia, &estado, 0), copia);
    ASSERT_TRUE(WIFEXITED(estado));
    ASSERT_EQ(WEXITSTATUS(estado), 0) << "the other copy got the lock";
    ASSERT_TRUE(QFile::exists(RutaCerrojoDeCopia())) << "it left its lock file";
    // The file left behind does not count as a running copy. After this call the process holds the
    // lock itself, so the later tests can call Arrancar again and again.
    EXPECT_FALSE(OtraCopiaEnEjecucion());
}

TEST_F(InicioTest, TheCopyLockIsTheUsersOwnWhateverTheEnvironmentSays)
{
    // The places set for the tests are kept, because the empty strings below switch to the
    // program's own.
    const QString dePrueba = RutaCerrojoDeCopia();
    const QString reservaDePrueba = CarpetaCerrojoDeReserva();
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const QByteArray home = qgetenv("HOME");
    // The program's own places, only looked at.
    EstablecerRutaCerrojoDeCopia(QString());
    EstablecerCarpetaCerrojoDeReserva(QString());
    QStringList rutas;
    QStringList reservas;
    // Asks for both places under three different environments; a path taken from TMPDIR or HOME
    // would change from one round to the next.
    for (const char *otra : {"/tmp", "/var/tmp", "/nada"}) {
        qputenv("TMPDIR", otra);
        qputenv("HOME", otra);
        rutas.append(RutaCerrojoDeCopia());
        reservas.append(CarpetaCerrojoDeReserva());
    }
    // Everything is put back before the first check, since a failed ASSERT or the skip below
    // leaves the function at once.
    EstablecerRutaCerrojoDeCopia(dePrueba);
    EstablecerCarpetaCerrojoDeReserva(reservaDePrueba);
    for (const auto &[nombre, valor] : {std::pair{"TMPDIR", tmpdir}, std::pair{"HOME", home}}) {
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing. Only the null case is unset again, so both states come back as
        // they were.
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    }

    EXPECT_EQ(rutas.value(1).toStdString(), rutas.value(0).toStdString());
    EXPECT_EQ(rutas.value(2).toStdString(), rutas.value(0).toStdString());
    // The reserve is one fixed folder per user: for user id 1000 it is /tmp/cuentacorriente-1000
    // in the three rounds.
    EXPECT_EQ(reservas, QStringList(3, QStringLiteral("/tmp/cuentacorriente-%1").arg(::getuid())));
    const passwd *usuario = ::getpwuid(::getuid());
    ASSERT_NE(usuario, nullptr);
    // The expected home comes from the user database, not from HOME. cleanPath removes such things
    // as a trailing slash, which absolutePath would not show.
    const QString casa = QFile::decodeName(usuario->pw_dir);
    EXPECT_EQ(QFileInfo(rutas.value(0)).absolutePath().toStdString(), QDir::cleanPath(casa).toStdString());
    // No other user can plant a file there.
    const QFileInfo suya(casa);
    if (!suya.isDir())
        GTEST_SKIP() << "this user has no home folder: " << casa.toStdString();
    EXPECT_EQ(suya.ownerId(), ::getuid());
    EXPECT_FALSE(suya.permissions() & QFileDevice::WriteOther);
}

// The folder is left empty on purpose. The text belongs to the engine, so it is only required not
// to be empty.
TEST_F(InicioTest, WithoutConfIniTheEnginesRefusalIsShownAndNothingLogged)
{
    EXPECT_FALSE(Arrancar());
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Critico);
    EXPECT_FALSE(mensajes.Mensajes().at(0).texto.isEmpty());
    EXPECT_EQ(finales.size(), 1);
    EXPECT_EQ(ventana, nullptr) << "no main window";
    EXPECT_FALSE(QFile::exists(Log()));
}

TEST_F(InicioTest, ADamagedValueLogsSetParamsAndTheRefusalIsShown)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    // Replaces the prepared value with plain text while the rest of Conf.ini stays good, so the
    // failure comes from this one entry.
    ASSERT_TRUE(WriteProfileString(QStringLiteral("DataBaseName"), QStringLiteral("Name"), QStringLiteral("ABC"),
                                   carpeta.path() + QStringLiteral("/Conf.ini")));
    EXPECT_FALSE(Arrancar());
    QFile log(Log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(log.readAll());
    EXPECT_EQ(texto.count(QStringLiteral("Nuevo Error - Cargando valores...")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("method name: SetParams")));
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Critico);
    EXPECT_EQ(ventana, nullptr);
}

// Opening a named pipe can block until somebody opens its other end, and writing through a link
// would create or change a file elsewhere. In both cases the log entry is given up, but the
// message must still appear.
TEST_F(InicioTest, ALogThatIsANamedPipeOrALinkIsSkippedAndTheRefusalIsShown)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    ASSERT_TRUE(WriteProfileString(QStringLiteral("DataBaseName"), QStringLiteral("Name"), QStringLiteral("ABC"),
                                   carpeta.path() + QStringLiteral("/Conf.ini")));
    const QString ajeno = carpeta.path() + QStringLiteral("/ajeno.txt");
    for (const bool tuberia : {true, false}) {
        SCOPED_TRACE(tuberia ? "named pipe" : "link");
        // The second round finds the pipe of the first one in the place where the link has to go.
        QFile::remove(Log());
        if (tuberia)
            ASSERT_EQ(::mkfifo(QFile::encodeName(Log()).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(ajeno, Log()));
        // Forgets the first round's message, so that the count of one below belongs to this round.
        mensajes.Limpiar();
        EXPECT_FALSE(Arrancar());
        ASSERT_EQ(mensajes.Mensajes().size(), 1);
        EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Critico);
        EXPECT_EQ(ventana, nullptr);
        // The link points to a file that does not exist, so its appearance would show that the log
        // was written through the link.
        EXPECT_FALSE(QFileInfo::exists(ajeno));
    }
}

TEST_F(InicioTest, AConfIniThatIsANamedPipeIsLoggedAndRefusedWithoutWaiting)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    const QString conf = carpeta.path() + QStringLiteral("/Conf.ini");
    // mkfifo fails if the name is taken, so the prepared file has to go first.
    ASSERT_TRUE(QFile::remove(conf));
    ASSERT_EQ(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
    EXPECT_FALSE(Arrancar());
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Critico);
    EXPECT_EQ(ventana, nullptr);
    QFile log(Log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(log.readAll()).count(QStringLiteral("method name: GetFromINI")), 2);
}

TEST_F(InicioTest, AnEmptyDatabaseFileIsRefused)
{
    Preparacion::CrearConfIni(carpeta.path(), FraseClave());
    const QString base = carpeta.path() + QStringLiteral("/CtaCte.db");
    // SQLite accepts a file of zero bytes as a new, empty database, so opening it would succeed.
    // The refusal has to come from a check of the program, before anything is written.
    EscribirArchivo(base, QByteArray());
    EXPECT_FALSE(Arrancar());
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).texto,
              QStringLiteral("El archivo \"%1\" no es la base de datos del programa.").arg(base));
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Critico);
    EXPECT_EQ(finales.size(), 1);
    EXPECT_EQ(ventana, nullptr);
    // Still zero bytes: the refused start created no tables in somebody's file.
    EXPECT_EQ(QFileInfo(base).size(), 0);
}

TEST_F(InicioTest, APreparedFolderOpensAndShowsTheMainWindow)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    EXPECT_TRUE(Arrancar());
    EXPECT_TRUE(mensajes.Mensajes().isEmpty());
    EXPECT_TRUE(finales.isEmpty());
    ASSERT_NE(ventana, nullptr);
    // The factory returns a widget that has not been shown, so it is Main that makes it visible.
    EXPECT_TRUE(ventana->isVisible());
    // The shared command is bound: it writes.
    Comando().SetCommandText(QStringLiteral("insert into Conceptos (Nombre, Comision) values (?, ?)"),
                             {QStringLiteral("Venta"), 1});
    EXPECT_NO_THROW(Comando().Execute());
    EXPECT_EQ(Registros().State(), adStateClosed) << "no query before the first one";
}

TEST_F(InicioTest, ADatabaseOfAnEarlierVersionReceivesTheMissingIndexAndKeepsItsRows)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    {
        // Opens the prepared database directly, without Main, to put it into the older state
        // before the start under test.
        Conexion().Open(Preparacion::kPrimeraParte + carpeta.path() + QStringLiteral("/CtaCte.db"));
        QSqlQuery consulta(Conexion().Database());
        ASSERT_TRUE(consulta.exec(QStringLiteral("drop index IxCCorrienteClienteSaldo")));
        ASSERT_TRUE(consulta.exec(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Saldo) "
                                                 "values (7, '2024-01-01', 0.1), (7, '2024-01-02', -2.5)")));
        // Lets go of the statement before the connection is closed; a query still alive would keep
        // using it.
        consulta = QSqlQuery();
        Conexion().Close();
    }
    // Lists the index names of the table in alphabetical order, so the comparison does not depend
    // on the order in which they were created.
    const auto indices = [] {
        QSqlQuery consulta(Conexion().Database());
        consulta.exec(QStringLiteral("select name from sqlite_master where type = 'index' and tbl_name = 'CCorriente' "
                                     "order by name"));
        QStringList nombres;
        while (consulta.next())
            nombres << consulta.value(0).toString();
        return nombres;
    };
    ASSERT_TRUE(Arrancar());
    EXPECT_EQ(indices(), (QStringList{"IxCCorrienteClienteFecha", "IxCCorrienteClienteSaldo"}));
    QSqlQuery filas(Conexion().Database());
    // Folds the rows into one string, each as client:date:balance. The inner select fixes their
    // order, so the two inserted rows give "7:2024-01-01:0.1 7:2024-01-02:-2.5".
    ASSERT_TRUE(filas.exec(QStringLiteral("select group_concat(IdCliente || ':' || Fecha || ':' || Saldo, ' ') "
                                          "from (select * from CCorriente order by IdCCorriente)")));
    ASSERT_TRUE(filas.next());
    EXPECT_EQ(filas.value(0).toString(), QStringLiteral("7:2024-01-01:0.1 7:2024-01-02:-2.5"));
    // The query plan of the balances reads the index alone.
    QSqlQuery plan(Conexion().Database());
    ASSERT_TRUE(plan.exec(QStringLiteral("explain query plan select IdCliente, sum(Saldo) from CCorriente "
                                         "group by IdCliente")));
    QString pasos;
    // Column 3 of SQLite's query plan holds the readable description of each step.
    while (plan.next())
        pasos += plan.value(3).toString() + QLatin1Char('\n');
    // COVERING means that the index holds both IdCliente and Saldo, so the sums are made without
    // reading the table's rows. An index on the client alone would fail here.
    EXPECT_TRUE(pasos.contains(QStringLiteral("COVERING INDEX IxCCorrienteClienteSaldo"))) << pasos.toStdString();
}

TEST_F(InicioTest, AProgramFolderHoldingASemicolonEntryStarts)
{
    // A semicolon separates the entries of a connection string. If the path were split like the
    // rest, the file name would end at "/x/path" and "a=b" would be read as another entry.
    const QString programa = carpeta.path() + QStringLiteral("/x/path;a=b");
    Preparacion::PrepararCarpeta(programa, FraseClave());
    EstablecerCarpetaPrograma(programa);
    EXPECT_TRUE(Arrancar()) << mensajes.Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(mensajes.Mensajes().isEmpty());
    // Compares the whole path, since a start with a shortened one could still open some other
    // file.
    EXPECT_EQ(Conexion().Database().databaseName(), programa + QStringLiteral("/CtaCte.db"));
}

TEST_F(InicioTest, AConnectionStringWrittenByHandWithBlanksOpensItsFile)
{
    const char *const primerasPartes[] = {
        "Provider=QSQLITE; Data Source=",
        "Provider=QSQLITE;  Data Source=",
        "Provider=QSQLITE;\tData Source=",
        "Provider=QSQLITE; Persist Security Info=False; Data Source=",
    };
    for (const char *primera : primerasPartes) {
        SCOPED_TRACE(primera);
        // Each round has its own folder, so no Conf.ini or database is carried over from the round
        // before.
        QTemporaryDir programa;
        EstablecerCarpetaPrograma(programa.path());
        Preparacion::PrepararCarpeta(programa.path(), FraseClave());
        // The text stops after "Data Source=" without a file; the start completes it with the
        // database in the program folder, as the name checked below shows.
        QString cifrada = QString::fromLatin1(primera);
        // Encrypts the string in place, because Conf.ini holds the connection string encrypted
        // with this phrase.
        DataProtection().EncryptData(cifrada, FraseClave());
        ASSERT_TRUE(WriteProfileString(QStringLiteral("DataBaseConnString"), QStringLiteral("connString"), cifrada,
                                       programa.path() + QStringLiteral("/Conf.ini")));
        mensajes.Limpiar();
        EXPECT_TRUE(Arrancar());
        EXPECT_EQ(mensajes.Textos().join(QLatin1Char('|')).toStdString(), "");
        ASSERT_EQ(Conexion().State(), adStateOpen);
        EXPECT_EQ(Conexion().Database().databaseName(), programa.path() + QStringLiteral("/CtaCte.db"));
        // TearDown runs once, after the last round, so each round frees its own window and
        // connection. The null keeps TearDown from deleting the window again, and the close comes
        // before the folder is removed.
        delete ventana;
        ventana = nullptr;
        Conexion().Close();
    }
}

TEST_F(InicioTest, AMainWindowThatCannotBeShownEndsTheProgram)
{
    Preparacion::PrepararCarpeta(carpeta.path(), FraseClave());
    // Passes a factory that throws, in place of Arrancar. Main has to catch the error, show its
    // own fixed text instead of "sin ventana" and return false.
    EXPECT_FALSE(Main([]() -> QWidget * { throw AppError(QStringLiteral("sin ventana")); }));
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).texto,
              QStringLiteral("Problema al interactuar con el archivo de configuración"));
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Critico);
    EXPECT_EQ(mensajes.Mensajes().at(0).botones, Botones::OK);
    EXPECT_EQ(finales.size(), 1);
    // Shows the order inside Main: the connection comes first and the window after it, and a
    // failure of the window does not close the connection.
    EXPECT_EQ(Conexion().State(), adStateOpen) << "the connection was opened before";
}

} // namespace
