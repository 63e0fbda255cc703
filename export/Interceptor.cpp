/*
 * Keeps one callback for the whole program and passes it each announced member name; with none
 * set, announcing does nothing.
 */
#include "Interceptor.h"

namespace {
InterceptorDeMiembros &Interceptor()
{
    static InterceptorDeMiembros interceptor;
    return interceptor;
}
} // namespace

InterceptorDeMiembros EstablecerInterceptor(InterceptorDeMiembros interceptor)
{
    InterceptorDeMiembros anterior = std::move(Interceptor());
    Interceptor() = std::move(interceptor);
    return anterior;
}

void AnunciarMiembro(const QString &miembro)
{
    if (Interceptor())
        Interceptor()(miembro);
}
