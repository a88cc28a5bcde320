// The chunks' memory: blocks of every chunk size that never overlap, freed ones used again,
// regions given back once their blocks are all free, and blocks taken and freed on several
// threads at once, as a save frees the chunks it shared.
#include "tape/chunk_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace tallivo::tape::test {
namespace {

constexpr std::size_t kRegionBytes = std::size_t{2} << 20;

struct Block {
    unsigned char* at = nullptr;
    std::size_t bytes = 0;
    unsigned char fill = 0;
};

// Sizes below, within and above the ones cut from regions, pages and odd ones.
constexpr std::size_t kSizes[] = {24,       4096,     16 << 10, 40 << 10, 40000,
                                  48 << 10, 64 << 10, 65537,    1 << 20};

Block Take(std::size_t bytes, unsigned char fill) {
    auto* at = static_cast<unsigned char*>(AllocateChunk(bytes));
    std::memset(at, fill, bytes);
    return Block{at, bytes, fill};
}

// Every byte still as it was filled: no two blocks share memory.
bool Intact(const Block& block) {
    for (std::size_t i = 0; i < block.bytes; ++i) {
        if (block.at[i] != block.fill) {
            return false;
        }
    }
    return true;
}

TEST(ChunkMemory, BlocksKeepTheirBytesAndRegionsGoBackWhenFree) {
    const std::size_t before = ChunkRegionBytes();
    std::mt19937 rng(2);
    std::vector<Block> blocks;
    for (int i = 0; i < 600; ++i) {
        blocks.push_back(Take(kSizes[rng() % std::size(kSizes)], static_cast<unsigned char>(i)));
        // Now and then a block goes, and its memory comes back for a later one.
        if (rng() % 3 == 0) {
            const std::size_t gone = rng() % blocks.size();
            ASSERT_TRUE(Intact(blocks[gone])) << i;
            FreeChunk(blocks[gone].at, blocks[gone].bytes);
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(gone));
        }
    }
    for (const Block& block : blocks) {
        ASSERT_TRUE(Intact(block));
    }
    for (const Block& block : blocks) {
        FreeChunk(block.at, block.bytes);
    }
    // One region emptied may be kept for the next chunk.
    EXPECT_LE(ChunkRegionBytes(), before + kRegionBytes);
}

TEST(ChunkMemory, ThreadsTakeAndFreeBlocksAtOnce) {
    const std::size_t before = ChunkRegionBytes();
    constexpr int kThreads = 4;
    // Each thread frees the blocks of the one before it, taken on that thread.
    std::vector<std::vector<Block>> taken(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < 100; ++i) {
            taken[t].push_back(
                Take(kSizes[(t + i) % std::size(kSizes)], static_cast<unsigned char>(t * 100 + i)));
        }
    }
    std::vector<std::vector<Block>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                std::vector<Block>& mine = kept[t];
                mine.push_back(Take(kSizes[i % std::size(kSizes)], static_cast<unsigned char>(i)));
                if (mine.size() > 20) {
                    FreeChunk(mine.front().at, mine.front().bytes);
                    mine.erase(mine.begin());
                }
            }
            for (const Block& block : taken[(t + kThreads - 1) % kThreads]) {
                FreeChunk(block.at, block.bytes);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::vector<Block>& blocks : kept) {
        for (const Block& block : blocks) {
            EXPECT_TRUE(Intact(block));
            FreeChunk(block.at, block.bytes);
        }
    }
    EXPECT_LE(ChunkRegionBytes(), before + kRegionBytes);
}

}  // namespace
}  // namespace tallivo::tape::test
