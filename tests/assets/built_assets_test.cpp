// SPDX-License-Identifier: GPL-3.0-or-later
// The working files as the build makes them, and the pack made from them.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lifecycle/datapack/data_pack.h"
#include "tests/assets/pack_test_support.h"

namespace {

using namespace pack_test;

// The build must define both macros. A relative path in either would be resolved against the
// folder that is current when a test runs, not against the source tree.
const fs::path kAssetDir = OSTMERE_ASSET_DIR;
const fs::path kPackTool = OSTMERE_PACKDATA_TOOL;

// The five files made beside the pictures, ready before any art exists.
constexpr std::array<std::string_view, 5> kOwnFiles = {"FEMALE.QXM", "BOLD.FNT", "OHIS.TXT", "OCUL.TXT", "OGAM.TXT"};
// A subset of kOwnFiles. It feeds both the per-text checks and the joint picture check, so a help
// text left out here is tested by neither.
constexpr std::array<std::string_view, 3> kHelpTexts = {"OHIS.TXT", "OCUL.TXT", "OGAM.TXT"};

// The pictures the help texts may show; each of them is shown somewhere.
constexpr std::array<std::string_view, 14> kHelpPictures = {
    "OLOG.PCX",  "MENU.PCX",  "CASTLE.PCX", "TREE.PCX",  "FIVE.PCX",  "BUT1.PCX",   "BUT2.PCX",
    "NEW-3.PCX", "NEW-4.PCX", "NEW-7.PCX",  "NEW-8.PCX", "NEW-9.PCX", "NEW-11.PCX", "NEW-12.PCX"};
// Upper limits for a help picture in pixels. They apply to the pictures that have no exact size in
// the whole-pack test.
constexpr int kHelpPictureMaxWidth = 143;
constexpr int kHelpPictureMaxHeight = 227;
// Serves twice: as the fewest lines a help text may have, and as the smallest distance between two
// picture lines.
constexpr int kPageRows = 27;

// One missing file is enough for false. The whole-pack test then skips itself instead of failing,
// so a tree without its art still passes.
bool all_working_files_built() {
    return std::all_of(kWorkingFiles.begin(), kWorkingFiles.end(),
                       [](std::string_view name) { return fs::exists(kAssetDir / std::string(name)); });
}

// The output path comes first, then the inputs in the order given. Nothing is sorted here, so a
// test can hand the tool the same files in another order and see whether the pack changes.
std::string pack_command(const fs::path& out, const std::vector<fs::path>& files) {
    std::string command = quoted(kPackTool) + " " + quoted(out);
    for (const fs::path& file : files) command += " " + quoted(file);
    return command;
}

// Keeps the order of kOwnFiles, which is not alphabetical: FEMALE.QXM comes before BOLD.FNT. The
// pack test relies on this when it expects sorted names in the pack.
std::vector<fs::path> own_file_paths() {
    std::vector<fs::path> files;
    for (std::string_view name : kOwnFiles) files.push_back(kAssetDir / std::string(name));
    return files;
}

// --- the help texts -------------------------------------------------------

// The lines of a CR LF text; false when a line end is anything else.
bool split_crlf_lines(const std::string& bytes, std::vector<std::string>& lines) {
    // Start of the line being read. The loop moves it past each CR LF pair.
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        // Text remains but no CR LF follows, so the last line is unfinished. For "A\r\nB" the
        // caller gets false, with "A" already in the vector.
        if (end == std::string::npos) return false;
        const std::string line = bytes.substr(at, end - at);
        // The search stops only at the full pair, so a lone CR or LF ends up inside the line.
        // "A\nB\r\n" gives the line "A\nB" and is refused here.
        if (line.find_first_of("\r\n") != std::string::npos) return false;
        lines.push_back(line);
        // Steps over both end characters. When the text ends in CR LF this lands exactly on its
        // size and the loop stops, so no empty last line is added.
        at = end + 2;
    }
    // An empty text also arrives here: true, with no lines. The search for the end line is what
    // catches an empty help file.
    return true;
}

// A leading "**" is a mark and does not count towards the width: "**Hello" has 7 characters and a
// shown length of 5. A marked line may therefore hold 46 characters under the limit of 44.
std::size_t shown_length(const std::string& line) { return line.starts_with("**") ? line.size() - 2 : line.size(); }

