#pragma once

#include <functional>

class QWidget;

// The start routine: refuses a second copy, reads Conf.ini, opens the connection,
// prepares the command and shows the main window made by crearVentanaPrincipal.
// Returns false when the process was ended (a refusal or a start-up failure was shown).
bool Main(const std::function<QWidget *()> &crearVentanaPrincipal);
