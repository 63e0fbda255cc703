#pragma once

#include <QString>

// The database engine's description of a failure, in Spanish: codigo is the engine's result
// code (extended or not) and mensaje its English text. A text that the database's own
// rules raise (a trigger's) is the database's and stays as it is.
QString DescripcionDelMotor(int codigo, const QString &mensaje);
