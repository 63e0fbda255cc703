#pragma once

#include "MDIPrincipal.h"

// The program's windows and its balances report, as main.cpp gives them to the main frame.
MDIPrincipal::Ventanas VentanasDelPrograma();
