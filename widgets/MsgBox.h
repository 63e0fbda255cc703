#pragma once

#include <QString>
#include <functional>

// The program's one message box: a text, OK or Yes/No, an icon, the application's
// title. Tests install a responder that answers instead of the user.
enum class Botones { OK, SiNo };
enum class Icono { Ninguno, Informacion, Pregunta, Critico };
enum Respuesta { vbOK = 1, vbYes = 6, vbNo = 7 };

int MsgBox(const QString &texto, Botones botones = Botones::OK, Icono icono = Icono::Ninguno);

using RespondedorMsgBox = std::function<int(const QString &texto, Botones botones, Icono icono)>;
// Replaces the dialog (an empty function restores it); returns the previous responder.
RespondedorMsgBox EstablecerRespondedorMsgBox(RespondedorMsgBox respondedor);

// Shorthands for the two kinds every window uses.
inline void Informar(const QString &texto)
{
    MsgBox(texto, Botones::OK, Icono::Informacion);
}
inline bool Confirmar(const QString &texto)
{
    return MsgBox(texto, Botones::SiNo, Icono::Pregunta) == vbYes;
}
