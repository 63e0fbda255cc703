#pragma once

#include "Database.h"

#include <functional>

class QWidget;

// The objects the whole program shares, each created on first use and kept until the
// process ends: every query runs on Registros, every write through Comando.
Connection &Conexion();
Command &Comando();
Recordset &Registros();

// Runs one insert, update or delete through the shared command. A failure shows its
// description in an information box and gives false: what every store's writer does.
bool EjecutarComando(const QString &sql, const QVariantList &parametros = {});

// Closes the shared result set when an error left it open.
void CerrarRegistrosSiAbierto();

// The start routine: refuses a second copy, reads Conf.ini, opens the connection,
// prepares the command and shows the main window made by crearVentanaPrincipal.
// Returns false when the process was ended (a refusal or a start-up failure was shown).
bool Main(const std::function<QWidget *()> &crearVentanaPrincipal);
