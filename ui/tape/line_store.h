#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivo::ui {

// The tape's lines as UTF-8, packed in chunks of kChunkLines lines: each chunk one text and
// the ends of its lines.  A million lines take one allocation per chunk instead of one per
// line, so a kept tape comes back as a few copies; and an append never moves more than one
// chunk's text, so no key press pays for moving the whole tape when it grows.
class LineStore {
  public:
    static constexpr std::size_t kChunkLines = 4096;

    void Append(std::string_view line);
    void Clear();
    // Keeps the first `count` lines and drops the rest.
    void Truncate(std::size_t count);
    [[nodiscard]] std::size_t size() const { return count_; }
    // Line `row`, valid until the next Append or Clear; `row` must be below size().
    [[nodiscard]] std::string_view operator[](std::size_t row) const;

  private:
    struct Chunk {
        std::string text;
        std::vector<std::uint32_t> ends;
    };
    std::vector<Chunk> chunks_;
    std::size_t count_ = 0;
};

}  // namespace tallivo::ui
