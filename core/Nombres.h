#pragma once

#include <QString>
#include <QStringView>

// How the program orders, finds and compares the names of clients, salespeople and concepts.
// Every list sorts through CompararNombres, the database's statements through what
// RegistrarComparaciones puts on their connection:
// - collation Espanol: Spanish order, for "order by Nombre collate Espanol";
// - collation SinMayusculas: MismoNombre, for "where Nombre = ? collate SinMayusculas";
// - function Plegado(texto): PlegarParaBuscar, for the quick searches.
// They live on the connection only, never in the schema or an index, so that the file stays
// one that every SQLite tool opens, reads and writes.

// Spanish order: accents and letter case do not move a name, Ñ follows N; names that differ
// only there are ordered by their accents, then keep their order.
int CompararNombres(QStringView a, QStringView b);

// The same name in any letter case of any letter: equal in capital letters, as the windows test
// for "NINGUNO". An accent still makes another name.
bool MismoNombre(QStringView a, QStringView b);
// The ordering behind MismoNombre: the names in capital letters.
int CompararSinMayusculas(QStringView a, QStringView b);

// A name without letter case and accents, as the quick searches compare it. Ñ keeps its tilde:
// it is a letter of its own, as in the order.
QString PlegarParaBuscar(QStringView texto);
