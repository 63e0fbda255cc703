#pragma once

#include <QFont>

// Tahoma where installed; otherwise a close, narrow sans-serif of the same size.
QFont FuenteTahoma(double puntos, bool negrita = false);
