#pragma once

#include <QString>

// The pass phrase under which the two values of Conf.ini are enciphered: a setting of
// the system, never stored in Conf.ini nor written to the error log. It is read from the
// settings of organisation and application "CuentaCorriente", key "Cifrado/FraseClave";
// when the setting is absent or empty, the program's own nine-character phrase applies.
// The program only reads the setting, never writes it.
QString FraseClave();
