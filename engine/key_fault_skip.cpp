// The shipped calculator: a fault inside a key press ends only the step it broke.
#include "engine/key_fault.h"

namespace tallivo::engine {

void HandleKeyFault() noexcept {}

}  // namespace tallivo::engine
