// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking the data pack and deleting the working files.
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lifecycle/datapack/data_pack.h"
#include "tests/assets/pack_test_support.h"

namespace {

using namespace pack_test;

// The 25 working files in the order they are deleted, written out here
// rather than taken from the table the programs use.
const std::vector<std::string> kWorkingFilesInDeletionOrder = {
    "NEW-11.PCX",  "NEW-12.PCX", "NEW-9.PCX", "NEW-8.PCX",    "NEW-7.PCX",  "NEW-4.PCX",    "NEW-3.PCX",
    "FEMALE.QXM",  "BOLD.FNT",   "OCUL.TXT",  "OGAM.TXT",     "OHIS.TXT",   "GRAPHICS.PCX", "SCREEN.PCX",
    "OSTMERE.MAP", "BUT1.PCX",   "BUT2.PCX",  "FIVE.PCX",     "CASTLE.PCX", "TREE.PCX",     "ARR.PCX",
    "ARR2.PCX",    "OLOG.PCX",   "MENU.PCX",  "BACKGRND.PCX",
};

// Shared by the tests of plain, hostile and damaged packs. The helpers describe the one good
// outcome, so each test only has to set up what it puts in the way.
class UnpackTest : public ScratchFolder {
protected:
    // The folder as it must look after a complete unpack.
    static std::set<std::string> unpacked_folder() {
        std::set<std::string> names = working_names();
        names.insert(kDataPackFile);
        return names;
    }

    static void expect_sample_contents() {
        for (std::string_view name : kWorkingFiles) {
            const std::string file(name);
            // symlink_status does not follow links. A link that leads to the right contents fails
            // here, though the comparison of contents alone would pass it.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
            EXPECT_EQ(read_file(file), sample_content(file)) << file;
        }
    }
};

TEST_F(UnpackTest, WritesExactlyTheTwentyFiveWorkingFiles) {
    write_test_pack(kDataPackFile, all_working_entries());
    const DataPackResult result = unpack_data_pack();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(result.files_written, 25);
    EXPECT_EQ(result.entries_skipped, 0);
    EXPECT_EQ(folder_names(work_), unpacked_folder());
    expect_sample_contents();
    for (std::string_view name : kWorkingFiles) {
        // Mode 0644 for each file. The mask leaves out the set-id and sticky bits, so only the
        // nine ordinary permission bits are compared.
        EXPECT_EQ(fs::status(std::string(name)).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }
}

// Uses the list written out above and the pack's literal name. A name changed by mistake in the
// shared table fails here, while tests that take both sides from the table would not notice. Each
// file holds its own name, so contents that were swapped show up as well.
TEST_F(UnpackTest, APackOfTheTwentyFiveNamedFilesIsWrittenWhole) {
    std::vector<TestEntry> entries;
    for (const std::string& name : kWorkingFilesInDeletionOrder)
        entries.push_back({name, EntryKind::regular, name + " inside\n", ""});
    write_test_pack(kDataPackFile, entries);
    const DataPackResult result = unpack_data_pack();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.files_written, 25);
    EXPECT_EQ(result.entries_skipped, 0);
    std::set<std::string> expected(kWorkingFilesInDeletionOrder.begin(), kWorkingFilesInDeletionOrder.end());
    expected.insert("OSTMERE.QXD");
    EXPECT_EQ(folder_names(work_), expected);
    for (const std::string& name : kWorkingFilesInDeletionOrder) EXPECT_EQ(read_file(name), name + " inside\n");
}

// One entry that must be skipped, with the label that names its test.
struct HostileCase {
    const char* label;
    TestEntry entry;
};
// Prints the label only; the HugeEntry case would otherwise put megabytes into a failure report.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }

// Each hostile entry comes after the 25 good ones, so a link or a folder
// under a working name would replace the good file if it were honoured.
class HostileEntryTest : public UnpackTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileEntryTest, WritesNothingOutsideTheWorkingFiles) {
    std::vector<TestEntry> entries = all_working_entries();
    // A copy, because the parameter is const and its path may still have to be completed.
    // "ROOT/NEW-11.PCX" loses its first 5 characters and becomes a path in this test's folder,
    // which is not known when the cases are listed.
    TestEntry hostile = GetParam().entry;
    // Absolute paths point into this test's own scratch folder.
    if (hostile.path.starts_with("ROOT/")) hostile.path = (root_ / hostile.path.substr(5)).string();
    entries.push_back(hostile);
    write_test_pack(kDataPackFile, entries);

