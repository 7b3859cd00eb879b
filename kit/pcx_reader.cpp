// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/pcx_reader.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/file_reading.h"
#include "kit/kit_state.h"

using namespace kit_detail;

namespace {

// Decodes a run-length coded 256-colour PCX picture and copies it, clipped, to the active page.
// decode() checks the header, then pulls bytes from a source, in memory or in a file, and pushes
// runs into a PictureSink, which writes them to the kit's shared picture scratch. Only after the
// last line is complete does show() touch the page, so a picture that is cut short or malformed
// returns 0 and leaves the page as it was.
constexpr std::size_t kHeaderBytes = 128;
constexpr std::uint8_t kZsoft = 10;
constexpr std::uint8_t kVersion256 = 5;
constexpr std::uint8_t kRle = 1;
constexpr std::uint8_t kBitsPerPixel = 8;
constexpr std::uint8_t kPlanes = 1;
constexpr std::uint8_t kRunFlag = 0xC0;
constexpr std::uint8_t kRunCount = 0x3F;

struct PcxHeader {
    long long width = 0;
    long long height = 0;
    long long bytes_per_line = 0;
};

// Low byte first: 0x3F then 0x01 gives 319.
int word_at(const std::array<std::uint8_t, kHeaderBytes>& h, std::size_t at) { return h[at] | (h[at + 1] << 8); }

bool parse_header(const std::array<std::uint8_t, kHeaderBytes>& h, PcxHeader& out) {
    if (h[0] != kZsoft || h[1] != kVersion256 || h[2] != kRle || h[3] != kBitsPerPixel || h[65] != kPlanes) {
        return false;
    }
    const int xmin = word_at(h, 4), ymin = word_at(h, 6), xmax = word_at(h, 8), ymax = word_at(h, 10);
    if (xmax < xmin || ymax < ymin) return false;
    // Both bounds are inclusive, so xmin 0 and xmax 319 make a width of 320.
    out.width = xmax - xmin + 1;
    out.height = ymax - ymin + 1;
    out.bytes_per_line = word_at(h, 66);
    // Lines may be padded but never shorter than the width. This also keeps bytes_per_line at 1 or
    // more, which put_run needs in order to advance.
    return out.bytes_per_line >= out.width;
}

// Bytes from memory.
class MemorySource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool next(std::uint8_t& b) {
        if (at_ >= bytes_.size()) return false;
        b = bytes_[at_++];
        return true;
    }
    bool read(std::uint8_t* out, std::size_t n) {
        // at_ never passes the size, so the subtraction cannot wrap; a read that does not fit
        // consumes nothing.
        if (bytes_.size() - at_ < n) return false;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, out);
        at_ += n;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Bytes from an outside file, a piece at a time.
class FileSource {
public:
    explicit FileSource(OutsideFile& file) : file_(file) {}
    bool next(std::uint8_t& b) {
        // Also true at the start, when the piece is empty, so the first call loads the first
        // piece.
        if (at_ == piece_.size()) {
            if (!file_.read_some(piece_, kPiece)) return false;
            at_ = 0;
        }
        b = static_cast<std::uint8_t>(piece_[at_++]);
        return true;
    }
    bool read(std::uint8_t* out, std::size_t n) {
        // Goes byte by byte because a request may straddle two pieces; on failure the front of out
        // is already overwritten.
        for (std::size_t i = 0; i < n; ++i) {
            if (!next(out[i])) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t kPiece = 16384;
    OutsideFile& file_;
    std::string piece_;
    std::size_t at_ = 0;
};

// Writes decoded bytes to their place in a page-sized scratch: column `col`
// of line `line`, the padding after the width dropped, everything off the
// page dropped. Only a picture that decoded to its end reaches the page.
class PictureSink {
public:
    PictureSink(bool draw, long long x, long long y, const PcxHeader& h)
        : draw_(draw),
          page_(kit_state().picture.data()),
          x_(x),
          y_(y),
          header_(h),
          total_(h.bytes_per_line * h.height) {}

    bool done() const { return written_ == total_; }

    // Copies the part of the picture on the page from the scratch to the active page.
    void show() const {
        if (!draw_) return;
        const long long left = std::max(x_, 0LL);
        const long long right = std::min(x_ + header_.width, static_cast<long long>(kScreenWidth));
        const long long top = std::max(y_, 0LL);
        const long long bottom = std::min(y_ + header_.height, static_cast<long long>(kScreenHeight));
        if (left >= right) return;
        std::uint8_t* active = kit_state().drawing_page();
        for (long long py = top; py < bottom; ++py) {
            const long long at = py * kScreenWidth + left;
            // The scratch is not cleared between pictures. Copying just this rectangle is enough,
            // as a finished decode has written each pixel in it.
            std::copy(page_ + at, page_ + at + (right - left), active + at);
        }
    }

    // Writes up to n copies of value; false when they ran past the picture's end.
    bool put_run(std::uint8_t value, long long n) {
        while (n > 0) {
            if (written_ == total_) return false;
            // A run may cross the end of a line, so it is split there: with 320 bytes a line, a
            // run of 5 at column 318 puts 2 on this line and 3 on the next.
            const long long in_line = std::min(n, header_.bytes_per_line - col_);
            if (draw_) draw(value, in_line);
            written_ += in_line;
            col_ += in_line;
            n -= in_line;
            if (col_ == header_.bytes_per_line) {
                col_ = 0;
                ++line_;
            }
        }
        return true;
    }

private:
    void draw(std::uint8_t value, long long n) {
        const long long py = y_ + line_;
        if (py < 0 || py >= kScreenHeight) return;
        long long from = std::max(col_, 0LL);
        long long to = std::min(col_ + n, header_.width);  // padding bytes are not pixels
        // Clips in page coordinates, then returns to picture columns. With x_ = -10, a run over
        // columns 0..29 keeps columns 10..29, which fill page columns 0..19.
        from = std::max(from + x_, 0LL) - x_;
        to = std::min(to + x_, static_cast<long long>(kScreenWidth)) - x_;
        if (from >= to) return;
        std::uint8_t* row = page_ + py * kScreenWidth;
        std::fill(row + x_ + from, row + x_ + to, value);
    }

    bool draw_;
    std::uint8_t* page_;
    long long x_, y_;
    PcxHeader header_;
    long long total_;
    long long written_ = 0;
    long long line_ = 0;
    long long col_ = 0;
};

template <typename Source>
int decode(int mode, int x, int y, Source& source) {
    std::array<std::uint8_t, kHeaderBytes> header_bytes{};
    PcxHeader header;
    if (!source.read(header_bytes.data(), header_bytes.size()) || !parse_header(header_bytes, header)) return 0;
    // In any other mode the picture is still decoded and checked, and the result is still 1, but
    // nothing is drawn.
    PictureSink sink(mode == kModeSet, x, y, header);
    while (!sink.done()) {
        std::uint8_t b = 0;
        if (!source.next(b)) return 0;  // cut short
        long long count = 1;
        // Two top bits set mark a run: 0xC5 then 0x07 means five pixels of 7. A pixel value of
        // 0xC0 or more therefore has to be coded as a run, even for one pixel. A count of 0 writes
        // nothing and decoding goes on.
        if ((b & kRunFlag) == kRunFlag) {
            count = b & kRunCount;
            if (!source.next(b)) return 0;
        }
        if (!sink.put_run(b, count)) return 0;  // a run past the end of the picture
    }
    // Bytes after the last pixel, such as a palette, are left unread.
    sink.show();
    return 1;
}

}  // namespace

int kit_pcx_put_bytes(int mode, int x, int y, std::span<const std::uint8_t> file_bytes) {
    MemorySource source(file_bytes);
    return decode(mode, x, y, source);
}

int kit_pcx_put(int mode, int x, int y, const std::string& file) {
    OutsideFile outside(file, kMaxPcxFileBytes);
    if (!outside.error().empty()) return 0;
    FileSource source(outside);
    return decode(mode, x, y, source);
}
