#pragma once

#include <QDate>
#include <QString>

class DropDown;
class ListView;

// The clients' current-account ledger: the table CCorriente, one row per movement.
class ClsCCorriente
{
public:
    // Brings a typed number to the user's monetary decimal separator (see CambiarDecimal.h).
    QString CambiarDecimal(const QString &Principal, const QString &Leer, QString &Valor);
};

ClsCCorriente &DatosCuentaCorriente();
