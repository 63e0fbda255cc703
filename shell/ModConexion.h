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

// True when the query finds a row. The shared result set is closed again, also before a
// failure is thrown.
bool HayFilas(const QString &sql, const QVariantList &parametros = {});

// A delete that would leave rows of another table pointing at nothing: when the query of
// those rows finds one, motivo is shown and nothing is deleted. Gives false then and after
// any failure, which is shown like EjecutarComando's.
bool BorrarSiNadaDepende(const QString &sqlDependientes, const QString &sqlBorrado, const QVariantList &parametros,
                         const QString &motivo);

class DropDown;
// Fills a drop-down list from a query: each row's text field as an entry, its key field as
// the entry's item value, in the query's order, nothing selected. The query opens before
// the list is emptied unless vaciarAntes; a failure shows its description, closes the
// shared result set and keeps the entries added before it.
void LlenarDropDown(DropDown &pCombo, const QString &sql, const QVariantList &parametros, const QString &campoTexto,
                    const QString &campoClave, bool vaciarAntes = false);

// Closes the shared result set when an error left it open.
void CerrarRegistrosSiAbierto();

// The start routine: refuses a second copy, reads Conf.ini, opens the connection,
// prepares the command and shows the main window made by crearVentanaPrincipal.
// Returns false when the process was ended (a refusal or a start-up failure was shown).
bool Main(const std::function<QWidget *()> &crearVentanaPrincipal);
