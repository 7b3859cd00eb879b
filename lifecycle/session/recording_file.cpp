// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/session/recording_file.h"

#include "lifecycle/datapack/gunzip.h"

namespace {

// Turns a recording, plain or gzip-compressed, into text for a ReplayReader, one piece per refill.
// The first piece read decides whether the bytes are inflated on the way, and that choice holds
// for the rest of the file. check_recording drives the same refills to the end and drops the
// records, so it meets damage just where a replay would. replay_text does the job in one go on
// bytes already in memory.
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

#if defined(OSTMERE_REPLAY_GZIP)
struct RecordingFile::Unpacking {
    // The limit given to the file again, here for the text it unpacks to: a small compressed file
    // can hold a very long text.
    GzipInflater inflater{kMaxReplayBytes};
    std::string chunk;
};
#else
struct RecordingFile::Unpacking {};
#endif

RecordingFile::RecordingFile(const std::string& path) : file_(path, kMaxReplayBytes) {}

// Defined here, where Unpacking is complete: unique_ptr cannot delete a type the header only
// declares.
RecordingFile::~RecordingFile() = default;

namespace {

// A read that gave nothing is either the end of the file or a failure, and only the error text
// tells which. The reader is finished both ways, so a loop waiting on it ends.
void refuse_unread(ReplayReader& reader, const OutsideFile& file) {
    if (!file.error().empty()) reader.refuse_here("the file cannot be read further: " + file.error());
    reader.finish();
}

}  // namespace

void RecordingFile::refill(ReplayReader& reader) {
#if defined(OSTMERE_REPLAY_GZIP)
    if (unpacking_ != nullptr) {
        GzipInflater& inflater = unpacking_->inflater;
        // Goes round until there is text to feed or an end to report, since a piece of input may
        // not yield a chunk by itself.
        for (;;) {
            switch (inflater.next(unpacking_->chunk)) {
            case GzipInflater::Step::Chunk: reader.feed(unpacking_->chunk); return;
            case GzipInflater::Step::NeedInput:
                if (file_.read_some(piece_, kPiece)) {
                    inflater.give(piece_);
                } else if (!file_.error().empty()) {
                    return refuse_unread(reader, file_);
                } else {
                    inflater.end();
                }
                continue;
            case GzipInflater::Step::Ended:
            case GzipInflater::Step::Cut: reader.finish(); return;
            case GzipInflater::Step::Damaged:
                reader.refuse_here("the compressed recording is damaged here");
                reader.finish();
                return;
            case GzipInflater::Step::TooLarge:
                reader.refuse_here("the recording unpacks to far more than any recording");
                reader.finish();
                return;
            }
        }
    }
#endif
    if (!file_.read_some(piece_, kPiece)) return refuse_unread(reader, file_);
    if (first_) {
        // Cleared so that a later piece of plain text that happens to look gzipped is still fed as
        // text.
        first_ = false;
        if (looks_gzipped(piece_)) {
#if defined(OSTMERE_REPLAY_GZIP)
            unpacking_ = std::make_unique<Unpacking>();
            unpacking_->inflater.give(piece_);
            // With unpacking_ set this takes the branch above, so the first call also feeds text
            // or finishes the reader.
            return refill(reader);
#else
            reader.refuse_here(
                "the recording is compressed, and this build reads plain text only (unpack it first: "
                "zcat FILE > FILE.txt)");
            reader.finish();
            return;
#endif
        }
    }
    reader.feed(piece_);
}

std::string RecordingFileSource::open() {
    file_ = std::make_unique<RecordingFile>(path_);
    return file_->error();
}

std::string check_recording(RecordingSource& source, ReplayHeader& header) {
    ReplayReader reader;
    while (!reader.finished() && !reader.failed()) {
        source.refill(reader);
        while (reader.has_record()) reader.pop();
    }
    header = reader.header();
    return reader.why();
}

std::string check_recording(const std::string& path, ReplayHeader& header) {
    RecordingFileSource source(path);
    if (std::string why = source.open(); !why.empty()) return why;
    return check_recording(source, header);
}

bool replay_text(std::string_view bytes, std::string& text, std::string& why) {
    text.clear();
    if (!looks_gzipped(bytes)) {
        text = bytes;
        return true;
    }
#if defined(OSTMERE_REPLAY_GZIP)
    GzipInflater inflater(kMaxReplayBytes);
    inflater.give(bytes);
    inflater.end();
    std::string chunk;
    for (;;) {
        switch (inflater.next(chunk)) {
        case GzipInflater::Step::Chunk: text += chunk; continue;
        // The input was given whole and ended, so a wish for more is taken as the end, and the
        // text so far is the result.
        case GzipInflater::Step::NeedInput:
        case GzipInflater::Step::Ended:
        case GzipInflater::Step::Cut: return true;
        case GzipInflater::Step::Damaged:
        case GzipInflater::Step::TooLarge: why = inflater.why(); return false;
        }
    }
#else
    why = "the recording is compressed, and this build reads plain text only";
    return false;
#endif
}
