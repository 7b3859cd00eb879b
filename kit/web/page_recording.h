// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recording the player chose on the watching page, read a piece at a
// time through the browser's own stream of the file (unpacked by the
// browser's DecompressionStream when it is gzip-compressed), so a recording
// of any size is never held whole: the reader's caps stop one that no
// session could have made.

#include <array>
#include <string>

#include "kit/backends/recording_source.h"

// The page is the one for watching recordings (watch.html), not for playing.
bool page_is_for_watching();
// Waits until the player has chosen a recording on the page; its name.
std::string choose_recording_on_page();

// What the watch came to, under the picture: the replay's summary
// (`replayed`), or why the recording was refused or left.
void tell_the_watch_on_page(const std::string& said, bool replayed);

class PageRecordingSource final : public RecordingSource {
public:
    std::string open() override;
    void refill(ReplayReader& reader) override;

private:
    static constexpr std::size_t kPiece = 64 * 1024;
    std::array<char, kPiece> piece_{};
};
