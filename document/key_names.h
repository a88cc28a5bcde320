#pragma once

#include <optional>
#include <string_view>

#include "engine/keys.h"

namespace tallivo::document {

// The name a saved tape gives key `key`; none for a number that is not a key of the face.
[[nodiscard]] std::optional<std::string_view> KeyName(engine::KeyNumber key);
// The key that `name` names; none for a name no key has.
[[nodiscard]] std::optional<engine::KeyNumber> KeyNamed(std::string_view name);

}  // namespace tallivo::document
