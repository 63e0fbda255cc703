#pragma once

// Gives the main window the program's windows and its balances report, which live in the
// libraries above the shell.
void RegistrarVentanasDelPrograma();
