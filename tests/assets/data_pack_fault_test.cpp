// SPDX-License-Identifier: GPL-3.0-or-later
// The unpacker against damaged packs and hostile folders: a failed unpack
// leaves the folder as it was, a damaged pack is never used, common repacks
// are read, and every refusal names its real cause.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "lifecycle/datapack/data_pack.h"
#include "tests/assets/pack_test_support.h"
#include "tests/read_only_folder.h"

namespace {

using namespace pack_test;

// Its tests compare the folder before and after an unpack. A test that uses the lived-in folder
// must also write the pack under kDataPackFile, because the comparison expects it there.
class UnpackFault : public ScratchFolder {
protected:
    // A folder with a saved game and the leftovers of an interrupted run.
    void make_lived_in_folder() {
        write_file("OSTMERE.SAV", "the player's saved game");
        // A working name with old contents. If a failing unpack had already begun to replace
        // files, this one could show it.
        write_file("OSTMERE.MAP", "left over from an interrupted run");
        write_file("notes.txt", "the player's own file");
    }
    void expect_folder_as_it_was() const {
        // Comparing the full set of names also catches temporary files that were left behind. The
        // contents of notes.txt are not compared, only its name.
        EXPECT_EQ(folder_names(work_),
                  (std::set<std::string>{kDataPackFile, "OSTMERE.SAV", "OSTMERE.MAP", "notes.txt"}));
        EXPECT_EQ(read_file("OSTMERE.SAV"), "the player's saved game");
        EXPECT_EQ(read_file("OSTMERE.MAP"), "left over from an interrupted run");
    }
    // Builds the pack under another name and removes it again, so the caller gets the bytes and
    // the folder listing stays as it was.
    static std::string good_pack_bytes() {
        write_test_pack("GOOD.QXD", all_working_entries());
        std::string good = read_file("GOOD.QXD");
        fs::remove("GOOD.QXD");
        return good;
    }
};

// Every single byte of the gzip trailer (the data's CRC and length), and
// bytes spread over the compressed data, flipped one at a time.
TEST_F(UnpackFault, AFlippedByteAnywhereIsADamagedPackAndNothingIsWritten) {
    make_lived_in_folder();
    const std::string good = good_pack_bytes();
    std::vector<std::size_t> places;
    // The last 8 bytes: four of checksum and four of length.
    for (std::size_t i = good.size() - 8; i < good.size(); ++i) places.push_back(i);
    // Begins after the 10 bytes of the fixed gzip header. A change there, to the stored time for
    // example, need not damage the data. The step gives roughly 23 places whatever the size: 100
    // bytes apart in a pack of 2300.
    for (std::size_t i = 10; i < good.size() - 8; i += good.size() / 23) places.push_back(i);
    for (const std::size_t at : places) {
        // A fresh copy each round, so exactly one byte is wrong at a time.
        std::string bad = good;
        // XOR with a bit that is set changes the byte whatever its value: 0x41 becomes 0x51.
        bad[at] = static_cast<char>(bad[at] ^ 0x10);
        write_file(kDataPackFile, bad);
        const DataPackResult result = unpack_data_pack();
        EXPECT_FALSE(result.ok) << "byte " << at << " of " << good.size();
        EXPECT_NE(result.message.find("the data pack OSTMERE.QXD is damaged"), std::string::npos) << result.message;
        expect_folder_as_it_was();
    }
}

TEST_F(UnpackFault, ATruncatedPackIsDamagedAndNothingIsWritten) {
    make_lived_in_folder();
    const std::string good = good_pack_bytes();
    // The cuts leave half of the gzip signature, the header and one byte, a third of the pack, all
    // but the trailer and one data byte, and all but the very last byte. The last two show that a
    // pack is not accepted merely because most of its data can be read.
    for (const std::size_t keep :
         {std::size_t{1}, std::size_t{11}, good.size() / 3, good.size() - 9, good.size() - 1}) {
        write_file(kDataPackFile, good.substr(0, keep));
        const DataPackResult result = unpack_data_pack();
        EXPECT_FALSE(result.ok) << "cut to " << keep;
        EXPECT_NE(result.message.find("OSTMERE.QXD is damaged"), std::string::npos) << result.message;
        expect_folder_as_it_was();
    }
}

// The other 24 entries are good, so this holds only if the pack is checked for completeness before
// the first file is replaced.
TEST_F(UnpackFault, APackWithoutAWorkingFileWritesNothing) {
    make_lived_in_folder();
    std::vector<TestEntry> entries = all_working_entries();
    std::erase_if(entries, [](const TestEntry& e) { return e.path == "TREE.PCX"; });
    write_test_pack(kDataPackFile, entries);
    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "the data pack OSTMERE.QXD has no TREE.PCX in it.");
    expect_folder_as_it_was();
}

