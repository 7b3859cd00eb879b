// SPDX-License-Identifier: GPL-3.0-or-later
// The status and settings screen: everything drawn at its tile and colour,
// the two settings stepped within their limits, the controls' rectangles and
// keys, and Save and Load with their failures.
#include <gtest/gtest.h>

#include <ostream>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "colony/saved_game.h"
#include "colony/weekly_turn.h"
#include "present/game_turn_view.h"
#include "present/map_redraw.h"
#include "screens/screens.h"
#include "screens/status_averages.h"
#include "screens/status_layout.h"
#include "tests/screens/info_screens_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace info_screens_test;

// Screen points inside the controls.
constexpr int kOkPoint[] = {420, 356};
constexpr int kSavePoint[] = {420, 328};
constexpr int kLoadPoint[] = {420, 300};
constexpr int kSpeedUp[] = {143, 113};
constexpr int kSpeedDown[] = {143, 142};
constexpr int kBirthUp[] = {143, 213};
constexpr int kBirthDown[] = {143, 242};

// Reads in binary mode so the \r\n line ends of a save come through unchanged. A file that can't
// be opened gives an empty string, which then fails a comparison with real save text.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test queues its input first and then runs the screen over it: start_script() fixes the
// starting time, click() and key() add events at rising times, and run() returns once the screen
// has been left. A script therefore needs an event that leaves the screen, mostly a closing
// Escape.
class StatusScreen : public InfoScreenTest {
protected:
    StatusScreen() : InfoScreenTest("status") {}

    // Clicks scripted one after the other, a fifth of a second apart.
    void click(const int (&point)[2], int times = 1) {
        // With times at 0 nothing is queued and the time does not move; the speed cases use this
        // for the direction they leave out.
        for (int i = 0; i < times; ++i) {
            next_at_ += 0.2;
            backend.click(next_at_, point[0], point[1]);
        }
    }
    void key(std::string_view key) {
        // Keys advance the same time as clicks, so events reach the screen in the order the test
        // wrote them.
        next_at_ += 0.2;
        backend.key(next_at_, key);
    }
    // Runs the screen over what was scripted.
    void run() {
        ScreenContext context = game.screen_context();
        status_screen(context);
    }
    // Call this before each script: running the screen moves the backend's clock on, and a second
    // script has to start from the time the first one reached.
    void start_script() { next_at_ = backend.now(); }

    // The time of the last scripted event; after start_script() the first event falls 0.2 s later.
    double next_at_ = 0.0;
};

