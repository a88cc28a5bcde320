#pragma once

#include <optional>

#include "engine/keys.h"

namespace tallivo {

// The key that a typed character runs, or nullopt for a character that runs nothing.
[[nodiscard]] std::optional<KeyNumber> KeyForCharacter(CharCode code) noexcept;

}  // namespace tallivo
