// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording file read a piece at a time into the recording's reader:
// plain text as it is, gzip-compressed text unpacked on the way (a stream
// cut short, as a kill leaves it, gives what came before the cut). At no
// time is more than a piece of the file or of its text held.

#include <memory>
#include <string>

#include "files/file_reading.h"
#include "kit/backends/recording_source.h"
#include "kit/backends/replay_reader.h"

class RecordingFile {
public:
    explicit RecordingFile(const std::string& path);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // Why the file cannot be read at all ("it is a folder, not a file"), or "".
    const std::string& error() const { return file_.error(); }
    // Gives the reader the next piece of the text, or finishes it (refused
    // when the file turns out unreadable or its compressed data damaged).
    void refill(ReplayReader& reader);

private:
    struct Unpacking;
    OutsideFile file_;
    std::string piece_;
    bool first_ = true;
    std::unique_ptr<Unpacking> unpacking_;  // while the file is compressed
};

// The recording file at `path`, opened afresh for each pass.
class RecordingFileSource final : public RecordingSource {
public:
    explicit RecordingFileSource(std::string path) : path_(std::move(path)) {}
    std::string open() override;
    void refill(ReplayReader& reader) override { file_->refill(reader); }

private:
    std::string path_;
    std::unique_ptr<RecordingFile> file_;
};

// Reads the whole recording `source` has just been opened on, as a replay
// will, keeping none of it but the header: "" when it can be replayed,
// otherwise why ("line 12: ...").
std::string check_recording(RecordingSource& source, ReplayHeader& header);
// The same of the file at `path`, opened here.
std::string check_recording(const std::string& path, ReplayHeader& header);

// The whole text of recording bytes held in memory (compressed or plain):
// false with why ("line 12: ...") when they are damaged. For tests and tools.
bool replay_text(std::string_view bytes, std::string& text, std::string& why);
