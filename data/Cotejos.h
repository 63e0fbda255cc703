#pragma once

class QSqlDatabase;

// The names' comparisons (Nombres.h) as the engine's statements use them: collations Espanol
// and SinMayusculas, function Plegado. They live on the connection only.

// Puts them on an open SQLite connection; throws AppError when
// the engine refuses them.
void RegistrarComparaciones(QSqlDatabase &db);
