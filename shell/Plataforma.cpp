#include "Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString &CarpetaFijada()
{
    static QString carpeta;
    return carpeta;
}

std::function<void(int)> &Terminador()
{
    static std::function<void(int)> terminador;
    return terminador;
}
} // namespace

QString CarpetaPrograma()
{
    if (!CarpetaFijada().isEmpty())
        return CarpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void EstablecerCarpetaPrograma(const QString &carpeta)
{
    QString limpia = QDir::cleanPath(carpeta);
    while (limpia.size() > 1 && limpia.endsWith(QLatin1Char('/')))
        limpia.chop(1);
    CarpetaFijada() = limpia;
}

static QString &RutaCerrojoFijada()
{
    static QString ruta;
    return ruta;
}

QString RutaCerrojoDeCopia()
{
    if (!RutaCerrojoFijada().isEmpty())
        return RutaCerrojoFijada();
    // In the user's home folder as the password database gives it: only the user writes
    // there, and every copy of the user finds it whatever the environment says.
    const passwd *usuario = ::getpwuid(::getuid());
    if (!usuario || !usuario->pw_dir || !*usuario->pw_dir)
        return QString();
    return QFile::decodeName(usuario->pw_dir) + QStringLiteral("/.cuentacorriente.lock");
}

void EstablecerRutaCerrojoDeCopia(const QString &ruta)
{
    RutaCerrojoFijada() = ruta;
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

namespace {
// The kernel lets go of the lock when the copy that holds it ends, however it ends: the lock
// of a copy that died is free without anything to clean up. The file itself stays: removing
// it would let a copy that opened it just before hold a lock on a name no one else sees.
class Cerrojo
{
public:
    ~Cerrojo()
    {
        if (m_archivo >= 0)
            ::close(m_archivo);
    }
    bool Tomado() const { return m_archivo >= 0; }
    bool Tomar(const QString &ruta)
    {
        const QByteArray nativa = QFile::encodeName(ruta);
        const int archivo = nativa.isEmpty() ? -1 : ::open(nativa.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (archivo < 0)
            return false;
        if (::flock(archivo, LOCK_EX | LOCK_NB) != 0) {
            ::close(archivo);
            return false;
        }
        m_archivo = archivo;
        return true;
    }

private:
    int m_archivo = -1;
};
} // namespace

bool OtraCopiaEnEjecucion()
{
    static Cerrojo cerrojo;
    if (cerrojo.Tomado())
        return false;
    return !cerrojo.Tomar(RutaCerrojoDeCopia());
}

void TerminarProceso(int codigo)
{
    if (Terminador()) {
        Terminador()(codigo);
        return;
    }
    ::_exit(codigo);
}

std::function<void(int)> EstablecerTerminador(std::function<void(int)> terminador)
{
    auto anterior = std::move(Terminador());
    Terminador() = std::move(terminador);
    return anterior;
}
