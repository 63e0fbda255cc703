#pragma once

#include <QString>
#include <functional>

// Opens a help document with the desktop's associated program; when that fails, also
// when the desktop's opener reports later that it found no program, offers a choice of
// program. Shows no message of its own and never waits.
void AbrirManual(const QString &documento);

// How documents are handed to the desktop; tests replace both steps.
struct AbridorDeDocumentos
{
    std::function<bool(const QString &)> abrir;          // true when the desktop took it
    std::function<void(const QString &)> elegirPrograma; // the program-choice dialog
};
AbridorDeDocumentos EstablecerAbridor(AbridorDeDocumentos abridor);
// The desktop's own: xdg-open, whose failure (found later, from its exit) offers the chooser
// that is in place then; the program-choice dialog.
AbridorDeDocumentos AbridorDelEscritorio();

// Shows a folder in the desktop's file browser (same seam as the documents); throws
// AppError when the browser cannot be started. An opener that reports later that it found
// no program offers a choice of program, as for a document.
void MostrarCarpeta(const QString &carpeta);
