#pragma once

#include <cstdint>

namespace tallivo::session {

// A version 2, 3 or 4 record's kind, its payload's first byte (session_format.h).
inline constexpr std::uint8_t kBaseLines = 1U;
inline constexpr std::uint8_t kBasePanel = 2U;
inline constexpr std::uint8_t kOperation = 3U;
// Version 3 only.
inline constexpr std::uint8_t kDocumentLines = 4U;
inline constexpr std::uint8_t kDocumentInputs = 5U;
inline constexpr std::uint8_t kDocumentMarks = 6U;
inline constexpr std::uint8_t kDocumentNotes = 7U;
inline constexpr std::uint8_t kDocumentEnd = 8U;
inline constexpr std::uint8_t kDocumentLink = 9U;
// Version 4 only.
inline constexpr std::uint8_t kKeptHistory = 10U;
inline constexpr std::uint8_t kDocumentStart = 11U;

}  // namespace tallivo::session