// The parameter is a file name inside kAssetDir.
class HelpTextTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(HelpTextTest, FitsTheViewer) {
    const std::string name(GetParam());
    std::vector<std::string> lines;
    // A fatal check, because the line numbers and distances below mean nothing if the text was
    // split only in part.
    ASSERT_TRUE(split_crlf_lines(read_file(kAssetDir / name), lines)) << name << " has a line not ended by CR LF";
    // Finds the first end line. The check that nothing follows it therefore also refuses a second
    // "##END".
    const auto end = std::find(lines.begin(), lines.end(), "##END");
    ASSERT_NE(end, lines.end()) << name << " has no end line";
    EXPECT_EQ(end + 1, lines.end()) << name << " has lines after the end line";
    // The index of the end line, which is also the number of lines before it.
    const auto before_end = static_cast<int>(end - lines.begin());
    EXPECT_GE(before_end, kPageRows);
    EXPECT_LT(before_end, 5000);

    int last_picture = -kPageRows;
    for (int i = 0; i < before_end; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // Printable ASCII only, so tabs fail. Bytes above 127 fail whether char is signed or not:
        // as negative values they are below the space, as positive ones above the tilde.
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
            << name << " line " << i + 1;
        if (line.starts_with("&&")) {
            // Whatever follows the two marks must match a listed name exactly. A trailing space or
            // a lower-case letter makes the name unknown.
            EXPECT_TRUE(std::find(kHelpPictures.begin(), kHelpPictures.end(), line.substr(2)) != kHelpPictures.end())
                << name << " line " << i + 1 << " names " << line.substr(2);
            // With pictures at indices 10 and 36 the distance is 26 and the check fails; at 10 and
            // 37 it is 27 and passes. No run of 27 lines can then hold two pictures.
            EXPECT_GE(i - last_picture, kPageRows) << name << " line " << i + 1 << ": two pictures on one page";
            last_picture = i;
        } else {
            // Only text lines have a width limit. Picture lines are held to the list of names
            // instead.
            EXPECT_LE(shown_length(line), 44u) << name << " line " << i + 1 << ": " << line;
        }
    }
    // The first page shows a picture, so the panel is never left empty.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.begin() + kPageRows, [](const std::string& l) {
        return l.starts_with("&&");
    })) << name;
}

INSTANTIATE_TEST_SUITE_P(Texts, HelpTextTest, ::testing::ValuesIn(kHelpTexts),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             // Turns "OHIS.TXT" into "OHIS". GoogleTest allows no dot in the name
                             // of a parameterized test.
                             return std::string(info.param.substr(0, info.param.find('.')));
                         });

// The converse of the check in FitsTheViewer: there each picture shown must be in the list, here
// each picture in the list must be shown. Adding a name to kHelpPictures without using it in a
// text fails here.
TEST(HelpTexts, TogetherShowEveryHelpPicture) {
    std::set<std::string> shown;
    for (std::string_view name : kHelpTexts) {
        std::vector<std::string> lines;
        // The result is ignored because the per-text test already checks line ends. After a bad
        // line end only the lines before it count here.
        split_crlf_lines(read_file(kAssetDir / std::string(name)), lines);
        for (const std::string& line : lines) {
            if (line.starts_with("&&")) shown.insert(line.substr(2));
        }
    }
    for (std::string_view picture : kHelpPictures) EXPECT_TRUE(shown.contains(std::string(picture))) << picture;
}

// --- the cursor and the font ------------------------------------------------

TEST(CursorFile, IsAPointerWithItsHotSpotOnThePicture) {
    const std::string bytes = read_file(kAssetDir / "FEMALE.QXM");
    // 2 bytes for the hot spot plus 16 x 24 pixels of one byte each make 386. The check is fatal
    // because the code below indexes by these numbers.
    ASSERT_EQ(bytes.size(), 386u);
    // Without the unsigned cast a byte of 200 could become negative and slip under the upper limit
    // of 15.
    const int column = static_cast<unsigned char>(bytes[0]);
    const int row = static_cast<unsigned char>(bytes[1]);
    EXPECT_LE(column, 15);
    EXPECT_LE(row, 23);
    // Pixels are stored row by row after the two hot-spot bytes. Pixel (15, 23) is at 2 + 23 * 16
    // + 15 = 385, the last byte.
    auto pixel = [&](int x, int y) {
        return static_cast<unsigned char>(bytes[static_cast<std::size_t>(2 + y * 16 + x)]);
    };
    EXPECT_NE(pixel(column, row), 255) << "the hot spot lies on a transparent pixel";
    // Counts pixels other than 255, the transparent value. The count must be from 41 to 191 of the
    // 384, which rules out both an almost empty picture and one that covers half the area or more.
    const auto opaque =
        std::count_if(bytes.begin() + 2, bytes.end(), [](char c) { return static_cast<unsigned char>(c) != 255; });
    EXPECT_GT(opaque, 40);
    EXPECT_LT(opaque, 384 / 2);
}

