#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "tape/chunk_memory.h"

namespace tallivo::tape {

// A list that grows without ever moving what it holds.  Its elements sit in chunks of a fixed
// number; every chunk but the last is full.  A std::vector doubles now and then and moves
// every element to new memory, a pause of a hundred milliseconds and more at a few million
// lines or key presses, which the key pressed then waits for; here an append costs the same
// at any length.  Indexing is a shift and a mask.
//
// With `kShares`, a copy shares the chunks and costs a pointer a chunk: a long record is copied
// in microseconds for a save on another thread.  Whichever copy changes a shared chunk first
// gets a chunk of its own (about 64 KiB copied), so only while copies live can an element
// move; a list never copied keeps its elements where they are.  Copies may be read on other
// threads while the original changes.  Without it a copy copies every element, and reaching an
// element takes one pointer fewer.
template <typename T, bool kShares = false>
class ChunkedVector {
  public:
    // About 64 KiB a chunk, a power of two of elements.
    static constexpr std::size_t kChunkSize =
        std::bit_floor(std::max<std::size_t>(1, (std::size_t{64} << 10) / sizeof(T)));

    class ConstIterator {
      public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        ConstIterator() = default;
        ConstIterator(const ChunkedVector* of, std::size_t at) : of_(of), at_(at) {}
        reference operator*() const { return (*of_)[at_]; }
        pointer operator->() const { return &(*of_)[at_]; }
        ConstIterator& operator++() {
            ++at_;
            return *this;
        }
        ConstIterator operator++(int) {
            ConstIterator was = *this;
            ++at_;
            return was;
        }
        ConstIterator& operator--() {
            --at_;
            return *this;
        }
        ConstIterator operator--(int) {
            ConstIterator was = *this;
            --at_;
            return was;
        }
        friend bool operator==(const ConstIterator& a, const ConstIterator& b) {
            return a.at_ == b.at_;
        }

      private:
        const ChunkedVector* of_ = nullptr;
        std::size_t at_ = 0;
    };

    [[nodiscard]] std::size_t Size() const { return size_; }
    [[nodiscard]] bool Empty() const { return size_ == 0; }
    [[nodiscard]] const T& operator[](std::size_t at) const {
        return Read(chunks_[at / kChunkSize])[at % kChunkSize];
    }
    [[nodiscard]] T& operator[](std::size_t at) { return Own(at / kChunkSize)[at % kChunkSize]; }
    [[nodiscard]] const T& Back() const { return (*this)[size_ - 1]; }
    [[nodiscard]] T& Back() { return (*this)[size_ - 1]; }
    [[nodiscard]] ConstIterator begin() const { return {this, 0}; }
    [[nodiscard]] ConstIterator end() const { return {this, size_}; }
    [[nodiscard]] auto Rbegin() const { return std::reverse_iterator(end()); }
    [[nodiscard]] auto Rend() const { return std::reverse_iterator(begin()); }

    void PushBack(const T& value) { EmplaceBack(value); }
    void PushBack(T&& value) { EmplaceBack(std::move(value)); }
    template <typename... Args>
    T& EmplaceBack(Args&&... args) {
        if (size_ % kChunkSize == 0) {
            chunks_.push_back(NewChunk());
        }
        ++size_;
        return Own(chunks_.size() - 1).emplace_back(std::forward<Args>(args)...);
    }
    // A chunk's worth at a time, so a run of bytes is copied as one block.
    template <std::ranges::random_access_range Range>
    void Append(const Range& values) {
        auto from = std::ranges::begin(values);
        const auto to = std::ranges::end(values);
        while (from != to) {
            if (size_ % kChunkSize == 0) {
                chunks_.push_back(NewChunk());
            }
            Chunk& last = Own(chunks_.size() - 1);
            const auto count = std::min(static_cast<std::ptrdiff_t>(kChunkSize - last.size()),
                                        static_cast<std::ptrdiff_t>(to - from));
            last.insert(last.end(), from, from + count);
            from += count;
            size_ += static_cast<std::size_t>(count);
        }
    }
    void PopBack() { Truncate(size_ - 1); }
    // Keeps the first `count` elements (no more than there are).
    void Truncate(std::size_t count) {
        while (size_ > count) {
            Chunk& last = Own(chunks_.size() - 1);
            const std::size_t drop = std::min(last.size(), size_ - count);
            last.erase(last.end() - static_cast<std::ptrdiff_t>(drop), last.end());
            size_ -= drop;
            if (last.empty()) {
                chunks_.pop_back();
            }
        }
    }
    void Clear() {
        chunks_.clear();
        size_ = 0;
    }

    // Calls `use` with each stretch of the elements from `from` on, in order, as a span.
    template <typename Use>
    void ForEachSpan(std::size_t from, Use&& use) const {
        for (std::size_t at = from; at < size_;) {
            const Chunk& chunk = Read(chunks_[at / kChunkSize]);
            const std::size_t offset = at % kChunkSize;
            use(std::span<const T>(chunk).subspan(offset));
            at += chunk.size() - offset;
        }
    }

  private:
    // Its memory from regions that fault a huge page at a time (chunk_memory.h).
    using Chunk = std::vector<T, ChunkAllocator<T>>;
    using Slot = std::conditional_t<kShares, std::shared_ptr<Chunk>, Chunk>;

    static Slot NewChunk() {
        Chunk chunk;
        chunk.reserve(kChunkSize);
        if constexpr (kShares) {
            return std::make_shared<Chunk>(std::move(chunk));
        } else {
            return chunk;
        }
    }
    static const Chunk& Read(const Slot& slot) {
        if constexpr (kShares) {
            return *slot;
        } else {
            return slot;
        }
    }
    // Chunk `index`, made this list's own before it is changed.
    Chunk& Own(std::size_t index) {
        if constexpr (kShares) {
            std::shared_ptr<Chunk>& chunk = chunks_[index];
            if (chunk.use_count() != 1) {
                Slot own = NewChunk();
                own->assign(chunk->begin(), chunk->end());
                chunk = std::move(own);
            }
            // A copy on another thread that held the chunk has let it go: what it read comes
            // before what is written now.
            std::atomic_thread_fence(std::memory_order_acquire);
            return *chunk;
        } else {
            return chunks_[index];
        }
    }

    // Each chunk's capacity is kChunkSize from the start, so its elements never move; moving
    // a chunk when this list of chunks grows moves only its pointers.
    std::vector<Slot> chunks_;
    std::size_t size_ = 0;
};

}  // namespace tallivo::tape
