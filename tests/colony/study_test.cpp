// SPDX-License-Identifier: GPL-3.0-or-later
// ostmere-sim study end to end: runs.csv the same byte for byte whatever the
// thread count, its header and rows that parse and add up, the summary, the
// refusals, and the charts drawn from the CSV alone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

#ifndef OSTMERE_SIM_PATH
#error "OSTMERE_SIM_PATH names the simulator under test"
#endif

// Runs the simulator as a child process and judges it from outside, by its exit status, the text
// it printed and the files it left. Each test makes its own TempFolder, starts the program through
// spawn, usually by way of study, and then reads runs.csv, summary.txt or the PNG charts back from
// that folder. The CSV checks cut the text up with split and compare columns by their position in
// kHeader. The chart tests need a Python with matplotlib and are skipped without it; they count
// pixels of the band colour in the decoded pictures, or ask Python itself about the axis labels.
extern char** environ;

namespace {

// The status stays -1 when the program could not be started or was ended by a signal, so a check
// for 0 or 2 fails in both cases.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Output goes to files rather than pipes, so a child that prints a lot cannot block on a full pipe
// while the parent waits for it. Both files are truncated at each call: a second spawn in the same
// folder overwrites them, but the earlier Ran keeps its own copy of the text.
Ran spawn(const TempFolder& folder, std::vector<std::string> words) {
    const std::string out_path = folder.file("stdout.txt"), err_path = folder.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which is taken by value to give writable
    // buffers; words must not change between here and the spawn. The null pointer pushed after the
    // loop marks the end of the list.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    Ran ran;
    pid_t pid = 0;
    // The p variant looks a name without a slash up in PATH, so a bare interpreter name works as
    // well as a full path. It returns an error number rather than setting errno, hence the test
    // for 0.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        // Waiting here ensures the child has finished writing before its two files are read below.
        waitpid(pid, &wstatus, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal is
        // reported as -1.
        ran.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ran.out = read_bytes(out_path);
    ran.err = read_bytes(err_path);
    return ran;
}

// The --map option is always passed, so a test that starts from --load, or that leaves out --out,
// builds its own words and calls spawn directly.
Ran study(const TempFolder& folder, const std::string& out, std::vector<std::string> args) {
    std::vector<std::string> words{OSTMERE_SIM_PATH, "study", "--map", fixture_map_path(), "--out", out};
    words.insert(words.end(), args.begin(), args.end());
    return spawn(folder, words);
}

// Empty fields are kept, so that positions match the columns of the header. An empty text gives no
// parts at all.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline reports nothing after a final separator, so the empty last part is added by hand:
    // "a,b," gives "a", "b" and "". The tests rely on this to see that a file ends with a newline.
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// The order matters beyond the comparison with the file's first line, since tests index columns by
// number: 0 run, 1 seed, 2 year, 3 population, 4 births, 5 deaths, 6 fruit, 15 wells, and the word
// in the last column, 22. A column inserted here shifts those indexes and the rows built by
// spread_runs_csv.
const char* const kHeader =
    "run,seed,year,population,births,deaths,fruit,grain,water,clothes,cotton,rocks,wood,tools,"
    "fountains,wells,houses,child_centers,plants,health_centers,town_centers,temples,end";

TEST(Study, RunsCsvIsTheSameForOneThreadAndForFour) {
    TempFolder folder;
    const std::vector<std::string> plan{"--runs",   "24",     "--years", "25",         "--player",
                                        "sensible", "--seed", "900",     "--no-charts"};
    std::vector<std::string> one = plan, four = plan;
    one.insert(one.end(), {"--threads", "1"});
    four.insert(four.end(), {"--threads", "4"});
    const Ran a = study(folder, folder.file("one"), one);
    const Ran b = study(folder, folder.file("four"), four);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string csv = read_bytes(folder.file("one/runs.csv"));
    // A floor of 24 runs times 26 rows (the start and 25 years) times 40 bytes, 24960 in all.
    // Without it two missing files would compare equal, as read_bytes gives an empty string for
    // each.
    EXPECT_GT(csv.size(), 24u * 26u * 40u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both whole files.
    EXPECT_TRUE(csv == read_bytes(folder.file("four/runs.csv")));
    EXPECT_EQ(read_bytes(folder.file("one/summary.txt")), read_bytes(folder.file("four/summary.txt")));
    // Other seeds, other colonies.
    std::vector<std::string> other = one;
    // Index 7 is the value after --seed in plan; reordering the plan means changing this number.
    other[7] = "901";
    ASSERT_EQ(study(folder, folder.file("other"), other).status, 0);
    EXPECT_FALSE(csv == read_bytes(folder.file("other/runs.csv")));
}

TEST(Study, RunsCsvHeaderAndRowsParseAndAddUp) {
    TempFolder folder;
    const Ran ran = study(folder, folder.file("s"),
                          {"--runs", "6", "--years", "12", "--player", "sensible", "--seed", "40", "--no-charts"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::vector<std::string> lines = split(read_bytes(folder.file("s/runs.csv")), '\n');
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], kHeader);
    const std::vector<std::string> names = split(kHeader, ',');
    ASSERT_EQ(lines.back(), "") << "the file ends with a newline";

    std::map<long, std::vector<std::vector<long>>> runs;  // run -> rows of numbers
    std::map<long, std::vector<std::string>> ends;
    // Starts after the header and stops before the empty part that follows the final newline.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> fields = split(lines[i], ',');
        // Must stop the test on a mismatch, because the checks below index the columns without
        // looking at the size.
        ASSERT_EQ(fields.size(), names.size()) << lines[i];
        std::vector<long> numbers;
        // The last field is the word for the colony's state, so it is left out of the numbers and
        // kept in ends.
        for (std::size_t f = 0; f + 1 < fields.size(); ++f) {
            // stol stops quietly at the first character that is not part of a number: for "12x" it
            // returns 12 with used at 2, and the comparison with the size 3 catches it.
            std::size_t used = 0;
            numbers.push_back(std::stol(fields[f], &used));
            ASSERT_EQ(used, fields[f].size()) << names[f] << " in " << lines[i];
        }
        runs[numbers[0]].push_back(numbers);
        ends[numbers[0]].push_back(fields.back());
    }
    ASSERT_EQ(runs.size(), 6u);
    for (const auto& [run, rows] : runs) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Twelve years give thirteen rows because year 0, the state before any week is played, has
        // a row of its own.
        ASSERT_EQ(rows.size(), 13u) << "the start and twelve new years";
        for (std::size_t y = 0; y < rows.size(); ++y) {
            // Runs count from 1 and the first takes the seed as given: with --seed 40, run 1 has
            // seed 40 and run 3 has 42.
            EXPECT_EQ(rows[y][1], 40 + run - 1) << "its seed";
            EXPECT_EQ(rows[y][2], static_cast<long>(y)) << "its year";
            if (y > 0) {
                // Births and deaths are those of the year that the row closes, so last year's
                // population plus births minus deaths gives this year's. Year 0 has no row before
                // it and is skipped.
                EXPECT_EQ(rows[y][3], rows[y - 1][3] + rows[y][4] - rows[y][5]) << "births and deaths";
            }
            // Only the last row of a run tells its outcome; the rows before it say "running".
            EXPECT_EQ(ends[run][y], y + 1 < rows.size() ? "running" : "alive");
        }
        EXPECT_EQ(rows[0][3], 20) << "a new game's founders";
        EXPECT_EQ(rows[0][6], 2500) << "a new game's fruit";
        EXPECT_EQ(rows[1][15], 1) << "the Well of the first week";
    }
}

TEST(Study, IdleColoniesAreAllLostAndTheSummarySaysSo) {
    TempFolder folder;
    const Ran ran =
        study(folder, folder.file("s"), {"--runs", "10", "--years", "5", "--player", "idle", "--no-charts"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string summary = read_bytes(folder.file("s/summary.txt"));
    // The summary is printed as well as saved, and with --no-charts the two texts are identical.
    EXPECT_EQ(ran.out, summary);
    // The lower bound agrees with the Wilson score interval: for 10 of 10 it is 10 / (10 + 1.96 *
    // 1.96) = 10 / 13.84, or 72.2%. A plain normal interval would shrink to a single point at
    // 100%.
    EXPECT_NE(summary.find("lost (no woman left): 100.0% (10 of 10; 95% interval 72.2% to 100.0%)"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("won (500 women):     0.0% (0 of 10;"), std::string::npos) << summary;
    EXPECT_NE(summary.find("years to win:        none"), std::string::npos) << summary;
    EXPECT_NE(summary.find("years to be lost:    median 1, quartiles 1 and 1"), std::string::npos) << summary;
    // Fruit, grain and water all last 25 weeks; fruit is brought back to 0 first.
    EXPECT_NE(summary.find("the stock that ran out first most often: fruit (in 10 of 10 colonies)"), std::string::npos)
        << summary;
    const std::vector<std::string> lines = split(read_bytes(folder.file("s/runs.csv")), '\n');
    // The header, two rows for each of ten runs, and the empty part after the last newline make
    // 22. A lost colony gets no rows for the remaining years, though five were asked for.
    ASSERT_EQ(lines.size(), 1u + 10u * 2u + 1u) << "the start and the year it was lost";
    EXPECT_EQ(lines[2].substr(lines[2].rfind(',') + 1), "lost");
}

TEST(Study, StartsEveryRunFromASavedGameWhenGivenOne) {
    TempFolder folder;
    // The save is made in this process by the game's own code and read by the simulator, so the
    // test also covers the file passing between the two.
    ASSERT_TRUE(save_game(stable_colony(), folder.file("crowded.sav")));
    std::vector<std::string> words{OSTMERE_SIM_PATH, "study", "--load",        folder.file("crowded.sav"),
                                   "--runs",         "3",     "--years",       "2",
                                   "--player",       "idle",  "--birth-rate",  "0.5",
                                   "--no-charts",    "--out", folder.file("s")};
    const Ran ran = spawn(folder, words);
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find("from the saved game "), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("birth rate 50.0%"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("alive at the end:    100.0% (3 of 3;"), std::string::npos) << ran.out;
    const std::vector<std::string> lines = split(read_bytes(folder.file("s/runs.csv")), '\n');
    ASSERT_EQ(lines.size(), 1u + 3u * 3u + 1u);
    // Each run has three rows (the start and two years), so after the header at 0 the starting
    // rows stand at 1, 4 and 7.
    for (const std::size_t row : {1u, 4u, 7u}) {
        EXPECT_EQ(split(lines[row], ',')[3], "300") << "every run starts from the saved 300 women: " << lines[row];
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The text in says need only be a part of the error line.
struct Refusal {
    std::string name;
    std::vector<std::string> args;
    std::string says;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages;
// otherwise it would fall back to dumping the struct's raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class StudyRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(StudyRefuses, WithOneLineAndStatusTwo) {
    TempFolder folder;
    // Built without study, which would supply --out itself and make the NoOut case impossible.
    std::vector<std::string> words{OSTMERE_SIM_PATH, "study"};
    words.insert(words.end(), GetParam().args.begin(), GetParam().args.end());
    const Ran ran = spawn(folder, words);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.err.find(GetParam().says), std::string::npos) << ran.err;
    // Counting newlines holds the error to one complete line, so a usage text printed after it
    // would fail the test.
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
}

// ThreadsTwice mixes the two spellings, "--threads 2" and "--threads=3", so that both must be
// recognised as the same option.
INSTANTIATE_TEST_SUITE_P(
    Study, StudyRefuses,
    ::testing::Values(
        Refusal{"UnknownPlayer",
                {"--runs", "1", "--years", "1", "--player", "lazy", "--out", "x"},
                "--player needs one of idle, sensible, manual, not 'lazy'"},
        Refusal{"NoOut", {"--runs", "1", "--years", "1", "--player", "idle"}, "--out are needed"},
        Refusal{"NoRuns", {"--runs", "0", "--years", "1", "--player", "idle", "--out", "x"}, "--runs needs"},
        Refusal{"BirthRateAboveOne",
                {"--runs", "1", "--years", "1", "--player", "idle", "--birth-rate", "1.5", "--out", "x"},
                "--birth-rate needs a number 0..1"},
        Refusal{"ThreadsTwice",
                {"--runs", "1", "--years", "1", "--player", "idle", "--threads", "2", "--threads=3", "--out", "x"},
                "--threads is given twice"},
        Refusal{"MissingSave",
                {"--runs", "1", "--years", "1", "--player", "idle", "--load", "/nonexistent/OSTMERE.SAV", "--out", "x"},
                "cannot load the saved game"}),
    [](const auto& info) { return info.param.name; });

// --- Charts ----------------------------------------------------------------

struct RgbaPicture {
    int width = 0;
    int height = 0;
    // Four bytes a pixel in the order red, green, blue, alpha, row after row from the top with no
    // padding; count depends on this layout.
    std::vector<std::uint8_t> bytes;

    // Both corners are included, and the caller must keep them inside the picture, as nothing is
    // checked here. Colours must match exactly and alpha is ignored, so pixels blended at an edge
    // or under a line do not count.
    int count(std::uint8_t r, std::uint8_t g, std::uint8_t b, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                // In a picture 800 wide, the pixel at x 150, y 100 starts at byte (100 * 800 +
                // 150) * 4 = 320600.
                const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
                n += p[0] == r && p[1] == g && p[2] == b;
            }
        }
        return n;
    }
};

bool read_rgba_png(const std::string& path, RgbaPicture& picture) {
    png_image image{};
    // libpng's simplified interface requires the version to be set, and the rest zeroed, before
    // reading begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is set between the two read calls: libpng then converts whatever the file holds
    // to RGBA, and PNG_IMAGE_SIZE below computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.bytes.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is what count expects.
    const bool read = png_image_finish_read(&image, nullptr, picture.bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

bool matplotlib_present(const TempFolder& folder) {
    return spawn(folder, {OSTMERE_PYTHON3, "-c", "import matplotlib"}).status == 0;
}

// Runs whose populations and stocks spread out, so that the bands have width.
std::string spread_runs_csv() {
    std::string csv = std::string(kHeader) + "\n";
    for (int run = 1; run <= 20; ++run) {
        for (int year = 0; year <= 30; ++year) {
            // The spread widens with the years: the runs all have 20 women at year 0, and 50 to
            // 620 at year 30.
            const int women = 20 + year * run;
            const bool last = year == 30;
            csv += std::to_string(run) + "," + std::to_string(run) + "," + std::to_string(year) + "," +
                   std::to_string(women) + ",0,0";
            for (int stock = 0; stock < 8; ++stock) csv += "," + std::to_string(1000 + 100 * year * run + stock);
            // Eight building columns, with one well, then the comma before the end column. With
            // the six fields and eight stocks before them this makes the 23 columns of kHeader.
            csv += ",0,1,0,0,0,0,0,0,";
            csv += last ? "alive\n" : "running\n";
        }
    }
    return csv;
}

// Must equal the fill colour the chart script paints its bands with, since pixels are matched
// exactly.
constexpr std::uint8_t kBand[3] = {0xa6, 0xc8, 0xe8};

TEST(StudyCharts, AreDrawnFromTheCsvAloneWithTheirBands) {
    TempFolder folder;
    if (!matplotlib_present(folder)) GTEST_SKIP() << OSTMERE_PYTHON3 << " has no matplotlib (python3-matplotlib)";
    { std::ofstream(folder.file("runs.csv")) << spread_runs_csv(); }
    const Ran ran = spawn(folder, {OSTMERE_PYTHON3, OSTMERE_STUDY_CHARTS, folder.path().string()});
    ASSERT_EQ(ran.status, 0) << ran.err;

    RgbaPicture population;
    ASSERT_TRUE(read_rgba_png(folder.file("population.png"), population));
    EXPECT_EQ(population.width, 800);
    EXPECT_EQ(population.height, 500);
    // The plot area lies inside the margins of the axes' labels: the band
    // fills much of it, and none of it is left of the axis or under the title.
    EXPECT_GT(population.count(kBand[0], kBand[1], kBand[2], 150, 100, 750, 420), 20000);
    EXPECT_EQ(population.count(kBand[0], kBand[1], kBand[2], 0, 0, 799, 30), 0);

    RgbaPicture stocks;
    ASSERT_TRUE(read_rgba_png(folder.file("stocks.png"), stocks));
    EXPECT_EQ(stocks.width, 1200);
    EXPECT_EQ(stocks.height, 600);
    // A band in each of the eight small charts (two rows of four).
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The windows are 201 by 171 pixels, on a grid of 290 across and 260 down. The last
            // one spans 930 to 1130 and 340 to 510, inside the 1200 by 600 picture.
            const int x1 = 60 + column * 290, y1 = 80 + row * 260;
            EXPECT_GT(stocks.count(kBand[0], kBand[1], kBand[2], x1, y1, x1 + 200, y1 + 170), 1000)
                << "chart " << row * 4 + column + 1;
        }
    }
}

TEST(StudyCharts, AreDrawnAtTheEndOfAStudy) {
    TempFolder folder;
    if (!matplotlib_present(folder)) GTEST_SKIP() << OSTMERE_PYTHON3 << " has no matplotlib (python3-matplotlib)";
    const Ran ran = study(folder, folder.file("s"), {"--runs", "3", "--years", "3", "--player", "sensible"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find("charts: "), std::string::npos) << ran.out;
    RgbaPicture population;
    ASSERT_TRUE(read_rgba_png(folder.file("s/population.png"), population));
    EXPECT_EQ(population.width, 800);
    RgbaPicture stocks;
    EXPECT_TRUE(read_rgba_png(folder.file("s/stocks.png"), stocks));
}

// Stocks reach 500000: the axes still read in plain numbers, with no offset
// or power of ten beside them.
TEST(StudyCharts, AxesReadInPlainNumbers) {
    TempFolder folder;
    if (!matplotlib_present(folder)) GTEST_SKIP() << OSTMERE_PYTHON3 << " has no matplotlib (python3-matplotlib)";
    const std::string script = OSTMERE_STUDY_CHARTS;
    // Loads the script as a module from its path and draws a narrow range near 500000, the kind
    // that makes matplotlib factor out an offset by default. The canvas must be drawn before tick
    // labels have any text. The verdict comes back as the exit status, and one label must start
    // with 4999, so that an axis without labels does not pass.
    const std::string code =
        "import sys, importlib.util, matplotlib\n"
        "matplotlib.use('Agg')\n"
        "import matplotlib.pyplot as plt\n"
        "found = importlib.util.spec_from_file_location('charts', sys.argv[1])\n"
        "charts = importlib.util.module_from_spec(found); found.loader.exec_module(charts)\n"
        "figure, axes = plt.subplots()\n"
        "charts.draw_bands(axes, [0, 1, 2], [[499990, 500000], [499995, 500000], [500000, 500000]])\n"
        "figure.canvas.draw()\n"
        "labels = [t.get_text() for t in axes.get_yticklabels()]\n"
        "print(repr(axes.yaxis.get_offset_text().get_text()), labels)\n"
        "sys.exit(0 if axes.yaxis.get_offset_text().get_text() == '' and\n"
        "         not any('e' in l or '\\u00d7' in l for l in labels) and any(l.replace(',', '').startswith('4999') "
        "for l in labels) "
        "else 1)\n";
    // With -c, Python puts "-c" in sys.argv[0], so the script's path arrives as sys.argv[1].
    const Ran ran = spawn(folder, {OSTMERE_PYTHON3, "-c", code, script});
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
}

// A study writes no charts (here: told not to), so an earlier study's charts
// must not stay beside its runs.csv; a file of the player's own stays.
TEST(Study, RemovesAnEarlierStudysChartsBeforeWriting) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("s"));
    for (const char* name : {"population.png", "stocks.png", "mine.png"})
        std::ofstream(folder.file("s/") + name) << "old";
    const Ran ran = study(folder, folder.file("s"), {"--runs", "2", "--years", "2", "--player", "idle", "--no-charts"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("s/population.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("s/stocks.png")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("s/mine.png")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("s/runs.csv")));
}

// The manual's "A good start" followed to the letter: every colony lives,
// grows and wins, and no woman dies, so nothing the manual advises (and
// nothing it fails to warn of) costs a child.
TEST(Study, TheManualsFirstOrderKeepsEveryWomanAliveAndWins) {
    TempFolder folder;
    const Ran ran = study(folder, folder.file("s"),
                          {"--runs", "6", "--years", "160", "--player", "manual", "--seed", "70", "--no-charts"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find("won (500 women):     100.0% (6 of 6;"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("the first of food, water and clothes to run out: none ran out"), std::string::npos)
        << ran.out;
    const std::vector<std::string> lines = split(read_bytes(folder.file("s/runs.csv")), '\n');
    long births = 0;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> fields = split(lines[i], ',');
        // Guards the indexes used below, up to the deaths in column 5.
        ASSERT_GT(fields.size(), 5u);
        EXPECT_EQ(fields[5], "0") << "deaths in " << lines[i];
        births += std::stol(fields[4]);
        if (fields[2] == "5") {
            // From 20 founders and with no deaths, 21 means at least one birth by then.
            EXPECT_GE(std::stol(fields[3]), 21) << "a daughter by the fifth year: " << lines[i];
        }
    }
    // With no deaths, growing from 20 to the 500 needed to win takes 480 births in each of the six
    // colonies, 2880 together.
    EXPECT_GE(births, 6 * 480);
}

}  // namespace
