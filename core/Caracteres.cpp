#include "Caracteres.h"

#include <algorithm>

qsizetype LimiteDeCaracter(const QString &texto, qsizetype posicion)
{
    posicion = std::clamp<qsizetype>(posicion, 0, texto.size());
    if (posicion > 0 && posicion < texto.size() && texto.at(posicion - 1).isHighSurrogate()
        && texto.at(posicion).isLowSurrogate())
        --posicion;
    return posicion;
}

bool MitadSuelta(const QString &texto, qsizetype posicion)
{
    return posicion > 0 && posicion <= texto.size() && texto.at(posicion - 1).isHighSurrogate()
           && (posicion == texto.size() || !texto.at(posicion).isLowSurrogate());
}
