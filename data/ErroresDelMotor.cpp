/*
 * Turns a failure reported by SQLite into a Spanish text. DescripcionDelMotor first settles on a
 * primary result code, from the number given or, without one, from the English message. With that
 * code it tries the patterns that keep the name of the table, column or rule at fault, and falls
 * back to one fixed text per code. A message that cannot be tied to a code comes back in its own
 * words, merely trimmed.
 */
#include "ErroresDelMotor.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// The engine's texts that name something ("no such table: X"): the pattern and its Spanish
// text, where %1 stands for what was named.
struct Patron
{
    // Must be a primary code: it is compared after the extended part has been masked off, so an
    // extended code here would not match.
    int codigo;
    // Plain ASCII, since it is read as Latin-1, and anchored at both ends so that a phrase inside
    // a longer message does not count.
    const char *ingles;
    // Read as UTF-8 because of the accents. It holds %1 just where the pattern has a capture
    // group.
    const char *espanol;
};

// Searched from the top, and the first match decides, so a broader pattern belongs below a
// narrower one with the same code.
constexpr Patron kPatrones[] = {
    {SQLITE_ERROR, "^no such table: (.*)$", "No existe la tabla: %1"},
    {SQLITE_ERROR, "^no such column: (.*)$", "No existe la columna: %1"},
    {SQLITE_ERROR, "^no such function: (.*)$", "No existe la función: %1"},
    {SQLITE_ERROR, "^no such collation sequence: (.*)$", "No existe el orden de comparación: %1"},
    {SQLITE_ERROR, "^no such index: (.*)$", "No existe el índice: %1"},
    {SQLITE_ERROR, "^near \"(.*)\": syntax error$", "Error de sintaxis cerca de \"%1\""},
    {SQLITE_ERROR, "^table (.*) already exists$", "Ya existe la tabla %1"},
    {SQLITE_ERROR, "^(.*) has no column named .*$", "Falta una columna en la tabla %1"},
    {SQLITE_CONSTRAINT, "^UNIQUE constraint failed: (.*)$", "Ya existe un registro con el mismo valor en: %1"},
    {SQLITE_CONSTRAINT, "^NOT NULL constraint failed: (.*)$", "Falta un valor obligatorio en: %1"},
    {SQLITE_CONSTRAINT, "^CHECK constraint failed: (.*)$", "Un valor no cumple la regla de la tabla: %1"},
    {SQLITE_CONSTRAINT, "^FOREIGN KEY constraint failed$", "Un registro depende de otro que no existe"},
    {SQLITE_CONSTRAINT, "^constraint failed$", "Un valor no cumple una regla de la tabla"},
};

