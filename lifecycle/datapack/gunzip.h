// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unpacking gzip-compressed bytes a piece at a time: the packed bytes go in
// as they are read, the unpacked ones come out in chunks of at most
// kGunzipChunk, and the unpacking stops at a cap on what it hands out, so a
// small file that unpacks to gigabytes never takes more than a chunk of
// memory. Every member's CRC and length are checked at its end.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

inline constexpr std::size_t kGunzipChunk = 64 * 1024;

// Whether the bytes begin as gzip-compressed data does.
inline bool looks_gzipped(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

class GzipInflater {
public:
    enum class Step {
        Chunk,      // `chunk` holds the next unpacked bytes
        NeedInput,  // all that was given is used: give more, or end()
        Ended,      // the last member ended with nothing after it
        Cut,        // the input ended (end() was called) inside a member
        Damaged,    // not sound gzip data: why()
        TooLarge,   // it would unpack to more than the cap
    };

    explicit GzipInflater(std::size_t max_out);
    ~GzipInflater();
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;

    // The next packed bytes; they must stay alive until next() asks for more.
    void give(std::string_view packed);
    // No more packed bytes will come.
    void end() { input_ended_ = true; }
    // The next step; `chunk` is replaced by the bytes of a Chunk step.
    Step next(std::string& chunk);
    const std::string& why() const { return why_; }
    std::size_t unpacked() const { return total_; }

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    std::size_t max_out_;
    std::size_t total_ = 0;
    bool input_ended_ = false;
    bool member_ended_ = false;  // between members: what follows starts a new one
    bool started_ = false;       // some packed byte has been seen
    std::string why_;
};

// Empty on success with `out` holding the unpacked bytes; otherwise why the
// bytes are not a sound gzip stream of at most `max_out` unpacked bytes.
std::string gunzip_whole(std::string_view packed, std::size_t max_out, std::string& out);