TEST(FontFile, HoldsTwoHundredFiftySixGlyphs) {
    const std::string bytes = read_file(kAssetDir / "BOLD.FNT");
    // 256 glyphs of 16 bytes each. Glyph offsets below run up to the full 4096, so a shorter file
    // must stop the test here.
    ASSERT_EQ(bytes.size(), 4096u);
    // Counts the glyph's bytes that are not zero, not its single bits, so the result lies between
    // 0 and 16. 'A' is character 65 and its glyph starts at byte 1040.
    auto glyph_bits = [&](char c) {
        const auto first = bytes.begin() + 16 * static_cast<unsigned char>(c);
        return std::count_if(first, first + 16, [](char b) { return b != 0; });
    };
    EXPECT_EQ(glyph_bits(' '), 0);
    // At least 5 of the 16 bytes must have something in them. The sample includes '*', '&' and
    // '#', the characters that the help texts use as marks.
    for (char c : std::string_view("AZaz09*&#")) EXPECT_GT(glyph_bits(c), 4) << c;
}

// --- the pack tool ----------------------------------------------------------

struct ReaderDeleter {
    // Lets the unique_ptr release the reader on both ways out of list_pack, including the early
    // return when the pack does not open.
    void operator()(struct archive* a) const { archive_read_free(a); }
};

// The times, owners and size start at -1, a value that the pack test does not accept, so a field
// left unfilled cannot pass for a correct zero.
struct PackEntry {
    std::string name;
    int filetype = 0;
    int perm = 0;
    long long mtime = -1;
    long long uid = -1;
    long long gid = -1;
    long long size = -1;
};

// Reads the headers with libarchive directly, independently of the game's unpacker. Only gzip and
// tar are switched on, so a pack in another format gives an empty list. Failures are not reported,
// so callers must compare the names they get with the names they expect.
std::vector<PackEntry> list_pack(const fs::path& pack) {
    std::unique_ptr<struct archive, ReaderDeleter> reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    std::vector<PackEntry> entries;
    if (archive_read_open_filename(reader.get(), pack.c_str(), 10240) != ARCHIVE_OK) return entries;
    struct archive_entry* entry = nullptr;
    // Ends at the end of the pack and also at the first header that gives an error or a warning,
    // so a broken pack yields a shorter list. The file data is not read; the next header call
    // skips it.
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        // The entry belongs to the reader and is used again for the next header, so its values are
        // copied out now.
        entries.push_back({archive_entry_pathname(entry), static_cast<int>(archive_entry_filetype(entry)),
                           static_cast<int>(archive_entry_perm(entry)), archive_entry_mtime(entry),
                           archive_entry_uid(entry), archive_entry_gid(entry), archive_entry_size(entry)});
    }
    return entries;
}

class PackToolTest : public ScratchFolder {};

