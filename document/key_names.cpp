#include "document/key_names.h"

#include <array>

namespace tallivo::document {
namespace {

// By key number.  Names, not numbers, so that a saved tape reads as what was typed and a
// renumbering of the keys would not change what an old file means.
constexpr std::array<std::string_view, engine::key::kCount> kNames = {
    "0",           "1",        "2",          "3",  "4",
    "5",           "6",        "7",          "8",  "9",
    "00",          ".",        "ClearEntry", "*",  "=",
    "/",           "ClearAll", "+",          "-",  "%",
    "GrandTotal",  "SubTotal", "M+",         "M-", "MemoryRecall",
    "MemoryClear", "Print",    "Backspace"};

// The keys of one-character names by that character: nearly every key of a long tape.
constexpr std::array<engine::KeyNumber, 128> kByCharacter = [] {
    std::array<engine::KeyNumber, 128> keys{};
    keys.fill(-1);
    for (std::size_t key = 0; key < kNames.size(); ++key) {
        if (kNames[key].size() == 1) {
            keys[static_cast<unsigned char>(kNames[key][0])] = static_cast<engine::KeyNumber>(key);
        }
    }
    return keys;
}();

}  // namespace

std::optional<std::string_view> KeyName(engine::KeyNumber key) {
    if (key < 0 || key >= engine::key::kCount) {
        return std::nullopt;
    }
    return kNames[static_cast<std::size_t>(key)];
}

std::optional<engine::KeyNumber> KeyNamed(std::string_view name) {
    if (name.size() == 1) {
        const auto character = static_cast<unsigned char>(name[0]);
        if (character >= kByCharacter.size() || kByCharacter[character] < 0) {
            return std::nullopt;
        }
        return kByCharacter[character];
    }
    for (std::size_t key = 0; key < kNames.size(); ++key) {
        if (kNames[key] == name) {
            return static_cast<engine::KeyNumber>(key);
        }
    }
    return std::nullopt;
}

}  // namespace tallivo::document
