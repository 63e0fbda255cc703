#pragma once

#include <QString>

// The nearest boundary between two characters at or before posicion (clamped to the text):
// a cut there never leaves half of a surrogate pair.
qsizetype LimiteDeCaracter(const QString &texto, qsizetype posicion);

// True when the unit before posicion is the first half of a pair whose second half is missing.
bool MitadSuelta(const QString &texto, qsizetype posicion);