    const DataPackResult result = unpack_data_pack();
    // One unfit entry does not spoil the pack: it is skipped and counted, and the unpack still
    // succeeds with the 25 good files.
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.entries_skipped, 1);
    EXPECT_EQ(folder_names(work_), unpacked_folder());
    // root_ is the parent of the working folder. A file that escaped through "../" or through the
    // absolute path would appear here.
    EXPECT_EQ(folder_names(root_), std::set<std::string>{"work"});
    expect_sample_contents();
}

// The default text differs from the sample contents, so an entry that was wrongly accepted under a
// working name shows up in the comparison.
TestEntry regular(const std::string& path, const std::string& data = "intruder\n") {
    return TestEntry{path, EntryKind::regular, data, ""};
}
// An entry without data. The target has a meaning only for the two kinds of link.
TestEntry special(const std::string& path, EntryKind kind, const std::string& target = "") {
    return TestEntry{path, kind, "", target};
}

// Covers wrong names, paths that leave or go below the folder, links, special files and an entry
// one byte too large. "../work/NEW-11.PCX" would end up in the right place and is still refused,
// so an entry is judged by its path as written and not by where it leads.
INSTANTIATE_TEST_SUITE_P(
    Packs, HostileEntryTest,
    ::testing::Values(HostileCase{"UnknownName", regular("EXTRA.TXT")},
                      HostileCase{"LowerCaseName", regular("ostmere.map")},
                      HostileCase{"ParentFolder", regular("../NEW-11.PCX")},
                      HostileCase{"ParentOfKnownName", regular("../work/NEW-11.PCX")},
                      HostileCase{"AbsolutePath", regular("ROOT/NEW-11.PCX")},
                      HostileCase{"SubFolder", regular("sub/NEW-11.PCX")},
                      HostileCase{"Symlink", special("NEW-11.PCX", EntryKind::symlink, "../escaped")},
                      HostileCase{"SymlinkToAbsolute", special("SCREEN.PCX", EntryKind::symlink, "/etc/passwd")},
                      HostileCase{"HardLink", special("NEW-11.PCX", EntryKind::hardlink, "../escaped")},
                      HostileCase{"HardLinkToTheSavedGame", special("NEW-11.PCX", EntryKind::hardlink, "OSTMERE.SAV")},
                      HostileCase{"Folder", special("NEW-11.PCX", EntryKind::directory)},
                      HostileCase{"Fifo", special("NEW-11.PCX", EntryKind::fifo)},
                      HostileCase{"Device", special("NEW-11.PCX", EntryKind::char_device)},
                      HostileCase{"HugeEntry", regular("NEW-11.PCX", std::string(kMaxWorkingFileBytes + 1, 'x'))}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.label); });

// Skipping alone is not an error, but here no working file is left over, and that makes the unpack
// fail.
TEST_F(UnpackTest, APackOfStrangersWritesNothingAndFails) {
    write_test_pack(kDataPackFile, {regular("EXTRA.TXT"), regular("../NEW-11.PCX"),
                                    special("OSTMERE.MAP", EntryKind::symlink, "/etc/passwd")});
    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.files_written, 0);
    EXPECT_EQ(result.entries_skipped, 3);
    EXPECT_EQ(folder_names(work_), std::set<std::string>{kDataPackFile});
    EXPECT_EQ(folder_names(root_), std::set<std::string>{"work"});
}

