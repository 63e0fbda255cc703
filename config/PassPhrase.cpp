#include "PassPhrase.h"

#include <QSettings>

QString FraseClave()
{
    static const QString defaultPhrase = QStringLiteral("CtaCte#26");
    const QSettings settings(QStringLiteral("CuentaCorriente"), QStringLiteral("CuentaCorriente"));
    const QString phrase = settings.value(QStringLiteral("Cifrado/FraseClave")).toString();
    return phrase.isEmpty() ? defaultPhrase : phrase;
}
