#pragma once

// Tells the main window how to make each child window and run the report.
void RegistrarVentanas();