// One text per result code, for the engine's fixed descriptions.
QString TextoDelCodigo(int codigo)
{
    // Expects a primary code; an extended one would end in the default branch.
    switch (codigo) {
    case SQLITE_ERROR:
        return QStringLiteral("Error en la instrucción de la base de datos");
    case SQLITE_INTERNAL:
        return QStringLiteral("Error interno del motor de la base de datos");
    case SQLITE_PERM:
        return QStringLiteral("Acceso denegado a la base de datos");
    case SQLITE_ABORT:
        return QStringLiteral("La operación fue cancelada");
    case SQLITE_BUSY:
        return QStringLiteral("La base de datos está bloqueada por otro programa");
    case SQLITE_LOCKED:
        return QStringLiteral("Una tabla de la base de datos está bloqueada");
    case SQLITE_NOMEM:
        return QStringLiteral("No hay memoria suficiente");
    case SQLITE_READONLY:
        return QStringLiteral("La base de datos es de sólo lectura: no se puede escribir en ella");
    case SQLITE_INTERRUPT:
        return QStringLiteral("La operación fue interrumpida");
    case SQLITE_IOERR:
        return QStringLiteral("Error de lectura o escritura en el disco de la base de datos");
    case SQLITE_CORRUPT:
        return QStringLiteral("El archivo de la base de datos está dañado");
    case SQLITE_NOTFOUND:
        return QStringLiteral("No se encontró lo pedido en la base de datos");
    case SQLITE_FULL:
        return QStringLiteral("La base de datos o el disco están llenos");
    case SQLITE_CANTOPEN:
        return QStringLiteral("No se puede abrir el archivo de la base de datos");
    case SQLITE_PROTOCOL:
        return QStringLiteral("Falló el bloqueo del archivo de la base de datos");
    case SQLITE_SCHEMA:
        return QStringLiteral("Las tablas de la base de datos cambiaron");
    case SQLITE_TOOBIG:
        return QStringLiteral("El texto o el dato es demasiado grande");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Un valor no cumple una regla de la tabla");
    case SQLITE_MISMATCH:
        return QStringLiteral("No coinciden los tipos de datos");
    case SQLITE_MISUSE:
        return QStringLiteral("Uso incorrecto de la base de datos");
    case SQLITE_NOLFS:
        return QStringLiteral("El sistema no admite archivos de ese tamaño");
    case SQLITE_AUTH:
        return QStringLiteral("Autorización denegada");
    case SQLITE_RANGE:
        return QStringLiteral("Parámetro fuera de rango");
    case SQLITE_NOTADB:
        return QStringLiteral("El archivo no es una base de datos");
    // Keeps the number for codes without a text of their own: 16 gives "Error de la base de datos
    // (código 16)".
    default:
        return QStringLiteral("Error de la base de datos (código %1)").arg(codigo);
    }
}

// The code of an English description when the driver gave none.
int CodigoDelTexto(const QString &mensaje)
{
    // The primary error codes run without gaps between these two bounds, so each fixed description
    // can be compared in turn: "database is locked" gives SQLITE_BUSY, 5.
    for (int codigo = SQLITE_ERROR; codigo <= SQLITE_NOTADB; ++codigo)
        if (mensaje.compare(QLatin1String(sqlite3_errstr(codigo)), Qt::CaseInsensitive) == 0)
            return codigo;
    // Messages that carry a name equal no fixed description and need the patterns: "no such table:
    // Cliente" gives SQLITE_ERROR.
    for (const Patron &p : kPatrones)
        if (QRegularExpression(QLatin1String(p.ingles)).match(mensaje).hasMatch())
            return p.codigo;
    // Negative, so it cannot be mistaken for an SQLite result code.
    return -1;
}

} // namespace

QString DescripcionDelMotor(int codigo, const QString &mensaje)
{
    // The anchored patterns and the whole-text comparison would miss a message with a stray space
    // or line end.
    const QString texto = mensaje.trimmed();
    // The low byte of an extended code is its primary code: 2067, a UNIQUE violation, is 0x813 and
    // leaves 0x13, that is 19, SQLITE_CONSTRAINT. Zero or a negative number means that no code
    // came, and the text has to tell.
    const int primario = codigo > 0 ? (codigo & 0xff) : CodigoDelTexto(texto);
    if (primario < 0)
        return texto;
    for (const Patron &p : kPatrones) {
        // A pattern counts only under its own code, so a trigger's text that happens to read like
        // "no such table: X" is not translated.
        if (p.codigo != primario)
            continue;
        const QRegularExpressionMatch m = QRegularExpression(QLatin1String(p.ingles)).match(texto);
        // Without a capture group the last index is 0 and the Spanish text is used whole. With
        // one, "UNIQUE constraint failed: Cliente.Rut" ends as "Ya existe un registro con el mismo
        // valor en: Cliente.Rut".
        if (m.hasMatch())
            return m.lastCapturedIndex() >= 1 ? QString::fromUtf8(p.espanol).arg(m.captured(1))
                                              : QString::fromUtf8(p.espanol);
    }
    // A trigger's own text (raise) is the database's rule, written by whoever made it.
    if (primario == SQLITE_CONSTRAINT && !texto.isEmpty())
        return texto;
    // Reached when no pattern fits, or when a constraint failure brings no text. The English
    // wording is dropped here.
    return TextoDelCodigo(primario);
}
