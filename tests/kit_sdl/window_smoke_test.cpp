// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the real window: on the display when there is one, else through SDL's
// dummy video driver, so it runs on CI too. Events are pushed into SDL's queue
// as the window system would deliver them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/sdl/picture_layout.h"
#include "kit/sdl/sdl_backend.h"
#include "scoped_env.h"

namespace {

// Drives the real backend through SDL's event queue and checks which kit events come out. The
// fixture sets the driver variables, builds the backend and opens graphics; a test then pushes SDL
// events and drains the backend, which is when they are translated. Most tests drain first, so
// that events from opening the window do not mix with their own. Display size and extra pointer
// motion depend on the machine, so sizes are read from the window and unrelated events are
// filtered out where they could matter.
bool have_display() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

const char* driver_for_this_machine() {
    // A driver named by the caller wins, even over a display that is present.
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) {
        return chosen;
    }
    // A null pointer names no driver and leaves the choice to SDL.
    return have_display() ? nullptr : "dummy";
}

// Members are built in the order they are declared, so both variables are in place before the
// backend exists, and they outlive it on the way out. Moving backend_ above them would let it
// start with the machine's own drivers.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!backend_.open_graphics()) {
            // A skip in SetUp also keeps the test body from running, so the bodies may rely on
            // open graphics.
            GTEST_SKIP() << "no video driver could start: " << SDL_GetError();
        }
    }

    // SDL copies the event into its queue, so a test may change the same struct and push it again.
    // A failed assertion here leaves this helper but does not stop the test that called it.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void push_key(SDL_Keycode key, std::uint16_t modifiers) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        // Pushing an event does not change SDL's own keyboard state, so the modifiers have to
        // travel in the event itself.
        event.key.keysym.mod = modifiers;
        push(event);
    }

    // SDL numbers windows from 1; the backend's is the only one.
    static SDL_Window* the_window() {
        SDL_Window* window = nullptr;
        // Searches a range of ids instead of taking 1, because a window opened again may have a
        // later number. Gives null if none is found, which the callers assert against.
        for (Uint32 id = 1; id < 256 && window == nullptr; ++id) {
            window = SDL_GetWindowFromID(id);
        }
        return window;
    }

    using WindowSize = kit_sdl::WindowSize;

    // The window's size once the window system has stopped changing it (a
    // window going full screen may be resized more than once).
    WindowSize settled_size(SDL_Window* window) {
        WindowSize size;
        for (int tries = 0; tries < 20; ++tries) {
            // Draining lets the backend handle a resize before the size is read, and empties the
            // queue so that the wait below is not cut short by old events. What is drained is
            // thrown away, so a test must push its events after this call.
            drain();
            WindowSize now;
            SDL_GetWindowSize(window, &now.width, &now.height);
            // The first pass has no earlier reading to compare with. Two equal readings in a row
            // count as settled; otherwise it gives up after 20 passes, about one second of
            // waiting.
            if (tries > 0 && now == size) {
                break;
            }
            size = now;
            backend_.wait(0.05);
        }
        drain();
        return size;
    }

    // The keys among the events until the queue is empty (a window system may
    // add pointer motion of its own when the window changes).
    std::vector<std::string> drain_keys() {
        std::vector<std::string> keys;
        // Events of other types are consumed too and cannot be read afterwards.
        for (const KitEvent& event : drain()) {
            if (event.type == KitEvent::Type::Key) {
                keys.push_back(event.key);
            }
        }
        return keys;
    }

    // The events the kit receives until the queue is empty.
    std::vector<KitEvent> drain() {
        std::vector<KitEvent> events;
        KitEvent event;
        while (backend_.next_event(event)) {
            events.push_back(event);
        }
        return events;
    }

    ScopedEnv driver_{"SDL_VIDEODRIVER", driver_for_this_machine()};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    SdlBackend backend_{"Ostmere"};
};

TEST_F(Window, OpensFullScreenPresentsAndCloses) {
    EXPECT_TRUE(backend_.display_available());
    EXPECT_EQ(backend_.mouse_count(), 1);
    EXPECT_TRUE(backend_.graphics_open());
    EXPECT_TRUE(backend_.is_fullscreen());
    std::vector<std::uint8_t> frame(640 * 480, 1);
    backend_.present(frame);
    // Changes one pixel, row 1 column 360, so this frame differs from the one before by a single
    // byte. No pixels are read back; the test holds that the calls go through.
    frame[1000] = 14;
    backend_.present(frame);
    backend_.present(frame);  // unchanged
    drain();
    backend_.close_graphics();
    EXPECT_FALSE(backend_.graphics_open());
    // Graphics can open again after text mode.
    EXPECT_TRUE(backend_.open_graphics());
    // The same frame as the last one before closing, now for a newly opened window.
    backend_.present(frame);
}

TEST_F(Window, AltEnterTogglesFullScreenAndIsNoKey) {
    drain();
    push_key(SDLK_RETURN, KMOD_LALT);
    // The push only queues the key; the switch happens while the queue is drained, so this has to
    // come before the full screen check.
    EXPECT_TRUE(drain_keys().empty());
    EXPECT_FALSE(backend_.is_fullscreen());
    SDL_Window* window = the_window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    SDL_Rect usable{};
    // The expected size depends on the display the window is on, less the parts the desktop keeps
    // for itself.
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable);
    EXPECT_EQ(settled_size(window), kit_sdl::windowed_size_for(usable.w, usable.h));
    // The keypad's Enter and the right Alt key work as well as the main ones.
    push_key(SDLK_KP_ENTER, KMOD_RALT);
    EXPECT_TRUE(drain_keys().empty());
    EXPECT_TRUE(backend_.is_fullscreen());
}

