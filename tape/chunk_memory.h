#pragma once

#include <cstddef>

namespace tallivo::tape {

// Where the chunks of the long lists (chunked_vector.h) live.  A million lines fill about a
// hundred megabytes of chunks, and each fresh 4 KiB page costs a fault when it is first
// written: on a virtual machine that is a quarter of a second for 64 MiB, most of the time of
// opening a long tape.  So chunks are cut out of 2 MiB regions that the kernel is asked to
// back with huge pages, one fault for 512 pages.  Blocks of a size that is freed are used
// again for that size; a region whose blocks are all free goes back to the system, all but one
// kept for the next chunk.  Thread safe: a chunk that a save shares may be freed on its thread.
// A block of 2 MiB or more, a long list held in one piece, is mapped alone with the same
// advice.  Elsewhere than on Linux, and under the address sanitizer (which watches each block only
// when malloc gives it), a chunk is an ordinary allocation.

// A block of `bytes`, aligned for any type; throws std::bad_alloc.
[[nodiscard]] void* AllocateChunk(std::size_t bytes);
// Gives back a block from AllocateChunk of the same `bytes`.
void FreeChunk(void* block, std::size_t bytes) noexcept;
// The bytes of the regions held now, which malloc's own count does not see.
[[nodiscard]] std::size_t ChunkRegionBytes() noexcept;

// The allocator of a chunk's elements, and of a long list held in one piece.
template <typename T>
struct ChunkAllocator {
    using value_type = T;

    ChunkAllocator() = default;
    template <typename U>
    explicit ChunkAllocator(const ChunkAllocator<U>& /*other*/) noexcept {}

    // The standard's names, which std::vector calls.
    // NOLINTNEXTLINE(readability-identifier-naming)
    [[nodiscard]] T* allocate(std::size_t count) {
        return static_cast<T*>(AllocateChunk(count * sizeof(T)));
    }
    // NOLINTNEXTLINE(readability-identifier-naming)
    void deallocate(T* block, std::size_t count) noexcept { FreeChunk(block, count * sizeof(T)); }

    friend bool operator==(const ChunkAllocator& /*a*/, const ChunkAllocator& /*b*/) {
        return true;
    }
};

}  // namespace tallivo::tape
