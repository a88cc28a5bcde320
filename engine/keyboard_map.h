#pragma once

#include <optional>

#include "engine/keys.h"

namespace tallivo::engine {

// The key that a typed character runs, or nullopt for a character that runs nothing.
// `localePoint` is a second character for the decimal point key besides ".": the decimal mark
// of the user's locale where that is not a point, such as the comma of German or French.
// 0, or a character that the map already uses (the "." itself, "+", a digit), adds nothing.
[[nodiscard]] std::optional<KeyNumber> KeyForCharacter(CharCode code,
                                                       CharCode localePoint = 0) noexcept;

}  // namespace tallivo::engine
