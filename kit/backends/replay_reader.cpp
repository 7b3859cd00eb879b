// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/backends/replay_reader.h"

#include <algorithm>
#include <cmath>

// Cuts the arriving text into lines, checks them in order and queues the records for the caller to
// take. feed keeps an unfinished line in partial_ and gives each whole one to take_line, which
// expects five header lines, then records up to an End. The first refusal is the one kept, and a
// filled why_ is itself the failed state, after which feed takes nothing more. finish comes after
// the last piece.
void ReplayReader::refuse(int line, const std::string& why) {
    if (why_.empty()) why_ = "line " + std::to_string(line) + ": " + why;
}

std::size_t ReplayReader::line_cap(std::string_view piece) const {
    // line_ counts whole lines, so the one being read is line_ + 1; the fourth is the header's
    // save line.
    if (line_ + 1 == 4) return kMaxReplaySaveLineBytes;
    if (line_ < kHeaderLines || header_.format_version < kReplayLoadSaveVersion) return kMaxReplayLineBytes;
    // A Load's saved game ("L " and its hex digits), known by the line's first two bytes.
    std::string start = partial_.substr(0, 2);
    // If only the L has come so far the smaller cap applies, which one byte cannot exceed; the
    // next piece brings the space.
    start += piece.substr(0, 2 - start.size());
    return start == "L " ? kMaxReplaySaveLineBytes : kMaxReplayLineBytes;
}

bool ReplayReader::feed(std::string_view piece) {
    if (failed() || finished_) return !failed();
    fed_ += piece.size();
    if (fed_ > kMaxReplayBytes) {
        refuse(line_ + 1, "the recording is far longer than any session writes");
        return false;
    }
    while (!piece.empty() && !failed()) {
        const std::size_t end = piece.find('\n');
        const std::size_t most = line_cap(piece);
        // Measured before anything is appended, so partial_ never grows past the cap.
        const std::size_t length = partial_.size() + (end == std::string_view::npos ? piece.size() : end);
        if (length > most) {
            refuse(line_ + 1, "a line longer than any recording holds (over " + std::to_string(most) + " bytes)");
            break;
        }
        if (end == std::string_view::npos) {
            partial_ += piece;
            break;
        }
        if (partial_.empty()) {
            take_line(piece.substr(0, end));
        } else {
            partial_ += piece.substr(0, end);
            take_line(partial_);
            partial_.clear();
        }
        piece.remove_prefix(end + 1);
    }
    return !failed();
}

void ReplayReader::take_line(std::string_view line) {
    ++line_;
    if (line_ <= kHeaderLines) {
        if (const std::string why = read_replay_header_line(line_, line, header_); !why.empty()) refuse(line_, why);
        return;
    }
    if (ended_) {
        refuse(line_, "records after the end");
        return;
    }
    auto read = read_replay_record(line, steps_, header_.format_version);
    if (auto* why = std::get_if<std::string>(&read)) {
        refuse(line_, *why);
        return;
    }
    ReplayRecord& record = std::get<ReplayRecord>(read);
    record.line = line_;
    if (record.kind == ReplayKind::Clock) {
        // Beyond a long long's range every reading counts as one second: no session gets there.
        const double whole = std::clamp(std::floor(record.number), -9e18, 9e18);
        const long long second = static_cast<long long>(whole);
        // Any change of second restarts the count, also when the clock goes back. Records before
        // the first reading count under second -1.
        if (second != second_) in_second_ = 0;
        second_ = second;
    }
    if (++in_second_ > kMaxReplayRecordsPerSecond) {
        refuse(line_, "more than " + std::to_string(kMaxReplayRecordsPerSecond) +
                          " records in one recorded second, far more than any session makes");
        return;
    }
    if (record.kind == ReplayKind::End) ended_ = true;
    records_.push_back(std::move(record));
}

void ReplayReader::finish() {
    if (finished_) return;
    finished_ = true;
    // Dropped even if it would read as a full record, since without its newline it may be cut
    // short.
    partial_.clear();
    if (failed() || header_read()) return;
    refuse(line_ + 1, line_ == 0 ? "not a recording (no header)" : "the header ends early");
}

std::variant<Replay, std::string> read_replay(std::string_view text) {
    ReplayReader reader;
    // The result can be ignored: a refusal stays in the reader, and finish does not replace it.
    reader.feed(text);
    reader.finish();
    if (reader.failed()) return reader.why();
    Replay replay;
    replay.header = reader.header();
    replay.ended_in_order = reader.ended_in_order();
    for (; reader.has_record(); reader.pop()) replay.records.push_back(reader.front());
    return replay;
}
