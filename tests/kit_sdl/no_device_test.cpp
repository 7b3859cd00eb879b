// SPDX-License-Identifier: GPL-3.0-or-later
// The window backend on a machine without a display or a sound device (CI,
// a text console): every answer says "none" and nothing fails or blocks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "kit/sdl/sdl_backend.h"
#include "scoped_env.h"

namespace {

class NoDevice : public ::testing::Test {
protected:
    ScopedEnv video_{"SDL_VIDEODRIVER", "no_such_video_driver"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "no_such_audio_driver"};
    SdlBackend backend_{"Ostmere"};
};

TEST_F(NoDevice, DetectionFindsNoDisplayOrMouse) {
    EXPECT_FALSE(backend_.display_available());
    EXPECT_FALSE(backend_.display_available());  // asked again: same answer, no retry
    EXPECT_EQ(backend_.mouse_count(), 0);
    EXPECT_GE(backend_.joystick_count(), 0);
    EXPECT_FALSE(backend_.open_graphics());
    EXPECT_FALSE(backend_.graphics_open());
}

TEST(NoDisplay, WithoutADisplayInTheEnvironmentNoneIsFound) {
    // SDL would fall back to its offscreen driver here; that is no display.
    if (access("/dev/dri", F_OK) == 0) {
        GTEST_SKIP() << "this machine may have a display on the console (KMS)";
    }
    const ScopedEnv display{"DISPLAY", nullptr};
    const ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    const ScopedEnv driver{"SDL_VIDEODRIVER", nullptr};
    SdlBackend backend("Ostmere");
    EXPECT_FALSE(backend.display_available());
    EXPECT_EQ(backend.mouse_count(), 0);
    EXPECT_FALSE(backend.open_graphics());
}

TEST_F(NoDevice, GraphicsAndInputCallsAreHarmless) {
    const std::vector<std::uint8_t> frame(640 * 480, 4);
    backend_.present(frame);
    backend_.close_graphics();
    KitEvent event;
    EXPECT_FALSE(backend_.next_event(event));
    backend_.toggle_fullscreen();
    EXPECT_FALSE(backend_.is_fullscreen());
}

TEST_F(NoDevice, WaitSleepsAndIgnoresNonsense) {
    const double before = backend_.monotonic_seconds();
    backend_.wait(0.02);
    EXPECT_GE(backend_.monotonic_seconds() - before, 0.02);
    backend_.wait(-1.0);
    backend_.wait(std::numeric_limits<double>::quiet_NaN());
    backend_.wait(0.0);
}

TEST_F(NoDevice, SpeakerStaysSilent) {
    const std::array<KitTone, 1> a = {{{110.0, 0.5}}};
    backend_.play_music("O1A", a);
    backend_.bell();
    backend_.play_music("", {});
    // So the kit shows its refusals instead.
    EXPECT_FALSE(backend_.sound_available());
}

TEST(SdlBackendSound, QueuesOnAnAudioDevice) {
    // SDL's dummy audio driver takes the samples like a sound card would.
    const ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    SdlBackend backend("Ostmere");
    const std::array<KitTone, 2> notes = {{{110.0, 0.5}, {0.0, 0.1}}};
    backend.play_music("O1A", notes);
    backend.bell();
    // Far more music than the queue keeps: the surplus is dropped, not queued.
    const std::vector<KitTone> long_song(200, KitTone{440.0, 1.0});
    backend.play_music("long", long_song);
    EXPECT_TRUE(backend.sound_available());
}

TEST(SdlBackendClock, SecondsSinceMidnightFollowTheLocalClock) {
    SdlBackend backend("Ostmere");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    const float got = backend.seconds_since_midnight();
    EXPECT_GE(got, 0.0f);
    EXPECT_LT(got, 86400.0f);
    const double difference = std::fabs(got - expected);
    EXPECT_TRUE(difference < 2.0 || difference > 86400.0 - 2.0) << got << " vs " << expected;
}

TEST(SdlBackendClock, MonotonicSecondsStartNearZeroAndNeverGoBack) {
    SdlBackend backend("Ostmere");
    const double first = backend.monotonic_seconds();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_GE(backend.monotonic_seconds(), first);
}

}  // namespace
