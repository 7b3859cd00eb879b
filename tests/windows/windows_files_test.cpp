// SPDX-License-Identifier: GPL-3.0-or-later
// The file writer and the bounded reader on Windows, against the targets a
// player's folder may hold there: a folder, a reserved device name, a file
// another program holds open without sharing, a read-only file, names with
// letters outside ASCII. A refused write leaves the target and the folder
// as they were, with no temporary behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "files/streamed_file.h"
#include "tests/windows/windows_folder.h"

namespace {

constexpr std::size_t kLimit = 64;

struct WriteCase {
    const char* name;
    const char* target;
    void (*prepare)(const std::filesystem::path& target);
    const char* refused;  // the start of the reason; "" when the write goes through
};

void nothing(const std::filesystem::path&) {}
void a_file(const std::filesystem::path& target) { write_bytes(target, "the earlier bytes"); }
void a_folder(const std::filesystem::path& target) { std::filesystem::create_directory(target); }
void a_read_only_file(const std::filesystem::path& target) {
    write_bytes(target, "the earlier bytes");
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
}

const WriteCase kWriteCases[] = {
    {"a fresh name", "OSTMERE.SAV", nothing, ""},
    {"a file there already", "OSTMERE.SAV", a_file, ""},
    {"letters outside ASCII", "Sp\xc3\xa4ter \xc3\x98stmere.SAV", a_file, ""},
    {"a folder", "OSTMERE.SAV", a_folder, "it is a folder, not a file"},
    {"a read-only file", "OSTMERE.SAV", a_read_only_file, "it is read-only"},
};

TEST(WindowsWriter, ReplacesAFileWholeAndRefusesWhatIsNoWritableFile) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        WindowsFolder folder;
        const std::filesystem::path target = folder.path() / std::filesystem::path(wide_path(c.target));
        c.prepare(target);
        const bool was_folder = std::filesystem::is_directory(target);
        const std::string before = was_folder ? "" : read_bytes(target);
        const std::vector<std::string> names_before = names_in(folder.path());

        const std::string reason = replace_file(c.target, "the new bytes", 0644);
        if (*c.refused == '\0') {
            EXPECT_EQ(reason, "");
            EXPECT_EQ(read_bytes(target), "the new bytes");
            EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{c.target}) << "a temporary was left";
        } else {
            EXPECT_EQ(reason.rfind(c.refused, 0), 0u) << reason;
            EXPECT_EQ(std::filesystem::is_directory(target), was_folder);
            if (!was_folder) {
                EXPECT_EQ(read_bytes(target), before);
            }
            EXPECT_EQ(names_in(folder.path()), names_before) << "a temporary was left";
        }
    }
}

// NUL and its kin are devices in every folder, with any extension; a file
// written "there" would vanish (or, renamed onto the device, replace it).
TEST(WindowsWriter, RefusesAReservedDeviceName) {
    for (const char* name : {"NUL", "nul.txt", "CON", "Aux.SAV", "COM1", "lpt9.map", "NUL "}) {
        SCOPED_TRACE(name);
        WindowsFolder folder;
        EXPECT_EQ(replace_file(name, "bytes", 0644), "it is a device, not a file");
        EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{});
    }
    // Only the whole name counts: these are files.
    for (const char* name : {"NULL", "COM10", "CONSOLE.SAV", "LPT0"}) {
        SCOPED_TRACE(name);
        WindowsFolder folder;
        EXPECT_EQ(replace_file(name, "bytes", 0644), "");
    }
}

// A name Windows takes for a kept file's, however it is written: a trailing
// dot or space (dropped by Windows), the short 8.3 name, another case, a
// hard link. Writing there would replace the kept file itself.
TEST(WindowsWriter, RefusesAnyNameOfAKeptFile) {
    WindowsFolder folder;
    const std::string kept_name = "Ostmere saved game.SAV";
    write_bytes(folder.path() / kept_name, "the player's saved game");
    ::CreateHardLinkW((folder.path() / "hard.SAV").c_str(), (folder.path() / kept_name).c_str(), nullptr);
    std::wstring short_name(MAX_PATH, L'\0');
    short_name.resize(::GetShortPathNameW((folder.path() / kept_name).c_str(), short_name.data(), MAX_PATH));
    const std::vector<KeptFile> kept{{folder.file(kept_name), "it is the game's saved game"}};
    std::vector<std::string> names = {kept_name + ".", kept_name + " ", kept_name + ". .", "OSTMERE SAVED GAME.sav"};
    if (std::filesystem::exists(folder.path() / "hard.SAV")) names.push_back("hard.SAV");
    const std::string short_utf8 = utf8_text(std::filesystem::path(short_name).filename().native());
    if (!short_utf8.empty() && short_utf8 != kept_name) names.push_back(short_utf8);
    EXPECT_EQ(names.size(), 6u) << "no hard link or no short name here";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refuse_target(folder.file(name), kept), "it is the game's saved game");
        EXPECT_EQ(replace_file(name, "the new bytes", 0644, kept), "it is the game's saved game");
        EXPECT_EQ(read_bytes(folder.path() / kept_name), "the player's saved game");
    }
    // Another file, and a name not yet there, are written.
    write_bytes(folder.path() / "other.SAV", "another file");
    EXPECT_EQ(replace_file("other.SAV", "the new bytes", 0644, kept), "");
    EXPECT_EQ(replace_file("fresh.SAV", "the new bytes", 0644, kept), "");
    EXPECT_EQ(read_bytes(folder.path() / kept_name), "the player's saved game");
}

