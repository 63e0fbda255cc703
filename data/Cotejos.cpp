/*
 * Lets SQL statements compare names by the same functions as the program's lists. The engine calls
 * the three callbacks with UTF-16 data, which they view in place and pass on to Nombres.h.
 * RegistrarComparaciones takes the engine's handle out of Qt's driver and has to run on a
 * connection before a statement there names Espanol, SinMayusculas or Plegado.
 */
#include "Cotejos.h"

#include "AppError.h"
#include "Nombres.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace {

QStringView Utf16(const void *datos, int bytes)
{
    // The engine counts bytes, the view QChars: 10 bytes make a view of 5.
    return QStringView(static_cast<const QChar *>(datos), bytes / static_cast<int>(sizeof(QChar)));
}

int CotejarEspanol(void *, int largoA, const void *a, int largoB, const void *b)
{
    return CompararNombres(Utf16(a, largoA), Utf16(b, largoB));
}

int CotejarSinMayusculas(void *, int largoA, const void *a, int largoB, const void *b)
{
    return CompararSinMayusculas(Utf16(a, largoA), Utf16(b, largoB));
}

void Plegado(sqlite3_context *contexto, int, sqlite3_value **valores)
{
    if (sqlite3_value_type(valores[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    // Asked for before the size: this call may convert the value, and the size must be that of the
    // UTF-16 text.
    const void *texto = sqlite3_value_text16(valores[0]);
    const QString plegado = PlegarParaBuscar(Utf16(texto, sqlite3_value_bytes16(valores[0])));
    // SQLITE_TRANSIENT makes the engine copy the text, since plegado ends with this call.
    sqlite3_result_text16(contexto, plegado.utf16(), static_cast<int>(plegado.size() * sizeof(QChar)),
                          SQLITE_TRANSIENT);
}

} // namespace

void RegistrarComparaciones(QSqlDatabase &db)
{
    const QVariant manija = db.driver()->handle();
    // The type is checked before the cast: another driver's handle points at something else.
    sqlite3 *base = manija.isValid() && qstrcmp(manija.typeName(), "sqlite3*") == 0
                        ? *static_cast<sqlite3 *const *>(manija.data())
                        : nullptr;
    if (!base)
        throw AppError(QStringLiteral("La conexión no es de SQLite: no se pueden comparar los nombres."));
    const int resultados[] = {
        sqlite3_create_collation(base, "Espanol", SQLITE_UTF16_ALIGNED, nullptr, CotejarEspanol),
        sqlite3_create_collation(base, "SinMayusculas", SQLITE_UTF16_ALIGNED, nullptr, CotejarSinMayusculas),
        sqlite3_create_function(base, "Plegado", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, Plegado, nullptr,
                                nullptr),
    };
    for (const int resultado : resultados)
        if (resultado != SQLITE_OK)
            throw AppError(
                QStringLiteral("No se pudieron preparar las comparaciones de nombres (código %1).").arg(resultado));
}
