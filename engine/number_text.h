#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between register values and the texts on the display, the tape and the
// memory tooltip.  They always use "." and never group digits, whatever the locale.
namespace tallivo::engine {

// Reads an entry: optional "-", digits with at most one "." anywhere, optionally followed
// by an exponent ("E" or "e", optional sign, digits).  A lone "." reads as 0, "-." as -0.
// Values beyond the double range give +/-infinity; tiny ones give 0 or a subnormal.
// Empty text and anything else give nullopt.
[[nodiscard]] std::optional<double> ParseEntry(std::string_view text);

// At most 15 significant digits, rounded half away from zero; plain digits for
// 1e-5 <= |x| < 1e15, else d.dddE+XX.  The text of a finite value never reads back as
// infinity: the few doubles that would round up beyond the largest one are cut instead.
// Infinities and NaN give "Infinity", "-Infinity" and "Undefined".
[[nodiscard]] std::optional<std::string> FormatGeneral(double value);

// Rounds the 15-digit decimal value half away from zero to the decimals of `pattern`
// ("0", "0.0", "0.00" or "0.000"); values of 1e15 and more get the general text.
// Gives nullopt for any other pattern.
[[nodiscard]] std::optional<std::string> FormatFixed(double value, std::string_view pattern);

}  // namespace tallivo::engine