TEST_F(Window, KeysArriveOnceAsTheKitReadsThem) {
    drain();
    push_key(SDLK_a, KMOD_LSHIFT);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "A", sizeof text.text.text);  // the same key as text: not again
    push(text);
    SDL_strlcpy(text.text.text, "!", sizeof text.text.text);
    push(text);
    push_key(SDLK_UP, KMOD_NONE);
    push_key(SDLK_LSHIFT, KMOD_LSHIFT);
    // Five events give three keys: Shift alone adds none. The arrow's text starts with a zero
    // byte, so its length is given; without it the string would end up empty.
    EXPECT_EQ(drain_keys(), (std::vector<std::string>{"A", "!", std::string("\0H", 2)}));
}

TEST_F(Window, TheWheelArrivesAsNotchesAwayFromThePlayerPositive) {
    drain();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(wheel);
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: turned the other way
    push(wheel);
    wheel.wheel.y = 0;
    wheel.wheel.x = 3;  // sideways only: no notch
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(wheel);
    std::vector<int> notches;
    for (const KitEvent& event : drain()) {
        // Filtered by type, as pointer motion from the window system may lie in between.
        if (event.type == KitEvent::Type::Wheel) notches.push_back(event.wheel);
    }
    // The flipped notch of 1 comes out as -1, and the sideways event leaves no entry, not even a
    // 0.
    EXPECT_EQ(notches, (std::vector<int>{2, -1}));
}

TEST_F(Window, PointerAndButtonsStayOnThePicture) {
    drain();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100000;  // far beyond the picture's bottom right
    motion.motion.y = 100000;
    push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.state = SDL_PRESSED;
    button.button.x = -5;
    button.button.y = -5;
    push(button);
    button.button.button = SDL_BUTTON_MIDDLE;  // not one the kit knows
    push(button);
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = SDL_RELEASED;
    push(button);
    std::vector<KitEvent> buttons;
    bool moved_to_corner = false;
    for (const KitEvent& event : drain()) {
        if (event.type == KitEvent::Type::MouseMove) {
            // One motion at the corner is enough, as the window system may add others before or
            // after it.
            moved_to_corner = moved_to_corner || (event.x == 639 && event.y == 479);
        } else {
            buttons.push_back(event);
        }
    }
    EXPECT_TRUE(moved_to_corner);
    // Whatever is not a motion was collected, so a count of two also shows that the middle button
    // was dropped.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].type, KitEvent::Type::MouseDown);
    EXPECT_EQ(buttons[0].button, 1);
    EXPECT_EQ(buttons[0].x, 0);
    EXPECT_EQ(buttons[0].y, 0);
    EXPECT_EQ(buttons[1].type, KitEvent::Type::MouseUp);
    EXPECT_EQ(buttons[1].button, 0);
}

TEST_F(Window, WindowPixelsMapOntoThePictureShownThere) {
    SDL_Window* window = the_window();
    ASSERT_NE(window, nullptr);
    struct Probe {
        int picture_x, picture_y;  // aimed at the middle of this picture pixel
    };
    for (const Probe probe : {Probe{320, 240}, Probe{0, 0}, Probe{639, 479}, Probe{17, 401}}) {
        // Read again for each probe, since the layout depends on the size at that moment; it also
        // empties the queue for the lookup below.
        const WindowSize size = settled_size(window);
        const kit::PictureFit layout = kit::picture_fit_for(size.width, size.height, kit::PictureLook::ExactPixels);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        // Left bar, then whole picture pixels, then half a pixel to reach the middle. In a
        // 1920x1080 window with scale 2, picture pixel (17, 401) is aimed at 320 + 34 + 1 = 355
        // and 60 + 802 + 1 = 863.
        motion.motion.x = layout.x + probe.picture_x * layout.whole_scale + layout.whole_scale / 2;
        motion.motion.y = layout.y + probe.picture_y * layout.whole_scale + layout.whole_scale / 2;
        push(motion);
        const std::vector<KitEvent> events = drain();
        ASSERT_FALSE(events.empty());
        // The last event is the one compared, so motion added ahead of the pushed one does no
        // harm.
        EXPECT_EQ(events.back().x, probe.picture_x) << size.width << "x" << size.height;
        EXPECT_EQ(events.back().y, probe.picture_y) << size.width << "x" << size.height;
    }
}

TEST_F(Window, ClosingTheWindowIsQuit) {
    drain();
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    int quits = 0;
    for (const KitEvent& event : drain()) {
        quits += event.type == KitEvent::Type::Quit ? 1 : 0;
    }
    // A close request and SDL's own quit event are reported separately, not merged into one.
    EXPECT_EQ(quits, 2);
}

TEST_F(Window, WaitEndsWhenInputArrivesAndKeepsTheEvent) {
    drain();
    push_key(SDLK_ESCAPE, KMOD_NONE);
    const auto start = std::chrono::steady_clock::now();
    backend_.wait(30.0);
    // The key is already queued, so the wait should end almost at once. Ten seconds leaves slack
    // for a slow machine and is still well under the 30 asked for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The wait must leave the key in the queue for next_event to deliver.
    EXPECT_EQ(drain_keys(), std::vector<std::string>{"\x1b"});
    backend_.wait(0.01);  // nothing pending: returns after the time
}

TEST_F(Window, SoundPlaysWhileTheWindowIsOpen) {
    const KitTone a{110.0, 0.5};
    // The single tone is passed as a view of length one. Nothing is asserted: the test passes if
    // both calls return.
    backend_.play_music("O1A", {&a, 1});
    backend_.bell();
}

}  // namespace