TEST_F(UnpackTest, ReplacesWorkingFilesLeftFromAnEarlierRun) {
    for (std::string_view name : kWorkingFiles)
        write_file(std::string(name), "left over from an interrupted run, longer\n");
    // A read-only leftover is replaced too.
    fs::permissions("OSTMERE.MAP", fs::perms::owner_read);
    // Written after the leftovers, which cover all 25 names, so each of them has to be replaced.
    write_test_pack(kDataPackFile, all_working_entries());

    const DataPackResult result = unpack_data_pack();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(folder_names(work_), unpacked_folder());
    expect_sample_contents();
}

TEST_F(UnpackTest, ALeftoverSymlinkIsReplacedNotFollowed) {
    // Lies outside the working folder but inside the test's own tree. Writing through the link
    // would change this text.
    write_file(root_ / "outside.txt", "must stay as it is");
    fs::create_symlink(root_ / "outside.txt", "BOLD.FNT");
    write_test_pack(kDataPackFile, all_working_entries());

    const DataPackResult result = unpack_data_pack();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(read_file(root_ / "outside.txt"), "must stay as it is");
    // Also shows that BOLD.FNT is now a regular file, so the link itself was replaced.
    expect_sample_contents();
}

TEST_F(UnpackTest, ALaterEntryOfTheSameNameWins) {
    std::vector<TestEntry> entries = all_working_entries();
    entries.push_back(regular("OGAM.TXT", "second copy\n"));
    write_test_pack(kDataPackFile, entries);
    const DataPackResult result = unpack_data_pack();
    EXPECT_TRUE(result.ok) << result.message;
    // The count goes by accepted entries and not by different names: 25 and the second OGAM.TXT
    // make 26.
    EXPECT_EQ(result.files_written, 26);
    EXPECT_EQ(read_file("OGAM.TXT"), "second copy\n");
}

TEST_F(UnpackTest, AMissingPackIsReportedByName) {
    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("OSTMERE.QXD"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("missing"), std::string::npos) << result.message;
    // A failed start must leave nothing behind, not even a temporary file.
    EXPECT_TRUE(folder_names(work_).empty());
}

// The path is an optional argument. A pack under another name must work, and the error for a
// missing one must give the name that was asked for, not the default.
TEST_F(UnpackTest, UnpacksFromTheGivenPath) {
    write_test_pack("OTHER.QXD", all_working_entries());
    const DataPackResult result = unpack_data_pack("OTHER.QXD");
    EXPECT_TRUE(result.ok) << result.message;
    const DataPackResult missing = unpack_data_pack("NOWHERE.QXD");
    EXPECT_NE(missing.message.find("NOWHERE.QXD"), std::string::npos) << missing.message;
}

struct DamageCase {
    const char* label;
    // A plain function pointer. The lambdas below convert to it because they capture nothing.
    std::string (*damage)(const std::string& good_pack);
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.label; }

class DamagedPackTest : public UnpackTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPackTest, ReportsFailureNamingThePack) {
    // The good pack is built under another name and removed, so that only the damaged one is in
    // the folder when the listing is compared.
    write_test_pack("GOOD.QXD", all_working_entries());
    const std::string good = read_file("GOOD.QXD");
    fs::remove("GOOD.QXD");
    write_file(kDataPackFile, GetParam().damage(good));

    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("OSTMERE.QXD"), std::string::npos) << result.message;
    // Nothing is written, not even a temporary file.
    EXPECT_EQ(folder_names(work_), std::set<std::string>{kDataPackFile});
}

