// The chunked list behaves as a vector through appends (one at a time and in runs),
// truncations and clears, across the edges of its chunks, and never moves an element it holds.
#include "tape/chunked_vector.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tallivo::tape::test {
namespace {

// Large enough that a chunk holds four, so that every few appends cross an edge.
struct Wide {
    // Only this field is compared; the padding brings the struct to 16 << 10 = 16384 bytes, so
    // with a four-byte int it takes 16380 of them.
    int value = 0;
    std::array<char, (16 << 10) - sizeof(int)> padding{};
};
// A change of the chunk size stops the build here, since the edges would then no longer fall at 4,
// 8, 12 and so on.
static_assert(ChunkedVector<Wide>::kChunkSize == 4);

// Returns an empty string when the list agrees with the vector, otherwise a word on the first
// difference found, so that a failed ASSERT_EQ prints where they part. It reads the list by
// iteration, by spans, by index and by its last element, all through a const reference.
template <bool kShares>
std::string Compare(const ChunkedVector<Wide, kShares>& list, const std::vector<int>& expected) {
    // The sizes must agree before anything else is read: the index loop below runs to the vector's
    // size and would otherwise go past the end of a shorter list.
    if (list.Size() != expected.size() || list.Empty() != expected.empty()) {
        return "size " + std::to_string(list.Size()) + ", expected " +
               std::to_string(expected.size());
    }
    std::vector<int> iterated;
    for (const Wide& w : list) {
        iterated.push_back(w.value);
    }
    std::vector<int> bySpans;
    // The second start is usually inside a chunk: with ten elements it is 5, the second place of
    // the second chunk, so the first span has to begin part way in. With no elements both starts
    // are 0.
    for (std::size_t from : {std::size_t{0}, expected.size() / 2}) {
        bySpans.clear();
        list.ForEachSpan(from, [&bySpans](std::span<const Wide> span) {
            for (const Wide& w : span) {
                bySpans.push_back(w.value);
            }
        });
        // The form of std::equal with four iterators also compares the lengths, so spans that stop
        // early or run on count as a difference.
        if (!std::equal(bySpans.begin(), bySpans.end(), expected.begin() + from, expected.end())) {
            return "spans from " + std::to_string(from) + " differ";
        }
    }
    for (std::size_t at = 0; at < expected.size(); ++at) {
        if (list[at].value != expected[at]) {
            return "element " + std::to_string(at) + " differs";
        }
    }
    if (iterated != expected) {
        return "iteration differs";
    }
    // An empty vector has no last element to ask for.
    if (!expected.empty() && list.Back().value != expected.back()) {
        return "back differs";
    }
    return "";
}

TEST(ChunkedVector, MatchesAVectorAcrossChunkEdges) {
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing step
    // fails again at the same place.
    std::mt19937 rng(64);
    ChunkedVector<Wide> list;
    std::vector<int> expected;
    for (int step = 0; step < 3000; ++step) {
        const unsigned what = rng() % 16;
        std::size_t keep = expected.size();
        if (what < 9) {
            const int value = static_cast<int>(rng());
            list.EmplaceBack().value = value;
            expected.push_back(value);
        } else if (what < 11) {
            std::vector<Wide> run(rng() % 10);
            for (Wide& w : run) {
                w.value = static_cast<int>(rng());
                expected.push_back(w.value);
            }
            list.Append(run);
        } else if (what < 13 && !expected.empty()) {
            list.PopBack();
            expected.pop_back();
        } else if (what < 15) {
            keep -= std::min<std::size_t>(keep, rng() % 10);
        } else {
            keep = rng() % 8 == 0 ? 0 : rng() % (keep + 1);
        }
        if (keep < expected.size()) {
            list.Truncate(keep);
            expected.resize(keep);
        }
        ASSERT_EQ(Compare(list, expected), "") << "after step " << step;
        if (step % 1000 == 999) {
            list.Clear();
            expected.clear();
            ASSERT_EQ(Compare(list, expected), "") << "after a clear";
        }
    }
}

using SharedWide = ChunkedVector<Wide, true>;

// A copy shares the chunks, yet each list keeps what it held whatever the other does: appends
// into a shared last chunk, elements changed in place, truncations and clears.
TEST(ChunkedVector, CopiesKeepWhatTheyHeld) {
    std::mt19937 rng(28);
    SharedWide list;
    std::vector<int> expected;
    // Each copy is kept with a vector copied in the same step, which is its own record of what it
    // must hold from then on.
    std::vector<std::pair<SharedWide, std::vector<int>>> copies;
    for (int step = 0; step < 2000; ++step) {
        const unsigned what = rng() % 16;
        if (what < 8) {
            const int value = static_cast<int>(rng());
            list.EmplaceBack().value = value;
            expected.push_back(value);
        } else if (what < 11 && !expected.empty()) {
            const std::size_t at = rng() % expected.size();
            const int value = static_cast<int>(rng());
            // Copies may share the chunk written here; the new value must show in this list and in
            // none of them.
            list[at].value = value;
            expected[at] = value;
        } else if (what < 13) {
            // Five is more than a chunk holds, so a full cut always ends in an earlier chunk or
            // empties the list. The minimum keeps the unsigned subtraction from wrapping: three
            // elements leave 0.
            const std::size_t keep = expected.size() - std::min<std::size_t>(expected.size(), 5);
            list.Truncate(keep);
            expected.resize(keep);
        } else if (what < 15) {
            copies.emplace_back(list, expected);
        } else if (!copies.empty()) {
            // A copy changed in turn leaves the list alone.
            auto& [copy, held] = copies[rng() % copies.size()];
            // The append comes first so that element 0 exists even in a copy taken while the list
            // was empty; there the new element is then itself overwritten.
            copy.EmplaceBack().value = step;
            held.push_back(step);
            copy[0].value = -step;
            held[0] = -step;
        }
        ASSERT_EQ(Compare(list, expected), "") << "after step " << step;
    }
    for (std::size_t at = 0; at < copies.size(); ++at) {
        // Copies are compared only now, after all later changes to the list and to each other.
        ASSERT_EQ(Compare(copies[at].first, copies[at].second), "") << "copy " << at;
    }
    const SharedWide shared = list;
    if (!expected.empty()) {
        // Equal addresses show that the copy took no storage of its own. The list is not const, so
        // as_const is needed to read it through the const overload.
        EXPECT_EQ(&std::as_const(shared)[0], &std::as_const(list)[0]) << "a copy shares chunks";
    }
}

TEST(ChunkedVector, NeverMovesWhatItHolds) {
    ChunkedVector<std::string> lines;
    std::vector<const std::string*> places;
    for (int line = 0; line < 100'000; ++line) {
        places.push_back(&lines.EmplaceBack(" +   " + std::to_string(line)));
    }
    lines.Truncate(50'000);
    for (int line = 50'000; line < 300'000; ++line) {
        lines.EmplaceBack(" +   " + std::to_string(line));
    }
    for (std::size_t at = 0; at < 50'000; ++at) {
        // Only the first 50,000 addresses still belong to living elements; the list was cut there
        // and then grew to three times its first length.
        ASSERT_EQ(&lines[at], places[at]) << "line " << at << " moved";
    }
    EXPECT_EQ(lines[299'999], " +   299999");
}

}  // namespace
}  // namespace tallivo::tape::test
