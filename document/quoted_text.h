#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallivo::document {

// Appends `text` in double quotes, so that a line of a saved tape holds any text on one line
// and shows no control character raw: `"` and `\` are escaped, a line feed, tab and carriage
// return are written \n, \t and \r, every other control character \xHH (up to DEL) or \uHHHH
// (U+0080 to U+009F).  Hex digits in lower case.
void AppendQuoted(std::string& out, std::string_view text);

// Reads a quoted text written by AppendQuoted from the start of `rest`, and moves `rest` past
// it.  None when it is not one exactly as AppendQuoted writes it.
[[nodiscard]] std::optional<std::string> ReadQuoted(std::string_view& rest);

// Whether `bytes` is well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
[[nodiscard]] bool IsUtf8(std::string_view bytes);

// Whether the UTF-8 text `text` holds a control character (C0, DEL or C1).
[[nodiscard]] bool HasControlCharacter(std::string_view text);

}  // namespace tallivo::document