// The cases range from no archive at all, through an empty file and two cuts, to a pack of full
// length with wrong bytes. An empty file must count as damage too, not as a pack with nothing in
// it.
INSTANTIATE_TEST_SUITE_P(
    Packs, DamagedPackTest,
    ::testing::Values(DamageCase{"NotAnArchive", [](const std::string&) { return std::string("not a pack\n"); }},
                      DamageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamageCase{"CutShort", [](const std::string& good) { return good.substr(0, 40); }},
                      DamageCase{"CutInHalf", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
                      DamageCase{"Scrambled",
                                 [](const std::string& good) {
                                     std::string bad = good;
                                     // Inverts every seventh byte from position 20. The 10-byte
                                     // gzip header stays whole, so the file still looks like gzip
                                     // and the damage is met only while unpacking. Inverting
                                     // always changes a byte, whatever its value.
                                     for (std::size_t i = 20; i < bad.size(); i += 7)
                                         bad[i] = static_cast<char>(~bad[i]);
                                     return bad;
                                 }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

TEST_F(UnpackTest, APackWithoutAWorkingFileNamesIt) {
    std::vector<TestEntry> entries = all_working_entries();
    std::erase_if(entries, [](const TestEntry& e) { return e.path == "BOLD.FNT"; });
    write_test_pack(kDataPackFile, entries);
    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("BOLD.FNT"), std::string::npos) << result.message;
    // The count covers the working files found in the pack. It does not mean that they are in the
    // folder, since an incomplete pack leaves the folder as it was.
    EXPECT_EQ(result.files_written, 24);
}

TEST_F(UnpackTest, AFileThatCannotBeWrittenIsReported) {
    fs::create_directory("FEMALE.QXM");
    write_test_pack(kDataPackFile, all_working_entries());
    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("FEMALE.QXM"), std::string::npos) << result.message;
    // None of the other 24 files may be left behind when one of them cannot be written. The folder
    // in the way is kept as well.
    EXPECT_EQ(folder_names(work_), (std::set<std::string>{kDataPackFile, "FEMALE.QXM"}));
    EXPECT_TRUE(fs::is_directory("FEMALE.QXM"));
}

// These tests create the working files directly, without a pack, so a failure here points to the
// deletion and not to the unpacker.
class DeleteTest : public ScratchFolder {
protected:
    static void make_working_files() {
        for (std::string_view name : kWorkingFiles) write_file(std::string(name), "x");
    }

    // Runs delete_working_files and returns the names deleted, in order, as
    // the file system saw them.
    std::vector<std::string> delete_and_watch(bool& result) {
        // Non-blocking, so that the read loop ends when the queue is empty instead of waiting for
        // ever.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(watch, 0);
        // The watch must be in place before the deletion starts, because inotify reports only what
        // happens afterwards.
        EXPECT_GE(inotify_add_watch(watch, work_.c_str(), IN_DELETE), 0);
        result = delete_working_files();
        std::vector<std::string> deleted;
        // Aligned for the event header, with room for many events in one read.
        alignas(struct inotify_event) std::array<char, 64 * 1024> events{};
        for (;;) {
            const ssize_t got = ::read(watch, events.data(), events.size());
            // Zero or an error ends the loop. An empty queue shows up as an error here because the
            // descriptor does not block.
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                struct inotify_event event {};
                // The header is copied out of the byte buffer, so no struct pointer into a char
                // array is needed.
                std::memcpy(&event, events.data() + at, sizeof event);
                // The name follows the header and ends in a zero byte. It is read as a C string
                // because the event's length also counts the padding after the name, which must
                // not become part of it.
                if (event.len > 0) deleted.emplace_back(events.data() + at + sizeof event);
                // Events vary in length. "BUT1.PCX" needs 9 bytes with its zero, padded to 16;
                // with the 16-byte header the next event starts 32 bytes on.
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        ::close(watch);
        return deleted;
    }

    // The expected order of deletion when one file is not there to be deleted. A name that is not
    // in the table leaves the list complete.
    static std::vector<std::string> table_order_without(const std::string& missing) {
        std::vector<std::string> names;
        for (std::string_view name : kWorkingFiles) {
            if (name != missing) names.emplace_back(name);
        }
        return names;
    }
};

TEST_F(DeleteTest, DeletesAllTwentyFiveInTheTablesOrder) {
    make_working_files();
    // The pack and the saved game lie beside the working files and must outlive the deletion.
    write_file(kDataPackFile, "pack");
    write_file("OSTMERE.SAV", "saved game");
    ::testing::internal::CaptureStderr();
    // Starts at the opposite of the expected result, so that true can only come from the call.
    bool all_deleted = false;
    const std::vector<std::string> deleted = delete_and_watch(all_deleted);
    const std::string report = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(all_deleted);
    // A complete deletion is silent; standard error is used only for problems.
    EXPECT_EQ(report, "");
    EXPECT_EQ(deleted, table_order_without(""));
    EXPECT_EQ(folder_names(work_), (std::set<std::string>{kDataPackFile, "OSTMERE.SAV"}));
}

// The same check against the list written out at the top. The test before it takes its order from
// the shared table, so only this one notices when the table itself is reordered.
TEST_F(DeleteTest, TheTwentyFiveWorkingFilesByNameInTheirDeletionOrder) {
    ASSERT_EQ(kWorkingFilesInDeletionOrder.size(), 25u);
    for (const std::string& name : kWorkingFilesInDeletionOrder) write_file(name, "x");
    ::testing::internal::CaptureStderr();
    bool all_deleted = false;
    const std::vector<std::string> deleted = delete_and_watch(all_deleted);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(all_deleted);
    EXPECT_EQ(deleted, kWorkingFilesInDeletionOrder);
    EXPECT_TRUE(folder_names(work_).empty());
}

TEST_F(DeleteTest, AMissingFileIsReportedAndTheRestAreStillDeleted) {
    make_working_files();
    fs::remove("OCUL.TXT");
    ::testing::internal::CaptureStderr();
    // Starts as true here, because this test expects false.
    bool all_deleted = true;
    const std::vector<std::string> deleted = delete_and_watch(all_deleted);
    const std::string report = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(all_deleted);
    // The files after the missing one in the table must still go, in their usual order.
    EXPECT_EQ(deleted, table_order_without("OCUL.TXT"));
    EXPECT_TRUE(folder_names(work_).empty());
    EXPECT_NE(report.find("OCUL.TXT"), std::string::npos) << report;
    // One line for each file that could not be deleted, so a single missing file gives a single
    // line.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

TEST_F(DeleteTest, AFolderUnderAWorkingNameIsLeftAloneAndReported) {
    make_working_files();
    fs::remove("TREE.PCX");
    // An empty folder, which a general remove call would delete. The deletion must take files
    // only.
    fs::create_directory("TREE.PCX");
    ::testing::internal::CaptureStderr();
    // Called directly and not through delete_and_watch, since the order does not matter in this
    // test.
    const bool all_deleted = delete_working_files();
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(all_deleted);
    EXPECT_TRUE(fs::is_directory("TREE.PCX"));
    EXPECT_NE(report.find("TREE.PCX"), std::string::npos) << report;
    EXPECT_EQ(folder_names(work_), std::set<std::string>{"TREE.PCX"});
}

TEST_F(DeleteTest, NothingToDeleteReportsEveryFile) {
    ::testing::internal::CaptureStderr();
    const bool all_deleted = delete_working_files();
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(all_deleted);
    // With all the files missing, each gets its own line. The deletion does not stop at the first
    // problem.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 25) << report;
}

// A whole run as the programs make it: unpack at start, perhaps a saved game,
// delete at the orderly end.
TEST_F(UnpackTest, AfterAnOrderlyEndTheFolderHoldsWhatItHeldBefore) {
    write_test_pack(kDataPackFile, all_working_entries());
    write_file("notes.txt", "the player's own file");
    // Taken before the first unpack, so it holds the pack and the player's notes but no working
    // file.
    const std::set<std::string> before = folder_names(work_);

    ASSERT_TRUE(unpack_data_pack().ok);
    ASSERT_TRUE(delete_working_files());
    EXPECT_EQ(folder_names(work_), before);

    // The second round starts from the folder that the first one left, so it also shows that the
    // pack can be used again after a deletion.
    ASSERT_TRUE(unpack_data_pack().ok);
    write_file("OSTMERE.SAV", "saved game");
    ASSERT_TRUE(delete_working_files());
    std::set<std::string> with_save = before;
    // The saved game is the only lasting difference that a run may make.
    with_save.insert("OSTMERE.SAV");
    EXPECT_EQ(folder_names(work_), with_save);
}

}  // namespace
