#include "Plataforma.h"

#include "AppError.h"
#include "Reemplazable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The program's folder, the lock's two places: empty for the program's own.
Reemplazable<QString> &CarpetaFijada()
{
    static Reemplazable<QString> carpeta;
    return carpeta;
}

Reemplazable<QString> &RutaCerrojoFijada()
{
    static Reemplazable<QString> ruta;
    return ruta;
}

Reemplazable<QString> &ReservaFijada()
{
    static Reemplazable<QString> reserva;
    return reserva;
}

Reemplazable<std::function<void(int)>> &Terminador()
{
    static Reemplazable<std::function<void(int)>> terminador;
    return terminador;
}
} // namespace

QString CarpetaPrograma()
{
    if (!CarpetaFijada().Actual().isEmpty())
        return CarpetaFijada().Actual();
    return QCoreApplication::applicationDirPath();
}

QString EstablecerCarpetaPrograma(const QString &carpeta)
{
    QString limpia = QDir::cleanPath(carpeta);
    while (limpia.size() > 1 && limpia.endsWith(QLatin1Char('/')))
        limpia.chop(1);
    return CarpetaFijada().Establecer(limpia);
}

namespace {
// The kernel lets go of the lock when the copy that holds it ends, however it ends: the lock
// of a copy that died is free without anything to clean up. The file itself stays: removing
// it would let a copy that opened it just before hold a lock on a name no one else sees.
class Cerrojo
{
public:
    enum Resultado { Hecho, DeOtraCopia, NoSePudo };

    ~Cerrojo() { Soltar(); }
    bool Tomado() const { return m_archivo >= 0; }
    // Only this process's hold: a process forked from it keeps its own.
    void Soltar()
    {
        if (m_archivo >= 0)
            ::close(m_archivo);
        m_archivo = -1;
    }

    // The lock file at ruta; motivo says why it could not be made.
    Resultado Tomar(const QString &ruta, QString &motivo)
    {
        if (ruta.isEmpty()) {
            motivo = QStringLiteral("el usuario no tiene carpeta personal");
            return NoSePudo;
        }
        return Bloquear(::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), motivo);
    }

    // The lock file in a folder that only this user may write, made when missing.
    Resultado TomarEnCarpetaPropia(const QString &carpeta, QString &motivo)
    {
        const QByteArray nativa = QFile::encodeName(carpeta);
        if (::mkdir(nativa.constData(), 0700) != 0 && errno != EEXIST) {
            motivo = qt_error_string(errno);
            return NoSePudo;
        }
        const int propia = ::open(nativa.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (propia < 0) {
            motivo = errno == ENOTDIR || errno == ELOOP ? QStringLiteral("no es una carpeta") : qt_error_string(errno);
            return NoSePudo;
        }
        struct stat datos;
        if (::fstat(propia, &datos) != 0 || datos.st_uid != ::getuid() || (datos.st_mode & 077) != 0) {
            ::close(propia);
            motivo = QStringLiteral("no es sólo del usuario");
            return NoSePudo;
        }
        const int archivo = ::openat(propia, "cuentacorriente.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        const int error = errno;
        ::close(propia);
        errno = error;
        return Bloquear(archivo, motivo);
    }

private:
    Resultado Bloquear(int archivo, QString &motivo)
    {
        if (archivo < 0) {
            motivo = qt_error_string(errno);
            return NoSePudo;
        }
        if (::flock(archivo, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(archivo);
            if (error == EWOULDBLOCK)
                return DeOtraCopia;
            motivo = qt_error_string(error);
            return NoSePudo;
        }
        m_archivo = archivo;
        return Hecho;
    }

    int m_archivo = -1;
};

Cerrojo &CerrojoDeCopia()
{
    static Cerrojo cerrojo;
    return cerrojo;
}
} // namespace

QString RutaCerrojoDeCopia()
{
    if (!RutaCerrojoFijada().Actual().isEmpty())
        return RutaCerrojoFijada().Actual();
    // In the user's home folder as the password database gives it: only the user writes
    // there, and every copy of the user finds it whatever the environment says.
    const passwd *usuario = ::getpwuid(::getuid());
    if (!usuario || !usuario->pw_dir || !*usuario->pw_dir)
        return QString();
    return QFile::decodeName(usuario->pw_dir) + QStringLiteral("/.cuentacorriente.lock");
}

QString EstablecerRutaCerrojoDeCopia(const QString &ruta)
{
    CerrojoDeCopia().Soltar();
    return RutaCerrojoFijada().Establecer(ruta);
}

QString CarpetaCerrojoDeReserva()
{
    if (!ReservaFijada().Actual().isEmpty())
        return ReservaFijada().Actual();
    // A fixed place, not the environment's temporary folder: every copy of the user finds it.
    return QStringLiteral("/tmp/cuentacorriente-%1").arg(::getuid());
}

QString EstablecerCarpetaCerrojoDeReserva(const QString &carpeta)
{
    CerrojoDeCopia().Soltar();
    return ReservaFijada().Establecer(carpeta);
}

int AbrirArchivoComun(const QString &ruta, int banderas)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    const int archivo = ::open(nativa.constData(), banderas | O_NONBLOCK | O_CLOEXEC, 0666);
    if (archivo < 0)
        return -1;
    struct stat datos;
    if (::fstat(archivo, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(archivo);
        errno = EINVAL;
        return -1;
    }
    return archivo;
}

bool OtraCopiaEnEjecucion()
{
    Cerrojo &cerrojo = CerrojoDeCopia();
    if (cerrojo.Tomado())
        return false;
    const QString casa = RutaCerrojoDeCopia();
    QString motivoCasa;
    if (const Cerrojo::Resultado r = cerrojo.Tomar(casa, motivoCasa); r != Cerrojo::NoSePudo)
        return r == Cerrojo::DeOtraCopia;
    // Without a home folder that can hold the lock, another place of the user's own.
    const QString reserva = CarpetaCerrojoDeReserva();
    QString motivoReserva;
    if (const Cerrojo::Resultado r = cerrojo.TomarEnCarpetaPropia(reserva, motivoReserva); r != Cerrojo::NoSePudo)
        return r == Cerrojo::DeOtraCopia;
    const QString carpetaCasa = casa.isEmpty() ? QStringLiteral("(ninguna)") : QFileInfo(casa).absolutePath();
    throw AppError(
        QStringLiteral("No se pudo crear la marca que impide abrir el programa dos veces: ni en la "
                       "carpeta \"%1\" (%2) ni en la carpeta \"%3\" (%4). Revise esas carpetas y sus "
                       "permisos.")
            .arg(QDir::toNativeSeparators(carpetaCasa), motivoCasa, QDir::toNativeSeparators(reserva), motivoReserva));
}

void TerminarProceso(int codigo)
{
    if (Terminador().Actual()) {
        Terminador().Actual()(codigo);
        return;
    }
    ::_exit(codigo);
}

std::function<void(int)> EstablecerTerminador(std::function<void(int)> terminador)
{
    return Terminador().Establecer(std::move(terminador));
}
