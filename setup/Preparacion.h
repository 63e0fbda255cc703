#pragma once

#include <QString>

// Making a program folder ready: the database from the schema and Conf.ini pointing
// at it, each only when missing (an empty database file counts as missing). Throws
// AppError on failure.
namespace Preparacion {

inline const QString kPrimeraParte = QStringLiteral("Provider=QSQLITE;Data Source=");
inline const QString kNombreBase = QStringLiteral("CtaCte.db");

// Lays the schema into a new or empty database file; false when the file is already
// the program's database. Any other file is refused and left as it is.
bool CrearBaseDeDatos(const QString &archivo);
// Writes Conf.ini with both values enciphered under the pass phrase; false when it existed.
bool CrearConfIni(const QString &carpeta, const QString &fraseClave, const QString &nombreBase = kNombreBase);
// Both of the above for a program folder.
void PrepararCarpeta(const QString &carpeta, const QString &fraseClave);

} // namespace Preparacion
