// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/datapack/gunzip.h"

#include <zlib.h>

#include <array>

namespace {

// Inflates gzip data step by step through zlib, holding one output block at a time. The caller
// gives packed bytes and calls next() until it asks for more or reports an outcome; end() is what
// turns running dry into a final verdict. Members that follow one another are unpacked as one
// stream, sharing one running total against the cap. gunzip_whole drives the same loop over bytes
// already in memory.
constexpr int kGzipWindow = 16 + MAX_WBITS;  // gzip wrapper, CRC and length checked

std::string zlib_reason(const z_stream& stream, int status) {
    if (status == Z_DATA_ERROR && stream.msg != nullptr) return stream.msg;
    return stream.msg != nullptr ? stream.msg : "it cannot be unpacked";
}

}  // namespace

struct GzipInflater::Stream {
    z_stream z{};
    bool ok = false;
    std::array<char, kGunzipChunk> block{};
};

GzipInflater::GzipInflater(std::size_t max_out) : stream_(std::make_unique<Stream>()), max_out_(max_out) {
    stream_->ok = inflateInit2(&stream_->z, kGzipWindow) == Z_OK;
    // A constructor cannot return this failure, so the reason set here makes each later next()
    // report Damaged.
    if (!stream_->ok) why_ = "out of memory";
}

GzipInflater::~GzipInflater() {
    if (stream_->ok) inflateEnd(&stream_->z);
}

// Replaces zlib's input pointer, so bytes not yet used would be lost: call it only at the start or
// after NeedInput.
void GzipInflater::give(std::string_view packed) {
    stream_->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream_->z.avail_in = static_cast<uInt>(packed.size());
    if (!packed.empty()) started_ = true;
}

GzipInflater::Step GzipInflater::next(std::string& chunk) {
    // Failures with a reason are final; the total, left above the cap, tells the two kinds apart.
    if (!why_.empty()) return total_ > max_out_ ? Step::TooLarge : Step::Damaged;
    z_stream& z = stream_->z;
    for (;;) {
        if (z.avail_in == 0) {
            if (!input_ended_) return Step::NeedInput;
            if (member_ended_) return Step::Ended;
            // Nothing at all, or a member cut short.
            if (!started_) {
                why_ = "it is empty";
                return Step::Damaged;
            }
        }
        if (member_ended_) {
            // Another member follows (gzip allows several, one after the other).
            if (inflateReset(&z) != Z_OK) {
                why_ = "it cannot be unpacked";
                return Step::Damaged;
            }
            member_ended_ = false;
        }
        z.next_out = reinterpret_cast<Bytef*>(stream_->block.data());
        z.avail_out = static_cast<uInt>(stream_->block.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        const std::size_t got = stream_->block.size() - z.avail_out;
        // The flag outlasts a Chunk returned below, so the next call either reports Ended or
        // resets zlib for another member.
        if (status == Z_STREAM_END) member_ended_ = true;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            why_ = zlib_reason(z, status);
            return Step::Damaged;
        }
        if (got > 0) {
            total_ += got;
            // With a cap of 100000, a first block of 65536 passes; a second full one makes 131072
            // and is withheld. Exactly the cap is allowed.
            if (total_ > max_out_) {
                why_ = "it unpacks to more than " + std::to_string(max_out_) + " bytes";
                return Step::TooLarge;
            }
            chunk.assign(stream_->block.data(), got);
            return Step::Chunk;
        }
        // No progress: the member needs input that will not come.
        if (z.avail_in == 0 && input_ended_ && !member_ended_) return Step::Cut;
    }
}

// On failure `out` may still hold the chunks unpacked before it.
std::string gunzip_whole(std::string_view packed, std::size_t max_out, std::string& out) {
    out.clear();
    if (!looks_gzipped(packed)) return "it is not a gzip-compressed archive";
    GzipInflater inflater(max_out);
    inflater.give(packed);
    inflater.end();
    std::string chunk;
    for (;;) {
        switch (inflater.next(chunk)) {
        case GzipInflater::Step::Chunk: out += chunk; break;
        case GzipInflater::Step::Ended: return {};
        case GzipInflater::Step::Cut: return "it ends early";
        case GzipInflater::Step::NeedInput: return "it ends early";
        case GzipInflater::Step::Damaged:
        case GzipInflater::Step::TooLarge: return inflater.why();
        }
    }
}
