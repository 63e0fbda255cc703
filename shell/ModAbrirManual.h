#pragma once

#include <QString>
#include <functional>

// Opens a help document with the desktop's associated program; when that fails,
// offers a choice of program. Shows no message of its own and never waits.
void AbrirManual(const QString &documento);

// How documents are handed to the desktop; tests replace both steps.
struct AbridorDeDocumentos
{
    std::function<bool(const QString &)> abrir;          // true when the desktop took it
    std::function<void(const QString &)> elegirPrograma; // the program-choice dialog
};
AbridorDeDocumentos EstablecerAbridor(AbridorDeDocumentos abridor);

// Shows a folder in the desktop's file browser (same seam as the documents); throws
// AppError when the browser cannot be started.
void MostrarCarpeta(const QString &carpeta);