TEST(WindowsWriter, AFileHeldOpenByAnotherProgramStaysAsItWasAndNoTemporaryIsLeft) {
    WindowsFolder folder;
    const std::filesystem::path target = folder.path() / "OSTMERE.SAV";
    write_bytes(target, "the earlier bytes");
    {
        const HeldOpen other(target);
        ASSERT_TRUE(other.held());
        EXPECT_NE(replace_file("OSTMERE.SAV", "the new bytes", 0644), "");
        EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"OSTMERE.SAV"});
    }
    EXPECT_EQ(read_bytes(target), "the earlier bytes");
}

TEST(WindowsWriter, AStagedFileLeftUncommittedIsGoneOnceDiscarded) {
    WindowsFolder folder;
    StagedFile staged;
    ASSERT_EQ(stage_file("OSTMERE.SAV", "bytes", 0644, staged), "");
    ASSERT_EQ(names_in(folder.path()).size(), 1u);
    // The temporary's name: the target's, the marker and six letters, as on Linux.
    EXPECT_EQ(names_in(folder.path())[0].size(), std::string("OSTMERE.SAV.OSTMERE-TMP-abcdef").size());
    discard_staged(staged);
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{});
}

// A recording is written as it goes: begun under a fresh name, renamed over
// its target while still open, and at its end known as the file under the
// target's name (an earlier file there too).
TEST(WindowsStreamedFile, RenamedOverItsTargetItIsStillTheFileThereAtItsEnd) {
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "a file there before" : "nothing there before");
        WindowsFolder folder;
        if (earlier) write_bytes(folder.path() / "session.rec", "the earlier bytes");
        StreamedFile file;
        ASSERT_EQ(file.open("session.rec", 0644), "");
        std::fputs("the first part", file.stream());
        ASSERT_EQ(file.publish(), "");
        std::fputs(", the rest", file.stream());
        EXPECT_EQ(file.close(), "");
        EXPECT_EQ(read_bytes(folder.path() / "session.rec"), "the first part, the rest");
        EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"session.rec"});
    }
}

struct ReadCase {
    const char* name;
    const char* path;
    void (*prepare)(const std::filesystem::path& path);
    const char* error;  // the start of the error; "" when the bytes are read
    bool missing;
};

void small_file(const std::filesystem::path& path) { write_bytes(path, "small"); }
void large_file(const std::filesystem::path& path) { write_bytes(path, std::string(kLimit + 1, 'x')); }

const ReadCase kReadCases[] = {
    {"a file", "OSTMERE.SAV", small_file, "", false},
    {"letters outside ASCII", "\xc3\x85r \xc3\xa9t\xc3\xa9.SAV", small_file, "", false},
    {"nothing there", "OSTMERE.SAV", nothing, "it is missing", true},
    {"a folder", "OSTMERE.SAV", a_folder, "it is a folder, not a file", false},
    {"a reserved device name", "NUL", nothing, "it is a device, not a file", false},
    {"over the limit", "OSTMERE.SAV", large_file, "it is larger than 64 bytes", false},
};

TEST(WindowsReader, ReadsAFileAndRefusesTheRestAtOnce) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        WindowsFolder folder;
        c.prepare(folder.path() / std::filesystem::path(wide_path(c.path)));
        const FileRead read = read_regular_file(c.path, kLimit);
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << read.error;
        EXPECT_EQ(read.missing, c.missing);
        if (*c.error == '\0') {
            EXPECT_EQ(read.bytes, "small");
        }
    }
}

TEST(WindowsReader, AFileHeldOpenByAnotherProgramCannotBeOpenedAndSaysSo) {
    WindowsFolder folder;
    write_bytes(folder.path() / "OSTMERE.SAV", "small");
    const HeldOpen other(folder.path() / "OSTMERE.SAV");
    ASSERT_TRUE(other.held());
    const FileRead read = read_regular_file("OSTMERE.SAV", kLimit);
    EXPECT_EQ(read.error.rfind("it cannot be opened: ", 0), 0u) << read.error;
    EXPECT_FALSE(read.missing);
}

}  // namespace
