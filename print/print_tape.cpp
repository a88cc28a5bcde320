#include "print/print_tape.h"

namespace tallivo {

void PrintTape(Panel& /*tape*/, QWidget* /*parent*/) {}

}  // namespace tallivo
