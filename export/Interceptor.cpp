/*
 * Holds one program-wide replaceable callback and passes each announced member name to it.
 */
#include "Interceptor.h"

#include "Reemplazable.h"

namespace {
Reemplazable<InterceptorDeMiembros> &Interceptor()
{
    static Reemplazable<InterceptorDeMiembros> interceptor;
    return interceptor;
}
} // namespace

InterceptorDeMiembros EstablecerInterceptor(InterceptorDeMiembros interceptor)
{
    return Interceptor().Establecer(std::move(interceptor));
}

void AnunciarMiembro(const QString &miembro)
{
    // An empty std::function throws std::bad_function_call when called, hence the test first.
    if (Interceptor().Actual())
        Interceptor().Actual()(miembro);
}
