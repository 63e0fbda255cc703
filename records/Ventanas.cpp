/*
 * RegistrarVentanas has an empty body, so calling it changes nothing.
 */
#include "Ventanas.h"

#include "MDIPrincipal.h"

void RegistrarVentanas()
{
}