TEST_F(UnpackFault, AFolderInTheWayWritesNothingAndSaysSo) {
    make_lived_in_folder();
    fs::create_directory("GRAPHICS.PCX");
    write_test_pack(kDataPackFile, all_working_entries());
    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "GRAPHICS.PCX cannot be written in this folder: a folder of that name is in the way.");
    // The obstacle goes first, because the folder check allows no extra names.
    fs::remove("GRAPHICS.PCX");
    expect_folder_as_it_was();
}

// The disk fills up while the files are written: the child's file-size limit
// stands in for it, with SIGXFSZ at its default action (ending the program).
TEST_F(UnpackFault, AFullDiskWritesNothingAndSaysSo) {
    make_lived_in_folder();
    std::vector<TestEntry> entries = all_working_entries();
    // Larger than the limit of 4000 set below, so this entry cannot be written in full. Twenty
    // files come before it in the table, and whatever was done for them must be undone.
    entries[20].data = std::string(5000, 'x');
    // Written before the fork, so the limit affects only the unpacking.
    write_test_pack(kDataPackFile, entries);
    // The limit is set in a child so that it cannot disturb the rest of the test program. The
    // child shares the current folder, and the parent inspects that folder afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        ::signal(SIGXFSZ, SIG_DFL);
        // Read first so that the hard limit is kept; only the soft limit is lowered.
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const DataPackResult result = unpack_data_pack();
        // The name is looked up in the table at the same index as the entry, so
        // all_working_entries must keep the table's order. A check that failed in the child would
        // not reach the parent's test report, so the outcome goes back as the exit status.
        const bool named =
            result.message == std::string(kWorkingFiles[20]) + " cannot be written in this folder: File too large.";
        ::_exit(!result.ok && named ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WIFEXITED rules out an end by signal, so neither SIGXFSZ nor the 20-second alarm can count
    // as success.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    expect_folder_as_it_was();
}

TEST_F(UnpackFault, AReadOnlyFolderWritesNothingAndSaysSo) {
    make_lived_in_folder();
    // The pack has to be in place before the folder is locked.
    write_test_pack(kDataPackFile, all_working_entries());
    const bool locked = lock_folder(work_, true);
    const DataPackResult result = unpack_data_pack();
    // Unlocked before the skip and the checks, so that none of the ways out leaves a read-only
    // folder behind.
    lock_folder(work_, false);
    if (!locked) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_FALSE(result.ok);
    // rfind with position 0 tests for a beginning. The end of the message, the system's own
    // reason, is left open. NEW-11.PCX is named because it is the first file in the table.
    EXPECT_EQ(result.message.rfind("NEW-11.PCX cannot be written in this folder: ", 0), 0u) << result.message;
    expect_folder_as_it_was();
}

// Puts a folder, a dangling link and a pipe under names that a temporary file might have. Opening
// the pipe for writing could block for ever, and opening the link would follow it to a path
// outside the folder.
TEST_F(UnpackFault, ALeftoverTemporaryFileOfAnyKindIsNoObstacle) {
    fs::create_directory(".ostmere-unpack.tmp");
    fs::create_symlink("/nowhere", "SCREEN.PCX.new");
    ::mkfifo("OSTMERE.MAP.tmp", 0600);
    write_test_pack(kDataPackFile, all_working_entries());
    const DataPackResult result = unpack_data_pack();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(read_file("SCREEN.PCX"), sample_content("SCREEN.PCX"));
}

// What common archivers write when a pack is made again by hand.
TEST_F(UnpackFault, NamesWithADotFolderAndHardLinksInsideThePackAreRead) {
    std::vector<TestEntry> entries;
    for (const TestEntry& entry : all_working_entries()) {
        // A copy with only the path changed, so the contents stay those of the plain name.
        TestEntry dotted = entry;
        dotted.path = "./" + entry.path;
        entries.push_back(dotted);
    }
    // Archivers that are given "." write the folder itself as the first entry. It must not count
    // as an obstacle.
    entries.insert(entries.begin(), TestEntry{"./", EntryKind::directory, "", ""});
    // ARR2.PCX the same picture as ARR.PCX, stored as a hard link to it (both spellings).
    std::erase_if(entries, [](const TestEntry& e) { return e.path == "./ARR2.PCX" || e.path == "./OLOG.PCX"; });
    // A hard-link entry carries no data of its own; the contents come from its target, which has
    // to stand earlier in the pack. Both links are therefore added at the end.
    entries.push_back(TestEntry{"./ARR2.PCX", EntryKind::hardlink, "", "./ARR.PCX"});
    // The target is stored as "./MENU.PCX" but named here without the dot, so names must be
    // compared with the dot folder removed.
    entries.push_back(TestEntry{"OLOG.PCX", EntryKind::hardlink, "", "MENU.PCX"});
    write_test_pack(kDataPackFile, entries);

    const DataPackResult result = unpack_data_pack();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(read_file("ARR2.PCX"), sample_content("ARR.PCX"));
    EXPECT_EQ(read_file("OLOG.PCX"), sample_content("MENU.PCX"));
    EXPECT_EQ(read_file("NEW-11.PCX"), sample_content("NEW-11.PCX"));
    EXPECT_FALSE(fs::equivalent("ARR.PCX", "ARR2.PCX"));  // two files, each deleted on its own
    std::set<std::string> expected = working_names();
    expected.insert(kDataPackFile);
    EXPECT_EQ(folder_names(work_), expected);
}

// One way in which BOLD.FNT can be in the pack and still be unusable, with the exact message
// expected for it.
struct MissingCase {
    const char* label;
    TestEntry instead;  // stands in for the pack's only BOLD.FNT
    const char* message;
};
// GoogleTest calls this to print a parameter. Without it a failure could dump the entry, and the
// TooLarge case holds over 4 MB.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.label; }

// UnpackFault is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedWorkingFile : public UnpackFault, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RefusedWorkingFile, IsNamedWithItsRealCause) {
    std::vector<TestEntry> entries = all_working_entries();
    std::erase_if(entries, [](const TestEntry& e) { return e.path == "BOLD.FNT"; });
    // Goes at the end, after all other files. The link cases can therefore not fail merely because
    // a target comes later in the pack.
    entries.push_back(GetParam().instead);
    write_test_pack(kDataPackFile, entries);
    const DataPackResult result = unpack_data_pack();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_EQ(folder_names(work_), std::set<std::string>{kDataPackFile});
}

