// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/page_recording.h"

#include <emscripten.h>

#include <string_view>

namespace {

// What the page's reading answers besides a piece's length.
constexpr int kEnded = 0;
constexpr int kDamaged = -1;  // the compressed data is not gzip's (-2: the file could not be read)
constexpr int kMaxWords = 512;

}  // namespace

EM_JS(int, page_mode_is_watch, (), { return document.body.dataset.mode == 'watch' ? 1 : 0; });

// The File the player chose, once chosen (page.js keeps it as Module.chosenRecording()).
EM_ASYNC_JS(void, page_choose_recording, (char* name, int capacity), {
    var file = await Module.chosenRecording();
    stringToUTF8(file.name, name, capacity);
});

// Starts the chosen file again from its start: 1, or 0 with why.
EM_ASYNC_JS(int, page_open_recording, (char* why, int capacity), {
    var said = await Module.openRecording();
    stringToUTF8(said, why, capacity);
    return said ? 0 : 1;
});

// The next piece of the file's text into `buffer`: its length, or 0 at the
// end, -1 where the compressed data is damaged, -2 where the browser could
// not read the file.
EM_ASYNC_JS(int, page_recording_piece, (char* buffer, int capacity), {
    var piece = await Module.recordingPiece(capacity);
    if (typeof piece == 'number') return piece;
    HEAPU8.set(piece, buffer);
    return piece.length;
});

EM_JS(void, page_watch_said, (const char* said, int replayed), { Module.watchSaid(UTF8ToString(said), !!replayed); });

void tell_the_watch_on_page(const std::string& said, bool replayed) { page_watch_said(said.c_str(), replayed ? 1 : 0); }

bool page_is_for_watching() { return page_mode_is_watch() != 0; }

std::string choose_recording_on_page() {
    std::array<char, kMaxWords> name{};
    page_choose_recording(name.data(), static_cast<int>(name.size()));
    return name.data();
}

std::string PageRecordingSource::open() {
    std::array<char, kMaxWords> why{};
    if (page_open_recording(why.data(), static_cast<int>(why.size())) != 0) return {};
    return why.data();
}

void PageRecordingSource::refill(ReplayReader& reader) {
    const int got = page_recording_piece(piece_.data(), static_cast<int>(piece_.size()));
    if (got > 0) {
        reader.feed(std::string_view(piece_.data(), static_cast<std::size_t>(got)));
        return;
    }
    if (got == kDamaged) {
        reader.refuse_here("the compressed recording is damaged here");
    } else if (got != kEnded) {
        reader.refuse_here("the browser could not read the file further");
    }
    reader.finish();
}
