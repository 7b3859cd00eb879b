// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/console_codes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "kit/sdl/sdl_backend.h"

using namespace kit_sdl;

namespace {

TEST(AnsiColourSequence, ThePcsSixteenTextColours) {
    struct Case {
        int fg, bg;
        const char* expected;
    };
    const Case cases[] = {
        {7, 0, "\x1b[37;40m"},    // light grey on black
        {15, 1, "\x1b[97;44m"},   // white on blue
        {14, 4, "\x1b[93;41m"},   // yellow on red
        {6, 3, "\x1b[33;46m"},    // brown on cyan
        {12, 9, "\x1b[91;104m"},  // light red on light blue
        {0, 8, "\x1b[30;100m"},
        {31, 0, "\x1b[97;40m"},  // blinking white: white
        {-1, 2, "\x1b[42m"},     // foreground left as it is
        {4, 16, "\x1b[31m"},     // background left as it is
        {32, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansi_colour_sequence(c.fg, c.bg), c.expected) << c.fg << " on " << c.bg;
    }
}

// Standard input from /dev/null for one test, as when a program is started
// from a desktop launcher.
class StdinFromDevNull {
public:
    StdinFromDevNull() : saved_(dup(STDIN_FILENO)) {
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, STDIN_FILENO);
        close(null_fd);
    }
    ~StdinFromDevNull() {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
    }
    StdinFromDevNull(const StdinFromDevNull&) = delete;
    StdinFromDevNull& operator=(const StdinFromDevNull&) = delete;

private:
    int saved_;
};

TEST(SdlBackendConsole, PrintsLinesAndNoEscapesWhenNotATerminal) {
    SdlBackend backend("Ostmere");
    testing::internal::CaptureStdout();
    backend.console_clear();
    backend.console_colour(15, 1);
    backend.console_print_line("PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM");
    backend.console_print_line("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM\n\n");
}

TEST(SdlBackendConsole, WaitKeyReturnsAtOnceWithoutATerminal) {
    const StdinFromDevNull no_terminal;
    SdlBackend backend("Ostmere");
    EXPECT_FALSE(backend.console_is_terminal());
    backend.console_wait_key();  // would block on a terminal
}

}  // namespace
