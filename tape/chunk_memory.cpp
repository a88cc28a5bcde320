#include "tape/chunk_memory.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TALLIVO_CHUNK_REGIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLIVO_CHUNK_REGIONS 0
#endif
#endif
#if !defined(TALLIVO_CHUNK_REGIONS) && defined(__linux__)
#define TALLIVO_CHUNK_REGIONS 1
#endif

#if TALLIVO_CHUNK_REGIONS
#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>
#endif

namespace tallivo::tape {

#if TALLIVO_CHUNK_REGIONS
namespace {

constexpr std::size_t kPage = std::size_t{4} << 10;
constexpr std::size_t kRegionBytes = std::size_t{2} << 20;  // a huge page
// Blocks from 16 KiB to 64 KiB, a chunk's size, come from regions; a smaller block (a chunk
// copied with only its elements) or a larger one is an ordinary allocation.
constexpr std::size_t kSmallestBlock = std::size_t{16} << 10;
constexpr std::size_t kLargestBlock = std::size_t{64} << 10;
constexpr std::size_t kSizes = kLargestBlock / kPage + 1;

// A freed block, linked to the next of its size.
struct FreeBlock {
    FreeBlock* next = nullptr;
};

// A region's first page: its bookkeeping.  The blocks follow.
struct Region {
    Region* next = nullptr;
    Region* previous = nullptr;
    std::size_t used = kPage;  // where the blocks never handed out start
    std::size_t live = 0;      // blocks handed out and not freed
    std::array<FreeBlock*, kSizes> free{};
};

// A block of a whole list held in one piece (a document's inputs) is mapped on its own, with
// the same advice.
constexpr std::size_t kSmallestMapped = kRegionBytes;

bool FromRegions(std::size_t bytes) {
    return bytes >= kSmallestBlock && bytes <= kLargestBlock;
}

std::size_t PagesOf(std::size_t bytes) {
    return (bytes + kPage - 1) / kPage;
}

// A region at a multiple of its size, so that the kernel can back it with one huge page and a
// block finds its region by masking its address.
Region* MapRegion() {
    const std::size_t span = 2 * kRegionBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    char* const start = static_cast<char*>(mapped);
    const std::size_t skip =
        (kRegionBytes - reinterpret_cast<std::uintptr_t>(start) % kRegionBytes) % kRegionBytes;
    char* const region = start + skip;
    if (skip > 0) {
        munmap(start, skip);
    }
    munmap(region + kRegionBytes, span - skip - kRegionBytes);
    // Advice only: without huge pages the region works as well, a fault a page.
    madvise(region, kRegionBytes, MADV_HUGEPAGE);
    return new (region) Region;
}

Region* RegionOf(void* block) {
    char* const at = static_cast<char*>(block);
    return reinterpret_cast<Region*>(at - reinterpret_cast<std::uintptr_t>(at) % kRegionBytes);
}

// The regions in use, and one kept empty.  Trivially destructible, so a chunk freed by a
// static object's destructor at exit still finds it.
class Regions {
  public:
    void* Allocate(std::size_t pages) {
        const std::lock_guard lock(mutex_);
        for (Region* region = first_; region != nullptr; region = region->next) {
            if (FreeBlock* block = region->free[pages]) {
                region->free[pages] = block->next;
                ++region->live;
                return block;
            }
        }
        for (Region* region = first_; region != nullptr; region = region->next) {
            if (region->used + pages * kPage <= kRegionBytes) {
                return Carve(*region, pages);
            }
        }
        Region* region = spare_ != nullptr ? std::exchange(spare_, nullptr) : MapRegion();
        region->next = first_;
        if (first_ != nullptr) {
            first_->previous = region;
        }
        first_ = region;
        return Carve(*region, pages);
    }

    void Free(void* block, std::size_t pages) noexcept {
        const std::lock_guard lock(mutex_);
        Region* region = RegionOf(block);
        region->free[pages] = new (block) FreeBlock{region->free[pages]};
        if (--region->live > 0) {
            return;
        }
        (region->previous != nullptr ? region->previous->next : first_) = region->next;
        if (region->next != nullptr) {
            region->next->previous = region->previous;
        }
        if (spare_ == nullptr) {
            spare_ = new (region) Region;
        } else {
            munmap(region, kRegionBytes);
        }
    }

    std::size_t Bytes() noexcept {
        const std::lock_guard lock(mutex_);
        std::size_t count = spare_ != nullptr ? 1 : 0;
        for (Region* region = first_; region != nullptr; region = region->next) {
            ++count;
        }
        return count * kRegionBytes;
    }

  private:
    static void* Carve(Region& region, std::size_t pages) {
        void* block = reinterpret_cast<char*>(&region) + region.used;
        region.used += pages * kPage;
        ++region.live;
        return block;
    }

    std::mutex mutex_;
    Region* first_ = nullptr;
    Region* spare_ = nullptr;
};

constinit Regions regions;
static_assert(std::is_trivially_destructible_v<Regions>);

}  // namespace

void* AllocateChunk(std::size_t bytes) {
    if (bytes >= kSmallestMapped) {
        void* mapped = mmap(nullptr, PagesOf(bytes) * kPage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        madvise(mapped, PagesOf(bytes) * kPage, MADV_HUGEPAGE);
        return mapped;
    }
    if (!FromRegions(bytes)) {
        return ::operator new(bytes);
    }
    return regions.Allocate(PagesOf(bytes));
}

void FreeChunk(void* block, std::size_t bytes) noexcept {
    if (bytes >= kSmallestMapped) {
        munmap(block, PagesOf(bytes) * kPage);
        return;
    }
    if (!FromRegions(bytes)) {
        ::operator delete(block);
        return;
    }
    regions.Free(block, PagesOf(bytes));
}

std::size_t ChunkRegionBytes() noexcept {
    return regions.Bytes();
}

#else

void* AllocateChunk(std::size_t bytes) {
    return ::operator new(bytes);
}

void FreeChunk(void* block, std::size_t /*bytes*/) noexcept {
    ::operator delete(block);
}

std::size_t ChunkRegionBytes() noexcept {
    return 0;
}

#endif

}  // namespace tallivo::tape