// The labels become part of the test names, so they must be unique and made of letters, digits and
// underscores. A file in a subfolder counts as absent and gives the plain "has no" message, while
// the other four cases say what was found under the name.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedWorkingFile,
    ::testing::Values(
        MissingCase{"Symlink",
                    {"BOLD.FNT", EntryKind::symlink, "", "OCUL.TXT"},
                    "the data pack OSTMERE.QXD holds BOLD.FNT only as a symbolic link, which is not read."},
        MissingCase{"HardLinkOutside",
                    {"BOLD.FNT", EntryKind::hardlink, "", "../font"},
                    "the data pack OSTMERE.QXD holds BOLD.FNT only as a link to ../font, which is not one of its "
                    "working files before it."},
        MissingCase{"Folder",
                    {"BOLD.FNT", EntryKind::directory, "", ""},
                    "the data pack OSTMERE.QXD holds BOLD.FNT only as a folder or special file."},
        MissingCase{"InASubFolder",
                    {"fonts/BOLD.FNT", EntryKind::regular, "x", ""},
                    "the data pack OSTMERE.QXD has no BOLD.FNT in it."},
        MissingCase{"TooLarge",
                    {"BOLD.FNT", EntryKind::regular, std::string(kMaxWorkingFileBytes + 1, 'f'), ""},
                    "the data pack OSTMERE.QXD holds BOLD.FNT larger than 4194304 bytes, too large for it."}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.label); });

// Puts five different obstacles, one after another, under the pack's name, each removed before the
// next is made. All must be recognized before any reading: the pipe would block and /dev/zero
// never ends.
TEST_F(UnpackFault, APackThatIsNotAFileIsRefusedAtOnce) {
    fs::create_directory(kDataPackFile);
    EXPECT_EQ(unpack_data_pack().message, "the data pack OSTMERE.QXD cannot be read: it is a folder, not a file.");
    fs::remove(kDataPackFile);

    ASSERT_EQ(::mkfifo(kDataPackFile, 0600), 0);  // no writer: a blocking open would wait for ever
    EXPECT_EQ(unpack_data_pack().message, "the data pack OSTMERE.QXD cannot be read: it is a pipe, not a file.");
    fs::remove(kDataPackFile);

    // The link itself is no reason to refuse. It is followed, and the message speaks of the device
    // behind it.
    fs::create_symlink("/dev/zero", kDataPackFile);
    EXPECT_EQ(unpack_data_pack().message, "the data pack OSTMERE.QXD cannot be read: it is a device, not a file.");
    fs::remove(kDataPackFile);

    const int fd = ::open(kDataPackFile, O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // ftruncate sets the length without writing data, so the file takes almost no disk space. The
    // LL matters: 2147483648 is one more than a 32-bit int can hold.
    ASSERT_EQ(::ftruncate(fd, 2LL * 1024 * 1024 * 1024), 0);  // 2 GB, sparse
    ::close(fd);
    EXPECT_EQ(unpack_data_pack().message, "the data pack OSTMERE.QXD cannot be read: it is larger than " +
                                              std::to_string(kMaxDataPackBytes) + " bytes.");
    EXPECT_EQ(folder_names(work_), std::set<std::string>{kDataPackFile});
}

}  // namespace
