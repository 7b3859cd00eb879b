// SPDX-License-Identifier: GPL-3.0-or-later
// The streaming inflater: packed bytes in as they come, unpacked ones out in
// chunks no larger than kGunzipChunk, a stop at the cap however much the
// data would unpack to, and the end, a cut and damage told apart.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "lifecycle/datapack/gunzip.h"

namespace {

std::string gzipped(const std::string& text) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct Unpacked {
    std::string text;
    GzipInflater::Step last;
    std::size_t largest_chunk = 0;
};

// Fed `piece` bytes at a time.
Unpacked unpack(const std::string& packed, std::size_t piece, std::size_t cap) {
    GzipInflater inflater(cap);
    Unpacked got;
    std::size_t at = 0;
    std::string chunk;
    for (;;) {
        const GzipInflater::Step step = inflater.next(chunk);
        if (step == GzipInflater::Step::Chunk) {
            got.text += chunk;
            got.largest_chunk = std::max(got.largest_chunk, chunk.size());
        } else if (step == GzipInflater::Step::NeedInput) {
            if (at >= packed.size()) {
                inflater.end();
            } else {
                inflater.give(std::string_view(packed).substr(at, piece));
                at += piece;
            }
        } else {
            got.last = step;
            return got;
        }
    }
}

TEST(GzipInflater, HandsOutChunksOfWhatItIsGivenInAnyPieces) {
    std::string text;
    for (int i = 0; i < 40'000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
    const std::string packed = gzipped(text) + gzipped("and a second member\n");
    for (std::size_t piece : {std::size_t{1}, std::size_t{100}, packed.size()}) {
        const Unpacked got = unpack(packed, piece, 1u << 20);
        EXPECT_EQ(got.last, GzipInflater::Step::Ended) << "pieces of " << piece;
        EXPECT_EQ(got.text, text + "and a second member\n");
        EXPECT_LE(got.largest_chunk, kGunzipChunk);
    }
}

TEST(GzipInflater, StopsAtItsCapAndTellsACutFromDamage) {
    // 32 MB of zeros in 32 KB: stopped at the cap, a chunk past it at most.
    const std::string bomb = gzipped(std::string(32u << 20, '\0'));
    const Unpacked capped = unpack(bomb, 64 * 1024, 1u << 20);
    EXPECT_EQ(capped.last, GzipInflater::Step::TooLarge);
    EXPECT_LE(capped.text.size(), (1u << 20) + kGunzipChunk);

    const std::string packed = gzipped(std::string(300'000, 'a') + "end\n");
    EXPECT_EQ(unpack(packed.substr(0, packed.size() - 5), 4096, 1u << 20).last, GzipInflater::Step::Cut);
    std::string flipped = packed;
    flipped[flipped.size() - 6] ^= 0x20;  // in the CRC
    EXPECT_EQ(unpack(flipped, 4096, 1u << 20).last, GzipInflater::Step::Damaged);
    EXPECT_EQ(unpack(packed + "trailing", 4096, 1u << 20).last, GzipInflater::Step::Damaged);
    EXPECT_EQ(unpack("", 4096, 1u << 20).last, GzipInflater::Step::Damaged);
}

}  // namespace
