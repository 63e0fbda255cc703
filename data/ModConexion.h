#pragma once

#include "Database.h"

// The objects the whole program shares, each created on first use and kept until the
// process ends: every query runs on Registros, every write through Comando.
Connection &Conexion();
Command &Comando();
Recordset &Registros();

// True when the query finds a row. The shared result set is closed again, also before a
// failure is thrown.
bool HayFilas(const QString &sql, const QVariantList &parametros = {});

// Closes the shared result set when an error left it open.
void CerrarRegistrosSiAbierto();

// Indexes that later versions added to the schema: the setup makes them with the schema, and
// start-up gives them to databases made before them.
inline constexpr const char *kIndicesAgregados[] = {
    // Each client's balances in order: sums per client are read from the index alone.
    "create index if not exists IxCCorrienteClienteSaldo on CCorriente (IdCliente, Saldo)",
};
void AgregarIndicesFaltantes(Connection &conexion);
