#pragma once

#include <QString>
#include <functional>

// Positions and sizes come in twips; 15 twips make one pixel at 96 dpi.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

// The pieces that tests replace: each Establecer gives back the one it replaced (an empty
// text or function: the program's own).

// The folder that holds the program, without a trailing separator.
QString CarpetaPrograma();
QString EstablecerCarpetaPrograma(const QString &carpeta); // for tests and tools

// A regular file opened without waiting (a named pipe or a device would hold the caller),
// with the open(2) flags given; a new file gets the mode 0666 less the umask. -1 when it
// cannot be opened (errno tells why) or is no regular file (errno EINVAL).
int AbrirArchivoComun(const QString &ruta, int banderas);

// Whether another copy of the program runs for this user; the first caller holds the lock.
// The lock lives in the home folder; when it cannot be made there, in the reserve folder.
// Throws AppError, naming both folders and why, when it can be made in neither.
bool OtraCopiaEnEjecucion();
// The user's own lock, in the home folder of the password database; empty when the
// user has none there.
QString RutaCerrojoDeCopia();
// Tests: their own lock, not the user's. A lock this process held at the earlier place is let go.
QString EstablecerRutaCerrojoDeCopia(const QString &ruta);
// A folder under /tmp named after the user's id, made by the first copy that needs it and
// used only while it belongs to the user alone.
QString CarpetaCerrojoDeReserva();
QString EstablecerCarpetaCerrojoDeReserva(const QString &carpeta); // tests, as above

// Ends the process at once: no handler or clean-up runs. Tests replace it to observe it.
void TerminarProceso(int codigo = 0);
std::function<void(int)> EstablecerTerminador(std::function<void(int)> terminador);
