// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a recording's text a piece at a time, as it is read from the file
// or unpacked (the pieces may split a line anywhere): the header first, then
// the records, handed out in order and forgotten once taken, so the memory a
// replay takes does not grow with the recording. A recording no session
// could have made is refused naming its line: a line longer than any
// recording holds, more records in one recorded second than any session
// makes, more text than any session writes.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/saved_game_name.h"
#include "kit/backends/replay_format.h"

// Far above what any real session comes near, far below what would strain the machine.
inline constexpr std::size_t kMaxReplayBytes = 256u * 1024 * 1024;                   // the text, unpacked
inline constexpr std::size_t kMaxReplayLineBytes = 64 * 1024;                        // a record (a mark is ~150)
inline constexpr std::size_t kMaxReplaySaveLineBytes = 2 * kMaxSavedGameBytes + 16;  // "save " or "L ", and hex
inline constexpr long long kMaxReplayRecordsPerSecond = 1'000'000;                   // a paced session makes hundreds

class ReplayReader {
public:
    // The next piece of the text. False once the text is found to be no
    // recording (why() says where and why); the records before it stay.
    bool feed(std::string_view piece);
    // The text has ended. A last line without its newline is a write the
    // session did not finish (it was killed): it is left out. A text that
    // ends inside the header is refused.
    void finish();
    // Refuses the rest of the text for a reason found outside it ("the
    // compressed recording is damaged here"), at the line it has come to.
    void refuse_here(const std::string& why) { refuse(line_ + 1, why); }

    bool failed() const { return !why_.empty(); }
    const std::string& why() const { return why_; }  // "line 12: ..."
    bool finished() const { return finished_; }
    bool header_read() const { return line_ >= kHeaderLines; }
    const ReplayHeader& header() const { return header_; }
    // The End record has been read.
    bool ended_in_order() const { return ended_; }

    // The records read and not yet taken, oldest first.
    bool has_record() const { return !records_.empty(); }
    const ReplayRecord& front() const { return records_.front(); }
    void pop() { records_.pop_front(); }

private:
    static constexpr int kHeaderLines = 5;
    void take_line(std::string_view line);
    // The longest the line being read may be: a saved game's (the header's
    // or a Load's) or any other record's. `piece` goes on the line read so far.
    std::size_t line_cap(std::string_view piece) const;
    void refuse(int line, const std::string& why);

    ReplayHeader header_;
    std::deque<ReplayRecord> records_;
    std::string partial_;  // the start of a line whose newline has not come yet
    std::size_t fed_ = 0;
    int line_ = 0;  // lines read whole
    ReplayClockSteps steps_;
    long long second_ = -1;  // the whole recorded second the clock is in
    long long in_second_ = 0;
    bool ended_ = false;
    bool finished_ = false;
    std::string why_;
};

// A whole recording held in memory: for tests and small texts.
struct Replay {
    ReplayHeader header;
    std::vector<ReplayRecord> records;
    bool ended_in_order = false;  // the last record is End
};

// The whole text, or why it cannot be replayed: "line 12: ..." naming the
// first line that is not what a recording holds.
std::variant<Replay, std::string> read_replay(std::string_view text);
