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

}  // namespace

std::optional<std::string_view> KeyName(engine::KeyNumber key) {
    if (key < 0 || key >= engine::key::kCount) {
        return std::nullopt;
    }
    return kNames[static_cast<std::size_t>(key)];
}

std::optional<engine::KeyNumber> KeyNamed(std::string_view name) {
    for (std::size_t key = 0; key < kNames.size(); ++key) {
        if (kNames[key] == name) {
            return static_cast<engine::KeyNumber>(key);
        }
    }
    return std::nullopt;
}

}  // namespace tallivo::document
