// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loaders name every refused file on standard error; thousands of runs a
// second of that would bury the fuzzer's own report, so it is sent to
// /dev/null while the loader runs. A crash there still ends the run with a
// failure and leaves its input as an artifact.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_;
};