// Packs the same five contents twice, with other file times and another argument order, and
// demands equal bytes. Any time, owner or order taken over from the file system would make the two
// packs differ.
TEST_F(PackToolTest, GivesTheSamePackForTheSameFiles) {
    // Copies with different times must give the same bytes.
    fs::create_directory("a");
    fs::create_directory("b");
    std::vector<fs::path> first;
    std::vector<fs::path> second;
    for (const fs::path& file : own_file_paths()) {
        fs::copy_file(file, "a" / file.filename());
        fs::copy_file(file, "b" / file.filename());
        // Fifty hours is far more than the resolution of file times, so the two sets of copies
        // cannot happen to carry the same one.
        fs::last_write_time("b" / file.filename(), fs::file_time_type::clock::now() - std::chrono::hours(50));
        first.push_back("a" / file.filename());
        second.insert(second.begin(), "b" / file.filename());  // order given differs too
    }
    ASSERT_EQ(run_tool(pack_command("one.qxd", first)).status, 0);
    ASSERT_EQ(run_tool(pack_command("two.qxd", second)).status, 0);
    const std::string one = read_file("one.qxd");
    EXPECT_EQ(one, read_file("two.qxd"));

    // A gzip stream with no time in its header.
    ASSERT_GT(one.size(), 10u);
    // 0x1f 0x8b is the gzip signature. Bytes 4 to 7 hold the modification time, and zero means
    // that none was stored.
    EXPECT_EQ(static_cast<unsigned char>(one[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(one[1]), 0x8b);
    EXPECT_EQ(one.substr(4, 4), std::string(4, '\0'));

    const std::vector<PackEntry> entries = list_pack("one.qxd");
    std::vector<std::string> names;
    for (const PackEntry& entry : entries) {
        names.push_back(entry.name);
        EXPECT_EQ(entry.filetype, AE_IFREG) << entry.name;
        EXPECT_EQ(entry.perm, 0644) << entry.name;
        EXPECT_EQ(entry.mtime, 0) << entry.name;
        EXPECT_EQ(entry.uid, 0) << entry.name;
        EXPECT_EQ(entry.gid, 0) << entry.name;
        // Compared with the file in the asset folder, not the copy, so a copy that was cut short
        // would show up too.
        EXPECT_EQ(entry.size, static_cast<long long>(fs::file_size(kAssetDir / entry.name))) << entry.name;
    }
    // Comparing vectors checks the order and repeats as well as the names. Neither run was given
    // the files in this sorted order, so the tool must sort them.
    EXPECT_EQ(names, (std::vector<std::string>{"BOLD.FNT", "FEMALE.QXM", "OCUL.TXT", "OGAM.TXT", "OHIS.TXT"}));
}

// Four refusals in turn: a file that does not exist, a folder, two paths with the same last name,
// and a file one byte over the limit. The two X.TXT files have different contents but would claim
// the same name in the pack.
TEST_F(PackToolTest, RefusesWhatItCannotPack) {
    write_file("X.TXT", "x");
    fs::create_directory("sub");
    write_file("sub/X.TXT", "y");
    fs::create_directory("folder");
    write_file("BIG.PCX", std::string(kMaxWorkingFileBytes + 1, 'z'));
    const std::vector<std::vector<fs::path>> refused = {
        {"NOWHERE.TXT"}, {"folder"}, {"X.TXT", "sub/X.TXT"}, {"BIG.PCX"}};
    for (const std::vector<fs::path>& files : refused) {
        // All cases share one output name. A partial pack left by one of them would be found by
        // the check at the end of its own round.
        const ToolRun run = run_tool(pack_command("out.qxd", files));
        EXPECT_NE(run.status, 0) << files.front();
        EXPECT_NE(run.errors.find("packdata:"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists("out.qxd")) << files.front();
    }
}

// --- the whole pack ---------------------------------------------------------

struct PcxSize {
    int width = 0;
    int height = 0;
};

// The header fields every picture must carry; the size when they are right.
::testing::AssertionResult read_pcx_size(const std::string& name, PcxSize& size) {
    // A bare name, so this reads the unpacked copy in the current folder and not the one in the
    // asset folder.
    const std::string bytes = read_file(name);
    // The smallest possible file: a 128-byte header and a 769-byte palette block, which is one
    // marker byte and 256 colours of 3 bytes. The offsets used below all lie inside it.
    if (bytes.size() < 128 + 769) return ::testing::AssertionFailure() << name << " is too short for a PCX";
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // Words are stored low byte first: 0x7F followed by 0x02 gives 0x027F, or 639.
    auto word = [&](std::size_t at) { return byte(at) | (byte(at + 1) << 8); };
    if (byte(0) != 10 || byte(1) != 5 || byte(2) != 1 || byte(3) != 8 || byte(65) != 1) {
        return ::testing::AssertionFailure()
               << name << ": manufacturer " << int(byte(0)) << ", version " << int(byte(1)) << ", encoding "
               << int(byte(2)) << ", bits " << int(byte(3)) << ", planes " << int(byte(65));
    }
    // The palette is found from the end of the file, because the length of the picture data before
    // it varies. The marker byte 12 stands just before the 768 colour bytes.
    if (byte(bytes.size() - 769) != 12) return ::testing::AssertionFailure() << name << " has no 256-colour palette";
    // The header holds the first and last column, both inclusive: 639 - 0 + 1 = 640. Bounds in the
    // wrong order give zero or less, which the callers' size checks refuse. On failure the size is
    // left untouched.
    size.width = word(8) - word(4) + 1;
    size.height = word(10) - word(6) + 1;
    return ::testing::AssertionSuccess();
}

// Returns void because ASSERT needs that. A failed ASSERT leaves only this function, and the
// calling test goes on.
void expect_island_map(const std::string& bytes) {
    std::vector<std::string> rows;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        // The last row may lack a line end. Then the step past it goes one beyond the size, and
        // the loop stops.
        if (end == std::string::npos) end = bytes.size();
        std::string row = bytes.substr(at, end - at);
        // Both LF and CR LF are accepted here, unlike in the help texts, which must use CR LF.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        rows.push_back(row);
        at = end + 1;
    }
    ASSERT_EQ(rows.size(), 24u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].size(), 32u) << "row " << r + 1;
        // isupper is undefined for negative values, so the character is cast first. Digits, spaces
        // and lower-case letters are all refused.
        EXPECT_TRUE(std::all_of(rows[r].begin(), rows[r].end(),
                                [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
            << "row " << r + 1 << ": " << rows[r];
    }
}

class BuiltPackTest : public ScratchFolder {};

// Takes the real files through the whole cycle: pack with the tool, unpack with the game's code,
// compare, delete.
TEST_F(BuiltPackTest, UnpacksToExactlyTheTwentyFiveWorkingFilesInTheirFormats) {
    if (!all_working_files_built()) GTEST_SKIP() << "the pictures and the island map are not built yet";
    std::vector<fs::path> files;
    for (std::string_view name : kWorkingFiles) files.push_back(kAssetDir / std::string(name));
    const ToolRun packed = run_tool(pack_command(kDataPackFile, files));
    ASSERT_EQ(packed.status, 0) << packed.errors;

    const DataPackResult result = unpack_data_pack();
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.entries_skipped, 0);
    std::set<std::string> expected = working_names();
    expected.insert(kDataPackFile);
    EXPECT_EQ(folder_names(work_), expected);

    // These five have fixed sizes. A picture that is not in this table must be a help picture and
    // is held to the size limits instead, so a new picture has to be entered in one of the two
    // lists.
    const std::map<std::string, PcxSize> exact_sizes = {{"SCREEN.PCX", {640, 480}},
                                                        {"GRAPHICS.PCX", {640, 480}},
                                                        {"BACKGRND.PCX", {640, 480}},
                                                        {"ARR.PCX", {24, 24}},
                                                        {"ARR2.PCX", {24, 24}}};
    for (std::string_view name_view : kWorkingFiles) {
        const std::string name(name_view);
        // Compared byte for byte with the file that was packed, for texts and pictures alike.
        EXPECT_EQ(read_file(name), read_file(kAssetDir / name)) << name;
        if (!name.ends_with(".PCX")) continue;
        PcxSize size;
        ASSERT_TRUE(read_pcx_size(name, size));
        if (const auto exact = exact_sizes.find(name); exact != exact_sizes.end()) {
            EXPECT_EQ(size.width, exact->second.width) << name;
            EXPECT_EQ(size.height, exact->second.height) << name;
        } else {
            EXPECT_TRUE(std::find(kHelpPictures.begin(), kHelpPictures.end(), name) != kHelpPictures.end()) << name;
            EXPECT_GE(size.width, 1) << name;
            EXPECT_LE(size.width, kHelpPictureMaxWidth) << name;
            EXPECT_GE(size.height, 1) << name;
            EXPECT_LE(size.height, kHelpPictureMaxHeight) << name;
        }
    }
    expect_island_map(read_file("OSTMERE.MAP"));
    EXPECT_EQ(fs::file_size("FEMALE.QXM"), 386u);
    EXPECT_EQ(fs::file_size("BOLD.FNT"), 4096u);

    ASSERT_TRUE(delete_working_files());
    EXPECT_EQ(folder_names(work_), std::set<std::string>{kDataPackFile});
}

// Looks at the finished pack in the game folder and writes nothing there, so it needs no scratch
// folder. The names go into a set, so order and repeats are not checked; an unreadable pack gives
// no names and fails.
TEST(BuiltPack, TheGamesPackHoldsExactlyTheWorkingFiles) {
    const fs::path pack = fs::path(OSTMERE_GAME_DIR) / kDataPackFile;
    if (!fs::exists(pack)) GTEST_SKIP() << "the data pack is not built yet";
    std::set<std::string> names;
    for (const PackEntry& entry : list_pack(pack)) names.insert(entry.name);
    EXPECT_EQ(names, working_names());
}

}  // namespace
