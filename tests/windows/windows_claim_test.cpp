// SPDX-License-Identifier: GPL-3.0-or-later
// The folder claim on Windows: a lock on one byte of the data pack far past
// its end, shared while a program runs, exclusive while one unpacks alone or
// deletes as the last one out. The other program here is a second handle on
// the pack taking the same byte, as the game and the viewer do.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/folder_claim.h"
#include "tests/windows/windows_folder.h"

namespace {

constexpr DWORD kClaimOffsetHigh = 0x40000000;  // the claim's byte, 2^62, as the programs take it
constexpr std::chrono::milliseconds kShortWait{50};

class OtherProgram {
public:
    explicit OtherProgram(bool exclusive)
        : pack_(::CreateFileW(L"OSTMERE.QXD", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr)) {
        OVERLAPPED where{};
        where.OffsetHigh = kClaimOffsetHigh;
        locked_ = ::LockFileEx(pack_, LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0), 0, 1, 0,
                               &where) != 0;
    }
    ~OtherProgram() { ::CloseHandle(pack_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool locked() const { return locked_; }

private:
    HANDLE pack_;
    bool locked_ = false;
};

int working_files_here() {
    int count = 0;
    for (std::string_view name : kWorkingFiles) count += std::filesystem::exists(std::string(name)) ? 1 : 0;
    return count;
}

class WindowsClaim : public testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(OSTMERE_WINDOWS_PACK, folder.path() / "OSTMERE.QXD"); }
    WindowsFolder folder;
};

TEST_F(WindowsClaim, AloneItUnpacksClearsLeftoverTemporariesAndDeletesTheWorkingFilesAtItsEnd) {
    write_bytes(folder.path() / "OSTMERE.SAV.OSTMERE-TMP-Ab3dE9", "half a save");
    std::filesystem::create_directory(folder.path() / "NEW-3.PCX.OSTMERE-TMP-abcdef");  // a folder is someone else's
    const DataPackResult claimed = claim_folder_and_unpack();
    ASSERT_TRUE(claimed.ok) << claimed.message;
    EXPECT_EQ(working_files_here(), 25);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "OSTMERE.SAV.OSTMERE-TMP-Ab3dE9"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "NEW-3.PCX.OSTMERE-TMP-abcdef"));
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(working_files_here(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "OSTMERE.QXD"));
}

TEST_F(WindowsClaim, BesideARunningProgramItLeavesTheFilesToTheOneStillRunning) {
    const OtherProgram viewer(false);
    ASSERT_TRUE(viewer.locked());
    write_bytes(folder.path() / "OSTMERE.SAV.OSTMERE-TMP-Ab3dE9", "being written by the other program");
    const DataPackResult claimed = claim_folder_and_unpack();
    ASSERT_TRUE(claimed.ok) << claimed.message;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "OSTMERE.SAV.OSTMERE-TMP-Ab3dE9"))
        << "another program's temporary went";
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(working_files_here(), 25);
}

TEST_F(WindowsClaim, WhileAnotherProgramUnpacksItWaitsAndThenSaysWhy) {
    const OtherProgram unpacking(true);
    ASSERT_TRUE(unpacking.locked());
    const DataPackResult claimed = claim_folder_and_unpack(kDataPackFile, kShortWait);
    EXPECT_FALSE(claimed.ok);
    EXPECT_EQ(claimed.message, "another program in this folder did not finish starting or ending within 50 ms.");
    EXPECT_EQ(working_files_here(), 0);
}

// Another program of the folder put some working files there already; an
// unpack that fails midway takes back only the files it put there itself.
TEST_F(WindowsClaim, AnUnpackThatFailsMidwayLeavesTheWorkingFilesThatWereThereBefore) {
    const std::filesystem::path earlier = folder.path() / std::string(kWorkingFiles[0]);
    const std::filesystem::path held = folder.path() / std::string(kWorkingFiles[kWorkingFileCount - 1]);
    write_bytes(earlier, "another program's");
    write_bytes(held, "another program's");
    {
        const HeldOpen other(held);  // its replacing fails, after all the others'
        ASSERT_TRUE(other.held());
        const DataPackResult unpacked = unpack_data_pack(kDataPackFile);
        EXPECT_FALSE(unpacked.ok);
        EXPECT_EQ(unpacked.message.rfind(std::string(kWorkingFiles[kWorkingFileCount - 1]) + " cannot be written", 0),
                  0u)
            << unpacked.message;
    }
    EXPECT_TRUE(std::filesystem::exists(earlier)) << "a working file that was there before went";
    EXPECT_EQ(read_bytes(held), "another program's");
    EXPECT_EQ(working_files_here(), 2) << "a working file this run put there stayed";
}

TEST_F(WindowsClaim, WithoutAPackItSaysSoAndHoldsNothing) {
    std::filesystem::remove(folder.path() / "OSTMERE.QXD");
    const DataPackResult claimed = claim_folder_and_unpack();
    EXPECT_FALSE(claimed.ok);
    EXPECT_EQ(claimed.message, "the data pack OSTMERE.QXD is missing from this folder.");
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(working_files_here(), 0);
}

}  // namespace
