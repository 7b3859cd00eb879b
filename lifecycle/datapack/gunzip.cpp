// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/datapack/gunzip.h"

#include <zlib.h>

#include <array>

namespace {

constexpr int kGzipWindow = 16 + MAX_WBITS;  // gzip wrapper, CRC and length checked
constexpr std::size_t kBlock = 64 * 1024;

class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, kGzipWindow) == Z_OK; }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

std::string zlib_reason(const z_stream& stream, int status) {
    if (status == Z_DATA_ERROR && stream.msg != nullptr) return stream.msg;
    if (status == Z_BUF_ERROR) return "it ends early";
    return stream.msg != nullptr ? stream.msg : "it cannot be unpacked";
}

}  // namespace

std::string gunzip_whole(std::string_view packed, std::size_t max_out, std::string& out) {
    out.clear();
    if (packed.size() < 2 || static_cast<unsigned char>(packed[0]) != 0x1f ||
        static_cast<unsigned char>(packed[1]) != 0x8b) {
        return "it is not a gzip-compressed archive";
    }
    Inflater inflater;
    if (!inflater.ok()) return "out of memory";
    z_stream& stream = inflater.stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::array<char, kBlock> block{};
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t got = block.size() - stream.avail_out;
        if (out.size() + got > max_out) return "it unpacks to more than " + std::to_string(max_out) + " bytes";
        out.append(block.data(), got);
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0) return {};
            // Another member follows (gzip allows several, one after the other).
            if (inflateReset(&stream) != Z_OK) return "it cannot be unpacked";
            continue;
        }
        if (status == Z_BUF_ERROR && stream.avail_in == 0) return "it ends early";
        if (status != Z_OK) return zlib_reason(stream, status);
    }
}
