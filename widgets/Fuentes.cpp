/*
 * Builds the program's font, with DejaVu Sans standing in for Tahoma.
 */
#include "Fuentes.h"

#include <QFontDatabase>
#include <QStringList>

QFont FuenteTahoma(double puntos, bool negrita)
{
    // The font families are searched once, at the first call.
    static const bool hayTahoma = QFontDatabase::families().contains(QStringLiteral("Tahoma"));
    QFont fuente(hayTahoma ? QStringLiteral("Tahoma") : QStringLiteral("DejaVu Sans"));
    if (!hayTahoma)
        fuente.setStretch(QFont::SemiCondensed);
    fuente.setPointSizeF(puntos);
    fuente.setBold(negrita);
    return fuente;
}