TEST_F(StatusScreen, OpeningDrawsThePanelFacesAndEveryText) {
    ColonyState& state = game.state;
    state.rocks = 1234;
    state.wood = 87;
    state.fruit = 2480;
    state.grain = 2350;
    state.water = 990;
    state.cotton = 0;
    state.clothes = 1960;
    state.tools = 45;
    state.week = 14;
    state.year = 2;
    // Health 7 and 8, skill sums 30 and 31, ten women of each: the averages
    // of two such women, 8, 5 and 65%.
    for (int i = 1; i <= state.women_count; ++i) {
        Woman& w = state.women[static_cast<std::size_t>(i)];
        const bool odd = i % 2 == 1;
        // Over the twenty women, health is 150 / 20 = 7.5, which rounds to the even 8. Skill is
        // 610 / 120 = 5.08, which rounds to 5, and the efficiency is (8 + 5) x 5 = 65.
        w.health = odd ? 7 : 8;
        w.skill1 = w.skill2 = w.skill3 = w.skill4 = w.skill5 = 5;
        w.skill6 = odd ? 5 : 6;
    }
    restore_screen_rect(game.draw, state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);  // the week label
    // Row 420 is below the panel, whose bottom edge is row 389, so the pointer stays clear of what
    // is compared.
    backend.move_mouse(backend.now(), 500, 420);
    watcher.shoot_at_next_key(screenshot("status-screen.png"));
    start_script();
    key(kKeyEscape);
    run();

    // Leaving the screen puts the map back, so the checks look at the page captured when the
    // Escape was read and not at the page as it is now.
    const Page& seen = seen_at_last_key();
    // One point on each of the four edges of the panel, which spans columns 120 to 519 and rows 90
    // to 389.
    EXPECT_EQ(at(seen, 300, 90), panel_colour::kTop);
    EXPECT_EQ(at(seen, 120, 200), panel_colour::kLeft);
    EXPECT_EQ(at(seen, 519, 200), panel_colour::kRight);
    EXPECT_EQ(at(seen, 300, 389), panel_colour::kBottom);
    struct Face {
        SheetRegion face;
        int x, y;
    };
    for (const Face& f : {Face{SheetRegion::IncreaseFace, 130, 100}, Face{SheetRegion::IncreaseFace, 130, 200},
                          Face{SheetRegion::DecreaseFace, 130, 128}, Face{SheetRegion::DecreaseFace, 130, 228},
                          Face{SheetRegion::OkFace, 380, 342}, Face{SheetRegion::LoadFace, 380, 287},
                          Face{SheetRegion::SaveFace, 380, 315}}) {
        EXPECT_TRUE(shows_sheet_block(seen, sheet_region(f.face), f.x, f.y)) << f.x << "," << f.y;
    }
    struct Text {
        const char* text;
        int x, y, colour;
    };
    // The speed of 30, the birth rate of 100% and the population of 20 are not set above; they are
    // what the fixture's colony starts with. The spaces inside the labels are part of the expected
    // text, because they line up the colons.
    for (const Text& t :
         {Text{"Speed", 180, 100, 2}, Text{"30", 180, 140, 10}, Text{"Birth Rate", 180, 200, 2},
          Text{"100%", 180, 240, 10}, Text{"Rocks : 1234", 360, 100, 2}, Text{"Wood  : 87", 360, 120, 2},
          Text{"Fruit : 2480", 360, 140, 12}, Text{"Grain : 2350", 360, 160, 12}, Text{"Water : 990", 360, 180, 12},
          Text{"Cotton  : 0", 360, 200, 9}, Text{"Clothes : 1960", 360, 220, 9}, Text{"Tools   : 45", 360, 240, 9},
          Text{"Date : Week 14, Year 2", 140, 280, 11}, Text{"Population         : 20", 140, 300, 15},
          Text{"Average Health     : 8", 140, 320, 15}, Text{"Average Skill      : 5", 140, 340, 15},
          Text{"Average Efficiency : 65%", 140, 360, 15}}) {
        EXPECT_TRUE(shows_text(seen, t.text, t.x, t.y, t.colour));
    }
    EXPECT_TRUE(kit_mouse_visible());
}

// Compares the whole visible page and the whole state, so a stray pixel or a value altered merely
// by opening the screen fails here.
TEST_F(StatusScreen, ClosingRestoresTheMapAndLeavesTheColonyAsItWas) {
    const Page before = copy_page(0);
    const ColonyState state_before = game.state;
    start_script();
    key(kKeyEscape);
    run();
    EXPECT_EQ(copy_page(0), before);
    EXPECT_EQ(game.state, state_before);
}

// Presses of the up button are scripted before those of the down button; the cases below each use
// one direction.
struct SpeedCase {
    int start;
    int ups;
    int downs;
    int expected;
    const char* shown;
};
// Gives the test framework a readable parameter. Without it the struct would be printed as raw
// bytes, including the address held in the text pointer.
void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << "from " << c.start << " up " << c.ups << " down " << c.downs << " to " << c.expected;
}

// The fixture already brings in the framework's test base, so the parameter comes through the
// interface class; TestWithParam would add that base a second time.
class SpeedSteps : public StatusScreen, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedSteps, StaysWithinOneToSixtyAndIsDrawnAgain) {
    const SpeedCase& c = GetParam();
    game.state.speed = static_cast<std::int16_t>(c.start);
    start_script();
    click(kSpeedUp, c.ups);
    click(kSpeedDown, c.downs);
    key(kKeyEscape);
    run();
    EXPECT_EQ(game.state.speed, c.expected);
    // The old value is wiped: the text's box holds the new value alone.
    EXPECT_TRUE(shows_text(seen_at_last_key(), c.shown, 180, 140, 10));
    EXPECT_TRUE(only_colour(seen_at_last_key(), 197, 140, 230, 190, panel_colour::kFace));
}

