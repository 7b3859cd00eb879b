// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/soak_recording.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "colony/setting_orders.h"
#include "kit/kit.h"
#include "lifecycle/session/session_files.h"
#include "screens/status_layout.h"

// Puts a recorder between the kit and the headless backend for each run and decides at the end
// whether its file stays. Every run reopens the same path, so a new run overwrites the one before,
// and the destructor removes the file unless the test has failed. The speed script stands apart
// and only queues clicks on the backend.
SoakRecording::SoakRecording(HeadlessBackend& backend, std::string program, const std::string& name)
    : backend_(backend),
      program_(std::move(program)),
      path_(std::string(OSTMERE_SOAK_RECORDINGS) + "/" + name + ".rec") {}

void SoakRecording::end_run() {
    // The recorder was given file_, so it must go before that file is closed.
    recorder_.reset();
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

void SoakRecording::begin_run() {
    end_run();
    file_ = std::fopen(path_.c_str(), "wb");
    if (file_ == nullptr) ADD_FAILURE() << "cannot write the soak's recording " << path_;
    recorder_.emplace(backend_, file_, session_header(program_));
    kit_use_backend(*recorder_);
}

SoakRecording::~SoakRecording() {
    end_run();
    // The kit still points at the recorder just destroyed, so it goes back to the plain backend,
    // which must outlive this object.
    kit_use_backend(backend_);
    if (!testing::Test::HasFailure()) {
        std::filesystem::remove(path_);
        return;
    }
    std::printf(
        "The failing run is kept in %s; replay it in a folder with the data pack:\n"
        "  (cd %s && ./%s --replay %s)\n",
        path_.c_str(), OSTMERE_SOAK_GAME_DIR, program_.c_str(), path_.c_str());
}

double script_fastest_weeks(HeadlessBackend& backend, double at) {
    const auto centre = [](status_layout::Control control, int& x, int& y) {
        for (const status_layout::ControlArea& c : status_layout::kControls) {
            if (c.control == control) {
                x = (c.area.x1 + c.area.x2) / 2;
                y = (c.area.y1 + c.area.y2) / 2;
            }
        }
    };
    int x = 0, y = 0;
    backend.click(at, 50, 100);  // the status button
    centre(status_layout::Control::SpeedUp, x, y);
    constexpr int kNewGameSpeed = 30;
    // Each click moves the time on before it is queued: with at = 1.0, the status button is
    // clicked at 1.0 and the speed at 1.2, 1.4 and so on.
    for (int s = kNewGameSpeed; s < kFastestSpeed; ++s) backend.click(at += 0.2, x, y);
    centre(status_layout::Control::Ok, x, y);
    backend.click(at += 0.5, x, y);
    return at + 0.5;
}
