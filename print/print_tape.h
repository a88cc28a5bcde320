#pragma once

#include "engine/panel.h"

class QWidget;

namespace tallivo {

// Puts the whole tape on paper through the platform's print dialog, modal over `parent`.
// Returns normally in every case, a cancel included.
void PrintTape(Panel& tape, QWidget* parent);

}  // namespace tallivo