// The cases press against both limits, cross the upper one midway (59 with three ups reaches 60 on
// the first press and stays there), and change the number of digits between 9 and 10.
INSTANTIATE_TEST_SUITE_P(Limits, SpeedSteps,
                         testing::Values(SpeedCase{60, 1, 0, 60, "60"}, SpeedCase{1, 0, 1, 1, "1"},
                                         SpeedCase{30, 0, 3, 27, "27"}, SpeedCase{59, 3, 0, 60, "60"},
                                         SpeedCase{9, 1, 0, 10, "10"}, SpeedCase{10, 0, 1, 9, "9"}));

// The keys x, y and z mean nothing to the screen; they make the watcher keep a page. With the
// Escape that gives four pages: after 3, 10 and 11 presses down, and after the one press up.
TEST_F(StatusScreen, BirthRateStepsByATenthInSinglePrecision) {
    start_script();
    click(kBirthDown, 3);
    key("x");  // looked at, then dropped
    click(kBirthDown, 7);
    key("y");
    click(kBirthDown);  // at 0% already
    key("z");
    click(kBirthUp);
    key(kKeyEscape);
    run();

    const std::vector<Page>& keys = watcher.seen_at_keys();
    ASSERT_EQ(keys.size(), 4u);
    // After three steps down the stored rate is the single 0.6999999, shown as 70%.
    EXPECT_TRUE(shows_text(keys[0], "70%", 180, 240, 10));
    EXPECT_TRUE(shows_text(keys[1], "0%", 180, 240, 10));
    // "0%" is one character shorter than "10%", so the place of the third character has to be back
    // to the face colour.
    EXPECT_TRUE(only_colour(keys[1], 197, 240, 212, 270, panel_colour::kFace)) << "the 10% is wiped";
    EXPECT_TRUE(shows_text(keys[2], "0%", 180, 240, 10));
    EXPECT_TRUE(shows_text(keys[3], "10%", 180, 240, 10));
    // The exact comparison also tests the lower limit. Nine steps down in single precision leave
    // 0.09999993, so a tenth plain subtraction would end just below zero, and a step up from there
    // would not give exactly 0.1f.
    EXPECT_EQ(game.state.birth_rate, 0.1f);

    // Each press shows the value its earlier presses left: 100% before the first.
    const std::vector<Page>& releases = watcher.seen_at_releases();
    ASSERT_EQ(releases.size(), 12u);
    // Three, seven and one presses down and then one up make twelve. The last two both start from
    // 0%, so it appears twice.
    const char* shown[] = {"100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "10%", "0%", "0%"};
    for (std::size_t i = 0; i < releases.size(); ++i) {
        EXPECT_TRUE(shows_text(releases[i], shown[i], 180, 240, 10)) << "press " << i + 1;
    }
}

TEST_F(StatusScreen, ThreeStepsDownStoreTheDriftedRate) {
    start_script();
    click(kBirthDown, 3);
    key(kKeyEnter);
    run();
    // The drift is kept in the state: 0.7f is a different single and would fail here, though both
    // are shown as 70%.
    EXPECT_EQ(game.state.birth_rate, 0.6999999f);
    // In the save the rate stands on a line of its own, with no zero before the point and a space
    // on either side.
    EXPECT_NE(saved_game_text(game.state).find("\r\n .6999999 \r\n"), std::string::npos);
}

TEST_F(StatusScreen, UpFromFullStaysAtFull) {
    // The first press goes from 0.9 to 1.0 and the second would go past it, so the exact 1.0f
    // shows that the rate is held at the limit.
    game.state.birth_rate = 0.9f;
    start_script();
    click(kBirthUp, 2);
    key(kKeyEscape);
    run();
    EXPECT_EQ(game.state.birth_rate, 1.0f);
    EXPECT_TRUE(shows_text(seen_at_last_key(), "100%", 180, 240, 10));
}

// A case gives either a click or a key, then says whether that input leaves the screen and whether
// it writes a save.
struct LeaveCase {
    const char* name;
    int x, y;         // a click, or none when x < 0
    const char* key;  // a key, or none
    bool leaves;
    bool saves;
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class Leaving : public StatusScreen, public testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, OkEnterAndEscapeLeaveSaveStays) {
    const LeaveCase& c = GetParam();
    start_script();
    if (c.x >= 0) click({c.x, c.y});
    if (c.key != nullptr) key(c.key);
    // A spare Escape one second after the case's input ends the run when that input does not leave
    // the screen. Whether the Escape was used up tells the two outcomes apart.
    const double last_at = next_at_ + 1.0;
    backend.key(last_at, kKeyEscape);
    run();
    if (c.leaves) {
        EXPECT_LT(backend.now(), last_at);
        EXPECT_EQ(backend.pending_events(), 1u) << "the closing Escape is still to come";
    } else {
        // The small tolerance allows for rounding in times built up by adding doubles.
        EXPECT_GE(backend.now(), last_at - 1e-9) << "the screen stayed open";
    }
    EXPECT_EQ(fs::exists(kSavedGameFile), c.saves);
    EXPECT_EQ(game.state.speed, 30);
}

// The Save face starts at row 315 and the OK face at row 342, where the two meet. A click on row
// 342 counts as OK and one on row 341 as Save. OK reaches to column 460 and row 369, so 461 and
// 370 already miss it.
INSTANTIATE_TEST_SUITE_P(Controls, Leaving,
                         testing::Values(LeaveCase{"OkOnTheSharedRow", 400, 342, nullptr, true, false},
                                         LeaveCase{"OkBottomRight", 460, 369, nullptr, true, false},
                                         LeaveCase{"SaveJustAbove", 400, 341, nullptr, false, true},
                                         LeaveCase{"SaveTopLeft", 380, 315, nullptr, false, true},
                                         LeaveCase{"RightOfOk", 461, 350, nullptr, false, false},
                                         LeaveCase{"BelowOk", 400, 370, nullptr, false, false},
                                         LeaveCase{"Enter", -1, 0, "\r", true, false},
                                         LeaveCase{"Escape", -1, 0, "\x1b", true, false},
                                         LeaveCase{"OtherKey", -1, 0, "s", false, false},
                                         LeaveCase{"ArrowKey", -1, 0, "\0H", false, false}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(StatusScreen, OtherKeysAreReadAndDropped) {
    start_script();
    for (const char* k : {"a", "1", " ", "\t"}) key(k);
    key(kKeyDown);
    click(kSpeedUp);
    key(kKeyEscape);
    run();
    EXPECT_EQ(game.state.speed, 31) << "the screen was still open for the click";
    EXPECT_EQ(kit_read_key(), "") << "every key was read";
}

TEST_F(StatusScreen, SaveChangesNoValueShown) {
    start_script();
    click({300, 300});  // on the panel, on no control: what the screen shows before
    click(kSavePoint);
    key(kKeyEscape);
    const ColonyState before = game.state;
    run();
    // The first release belongs to the click on the bare panel, so this page shows the screen
    // before Save was pressed.
    Page prior = watcher.seen_at_releases().front();
    Page after = seen_at_last_key();
    // The Save face itself has played its press.
    for (int y = 315; y <= 342; ++y) {
        for (int x = 380; x <= 459; ++x) {
            // Pages are stored row by row. Blanking the same rectangle in both copies leaves just
            // the pixels outside the Save face to compare.
            const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
            prior[i] = after[i] = 0;
        }
    }
    EXPECT_EQ(prior, after);
    EXPECT_EQ(game.state, before);
    EXPECT_EQ(file_bytes(kSavedGameFile), saved_game_text(before));
    EXPECT_TRUE(backend.music().empty());
}

// A game some weeks on, with a village, a House under construction and young trees.
class SaveAndLoad : public StatusScreen {
protected:
    void SetUp() override {
        StatusScreen::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be checked here
        // before building on a fixture that was not set up.
        if (IsSkipped()) return;
        build_village(game.state);
        recount_building_tallies(game.state);
        GameTurnView view(game.draw);
        for (int week = 0; week < 3; ++week) ASSERT_EQ(weekly_turn(game.state, game.random, view), TurnResult::Running);
        // Draws the page afresh from the state after three weeks, so the pictures the tests keep
        // belong to the colony they save.
        restore_screen_rect(game.draw, game.state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
    }

    void save_now() {
        start_script();
        click(kSavePoint);
        // Save keeps the screen open, so the Escape is needed to end the run.
        key(kKeyEscape);
        run();
    }
    void load_now() {
        start_script();
        // No Escape follows, because Load itself leaves the screen.
        click(kLoadPoint);
        run();
    }

    // Another colony on the screen: a new complete House drawn on the shown
    // page, a mark on the clean background, a wanderer on its way, other values.
    void change_everything() {
        ColonyState& state = game.state;
        state.map_rows.set(12, 4, '3');
        // Takes the slot just past the used ones, so no building of the village is overwritten.
        const int slot = used_building_slots(state) + 1;
        state.buildings[static_cast<std::size_t>(slot)] = Building{BuildingKind::House, 12, 4, kCompleteStage, 4, 2};
        // The House was written straight into the map and the list, so the tallies are brought
        // into line before drawing.
        recount_building_tallies(state);
        state.rocks = 7;
        state.speed = 55;
        state.birth_rate = 0.3f;
        state.women[3].set_name("Zora");
        state.week = 40;
        restore_screen_rect(game.draw, state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
        // Page 1 holds the clean background. Page 0 must be made active again afterwards, or later
        // drawing would land on the background.
        kit_set_active_page(1);
        kit_fill_box(kModeSet, 4, 300, 300, 340, 340);
        kit_set_active_page(0);
        // Wanderers live outside the colony state, so replacing the state alone would leave this
        // one walking; the load test checks that it is gone.
        game.life.wanderers[1] = Wanderer{12.0f, 13.0f, Heading::Right, 1, 2};
    }
};

TEST_F(SaveAndLoad, LoadGivesBackTheSavedColonyAndItsPictureOnBothPages) {
    const ColonyState saved = game.state;
    const Page shown_then = copy_page(0);
    const Page background_then = copy_page(1);
    save_now();
    ASSERT_TRUE(fs::exists(kSavedGameFile));

    change_everything();
    game.state.advice_codes = "7C";
    // These two checks make sure both pages really differ by now; otherwise finding them equal
    // after the load would prove nothing.
    ASSERT_NE(copy_page(0), shown_then);
    ASSERT_NE(copy_page(1), background_then);
    // A key five seconds ahead serves as a marker: if Load kept the screen open, the clock would
    // run on to it.
    const double key_at = backend.now() + 5.0;
    backend.key(key_at, "q");
    load_now();

    EXPECT_LT(backend.now(), key_at) << "Load leaves the screen";
    ColonyState expected = saved;
    expected.advice_codes = "7C";  // the running advice survives a load
    EXPECT_EQ(game.state, expected);
    EXPECT_EQ(game.state.women[3].name_text(), saved.women[3].name_text());
    EXPECT_EQ(copy_page(1), background_then) << "the clean background is the island again";
    EXPECT_EQ(copy_page(0), shown_then) << "the saved colony on the island, nothing of the other";
    EXPECT_EQ(game.life.wanderers[1].heading, Heading::Inactive);
    EXPECT_TRUE(backend.music().empty());
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(SaveAndLoad, LoadWithoutASaveSoundsTheToneAndChangesNothing) {
    const ColonyState before = game.state;
    const Page shown = copy_page(0);
    const Page background = copy_page(1);
    load_now();
    EXPECT_EQ(backend.music(), std::vector<std::string>{"O1A"});
    EXPECT_EQ(game.state, before);
    EXPECT_EQ(copy_page(0), shown);
    EXPECT_EQ(copy_page(1), background);
    EXPECT_FALSE(fs::exists(kSavedGameFile)) << "no file is made";
}

TEST_F(SaveAndLoad, AnEmptySaveIsRemovedWithTheTone) {
    // Opening the stream is enough to create the file, with no bytes in it.
    std::ofstream(kSavedGameFile).flush();
    const ColonyState before = game.state;
    load_now();
    EXPECT_EQ(backend.music(), std::vector<std::string>{"O1A"});
    EXPECT_EQ(game.state, before);
    EXPECT_FALSE(fs::exists(kSavedGameFile));
}

TEST_F(SaveAndLoad, ADamagedSaveSoundsTheToneAndChangesNothing) {
    std::string text = saved_game_text(game.state);
    // Keeps the first two thirds, so the file begins like a good save and breaks off inside. The
    // state check below then shows that values read before the break did not reach the game.
    text.resize(text.size() * 2 / 3);
    std::ofstream(kSavedGameFile, std::ios::binary) << text;
    const ColonyState before = game.state;
    const Page shown = copy_page(0);
    load_now();
    EXPECT_EQ(backend.music(), std::vector<std::string>{"O1A"});
    EXPECT_EQ(game.state, before);
    EXPECT_EQ(copy_page(0), shown);
}

TEST_F(SaveAndLoad, ASaveThatCannotBeWrittenWhole) {
    save_now();
    const std::string earlier = file_bytes(kSavedGameFile);
    game.state.rocks = 4321;
    game.state.women_count = 20;

    // A disk that fills up part of the way through the file.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit small = old_limit;
    // With SIGXFSZ ignored, writing past 2000 bytes fails with an error instead of ending the
    // process, so the game meets an ordinary write failure. The save has to be longer than this
    // for the test to bite.
    small.rlim_cur = 2000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    save_now();
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(backend.music(), std::vector<std::string>{"O1A"});
    // The earlier save survives byte for byte, so a failed save must not cut short or replace the
    // file already there.
    EXPECT_EQ(file_bytes(kSavedGameFile), earlier);
    EXPECT_EQ(game.state.rocks, 4321);
}

TEST_F(SaveAndLoad, ASaveIntoAReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    save_now();
    const std::string earlier = file_bytes(kSavedGameFile);
    game.state.rocks = 4321;
    // Without write permission on the folder, files in it can still be read, but none can be
    // created, renamed or removed.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    save_now();
    // Write permission comes back before the checks, since the folder's contents can't be deleted
    // without it.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(backend.music(), std::vector<std::string>{"O1A"});
    EXPECT_EQ(file_bytes(kSavedGameFile), earlier);
}

// A save the player made read-only stays as it is, and the reason is told.
TEST_F(SaveAndLoad, AReadOnlySaveIsRefusedWithTheToneAndTheReason) {
    save_now();
    const std::string earlier = file_bytes(kSavedGameFile);
    // The folder itself stays writable, so a rename over the old save would succeed despite these
    // permissions. The refusal has to come from looking at the file's own mode.
    fs::permissions(kSavedGameFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    game.state.rocks = 4321;
    save_now();
    EXPECT_EQ(backend.music(), std::vector<std::string>{"O1A"});
    EXPECT_EQ(file_bytes(kSavedGameFile), earlier);
    // The mask keeps the permission bits alone. An unchanged mode shows that the file was neither
    // made writable nor swapped for a new one.
    EXPECT_EQ(fs::status(kSavedGameFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(backend.error_lines(), std::vector<std::string>{std::string("Ostmere: cannot save to ") + kSavedGameFile +
                                                              ": it is read-only."});
}

// The counterpart of the failures above: a tone or an error line on a good save would fail here.
TEST_F(SaveAndLoad, ASaveThatWorkedSaysNothing) {
    save_now();
    EXPECT_TRUE(backend.music().empty());
    EXPECT_TRUE(backend.error_lines().empty());
}

}  // namespace
