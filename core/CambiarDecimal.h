#pragma once

#include <QString>
#include <functional>

// Reads registry-style values; only the user's monetary decimal separator exists here: the
// separator of SeparadorDecimal, read at every call. Throws AppError when it cannot be had.
class ShellRegistro
{
public:
    QString RegRead(const QString &ruta);
};
ShellRegistro &Registro();

// Tests give the separator (or throw) instead of the locale; an empty function restores it.
std::function<QString()> EstablecerLectorSeparadorMonetario(std::function<QString()> lector);

// Brings a typed number to the user's monetary decimal separator: when the text lacks
// the separator and it is "," or ".", the other of the two becomes it. Valor is changed too.
QString CambiarDecimal(const QString &Principal, const QString &Leer, QString &Valor);
