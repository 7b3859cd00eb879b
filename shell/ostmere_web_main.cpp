// SPDX-License-Identifier: GPL-3.0-or-later
// The game program in a browser page: the page's backend, then the game from
// start to end, then the page's "Play again"; the page's saved-game checks
// use the game's own reader. On the watching page the same program plays a
// recording the player chose instead, at its recorded pace.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>

#include "colony/saved_game.h"
#include "files/file_reading.h"
#include "files/saved_game_name.h"
#include "kit/backends/recording_backend.h"
#include "kit/kit.h"
#include "kit/web/page_recording.h"
#include "kit/web/web_backend.h"
#include "lifecycle/session/session.h"
#include "lifecycle/session/session_files.h"
#include "page_pack_checksum.h"
#include "shell/game_run.h"
#include "shell/game_session.h"

namespace {

int run_on_page() {
    // Nothing thrown may end the program unexplained: it ends as a fatal error does.
    try {
        Game game;
        return run_game(game);
    } catch (const std::exception& error) {
        kit_text_mode();
        kit_text_print_line(std::string("Ostmere stopped: ") + error.what());
    } catch (...) {
        kit_text_mode();
        kit_text_print_line("Ostmere stopped: an unknown failure");
    }
    return 1;
}

// Where the page's recording of the session goes; the page offers it for download.
constexpr char kPageRecording[] = "/tmp/session.txt";

// The session's header as on the desktop: the pack the page's working files
// came from, and the saved game the browser holds now, which a Load reads.
ReplayHeader page_session_header() {
    ReplayHeader header = session_header("ostmere");
    header.pack_checksum = kPagePackChecksum;
    // Read as every outside file is: a save over the limit is no start save.
    FileRead save = read_regular_file(std::string("/saves/") + kSavedGameFile, kMaxSavedGameBytes);
    header.has_start_save = save.ok() && !save.bytes.empty();
    if (header.has_start_save) header.start_save = std::move(save.bytes);
    return header;
}

// The watching page: a recording chosen, checked and played, and what its
// replay came to said under the picture, as `ostmere --replay` says it.
int watch_on_page() {
    static WebBackend backend("Watch another recording");  // no saved game of its own to offer
    kit_use_backend(backend);
    const std::string name = choose_recording_on_page();
    PageRecordingSource source;
    std::string said;
    int status = 1;
    {
        Game game;
        status = watch_recording(game_session_program(game), source, name, kPagePackChecksum, backend, said);
    }
    kit_use_backend(backend);
    tell_the_watch_on_page(said, status == 0);
    backend.show_ended();
    return status;
}

}  // namespace

// The largest file the page offers to the game's reader at all.
extern "C" EMSCRIPTEN_KEEPALIVE double ostmere_saved_game_limit() { return static_cast<double>(kMaxSavedGameBytes); }

int main() {
    if (page_is_for_watching()) return watch_on_page();
    static WebBackend backend("Play again", kSavedGameFile);  // outlives the page's last event
    // The page checks a saved game with Load's own reader, into a colony of its own.
    backend.set_saved_game_check([](const std::string& path, std::string& why) {
        ColonyState scratch;
        return load_game(path, scratch, EmptySave::Keep, why);
    });
    // Every session is recorded, as plain text, so that a player can report a
    // bug with it as on the desktop; the recording ends in order before the end is shown.
    int status = 0;
    std::FILE* recording = std::fopen(kPageRecording, "wb");
    if (recording != nullptr) {
        RecordingBackend recorder(backend, recording, page_session_header());
        kit_use_backend(recorder);
        status = run_on_page();
    } else {
        kit_use_backend(backend);
        status = run_on_page();
    }
    if (recording != nullptr) std::fclose(recording);
    backend.show_ended();
    return status;
}
