#pragma once

#include <QString>

// Making a program folder ready: the database from the schema and Conf.ini pointing
// at it, each only when missing. Throws AppError on failure.
namespace Preparacion {

inline const QString kPrimeraParte = QStringLiteral("Provider=QSQLITE;Data Source=");
inline const QString kNombreBase = QStringLiteral("CtaCte.db");

// Creates the database file from the schema; false when it already existed.
bool CrearBaseDeDatos(const QString &archivo);
// Writes Conf.ini with both values enciphered under the pass phrase; false when it existed.
bool CrearConfIni(const QString &carpeta, const QString &fraseClave, const QString &nombreBase = kNombreBase);
// Both of the above for a program folder.
void PrepararCarpeta(const QString &carpeta, const QString &fraseClave);

} // namespace Preparacion
