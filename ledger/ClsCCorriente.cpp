#include "ClsCCorriente.h"

#include "CambiarDecimal.h"

ClsCCorriente &DatosCuentaCorriente()
{
    static ClsCCorriente datos;
    return datos;
}

QString ClsCCorriente::CambiarDecimal(const QString &Principal, const QString &Leer, QString &Valor)
{
    return ::CambiarDecimal(Principal, Leer, Valor);
}
