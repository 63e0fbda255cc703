#include "Nombres.h"

#include <QCollator>
#include <QLocale>

namespace {

const QCollator &CotejoEspanol()
{
    // Letter case is ignored; accents count after the letters.
    static const QCollator cotejo = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return cotejo;
}

} // namespace

int CompararNombres(QStringView a, QStringView b)
{
    return CotejoEspanol().compare(a, b);
}

// Equal in capital letters: the one comparison behind MismoNombre and the collation.
int CompararSinMayusculas(QStringView a, QStringView b)
{
    return a.toString().toUpper().compare(b.toString().toUpper());
}

bool MismoNombre(QStringView a, QStringView b)
{
    return CompararSinMayusculas(a, b) == 0;
}

QString PlegarParaBuscar(QStringView texto)
{
    const QString descompuesto = texto.toString().normalized(QString::NormalizationForm_D);
    QString resultado;
    resultado.reserve(descompuesto.size());
    for (qsizetype i = 0; i < descompuesto.size(); ++i) {
        const QChar c = descompuesto.at(i);
        const bool tildeDeEnie =
            c == QChar(0x0303) && i > 0
            && (descompuesto.at(i - 1) == QLatin1Char('n') || descompuesto.at(i - 1) == QLatin1Char('N'));
        if (c.category() != QChar::Mark_NonSpacing || tildeDeEnie)
            resultado.append(c);
    }
    return resultado.normalized(QString::NormalizationForm_C).toCaseFolded();
}
