/*
 * Packs lines into chunks that are all full but perhaps the last, so a row's chunk and its place
 * there follow from one division.
 */
#include "ui/tape/line_store.h"

namespace tallivo::ui {

void LineStore::Append(std::string_view line) {
    if (count_ % kChunkLines == 0) {
        Chunk& chunk = chunks_.emplace_back();
        chunk.ends.reserve(kChunkLines);
        // About as much text as the chunk before held, so a chunk seldom grows more than once.
        if (chunks_.size() > 1) {
            chunk.text.reserve(chunks_[chunks_.size() - 2].text.size() + line.size());
        }
    }
    Chunk& chunk = chunks_.back();
    chunk.text.append(line);
    chunk.ends.push_back(static_cast<std::uint32_t>(chunk.text.size()));
    ++count_;
}

void LineStore::Clear() {
    chunks_.clear();
    count_ = 0;
}

void LineStore::Truncate(std::size_t count) {
    if (count >= count_) {
        return;
    }
    // Rounds up to whole chunks: for count 5000, (5000 + 4095) / 4096 keeps 2, and the last of
    // them keeps 5000 % 4096 = 904 lines.
    chunks_.resize((count + kChunkLines - 1) / kChunkLines);
    count_ = count;
    const std::size_t inLast = count % kChunkLines;
    // At 0 the last chunk stays full, or no chunk is left for back() to name.
    if (inLast != 0) {
        Chunk& last = chunks_.back();
        last.ends.resize(inLast);
        last.text.resize(last.ends.back());
    }
}

std::string_view LineStore::operator[](std::size_t row) const {
    const Chunk& chunk = chunks_.at(row / kChunkLines);
    const std::size_t at = row % kChunkLines;
    // Ends are offsets within the chunk, so its first line begins at 0.
    const std::uint32_t begin = at == 0 ? 0 : chunk.ends.at(at - 1);
    return std::string_view(chunk.text).substr(begin, chunk.ends.at(at) - begin);
}

}  // namespace tallivo::ui
