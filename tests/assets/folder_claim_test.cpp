// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs in one folder: each claims it while it runs, the last one out
// deletes the working files, a start that meets an end waits for it, and a
// start with nobody else running clears the temporaries a hard end left.
// The other program is a child process, so the locks are truly two.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "lifecycle/datapack/folder_claim.h"
#include "lifecycle/datapack/leftover_temporaries.h"
#include "tests/assets/pack_test_support.h"

namespace {

using namespace pack_test;

// A second program of the folder: claims it, tells the test, waits for the
// word to end, ends the way a program does, and exits 0 when all went well.
class OtherProgram {
public:
    OtherProgram() {
        EXPECT_EQ(::pipe(ready_), 0);
        EXPECT_EQ(::pipe(go_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            const bool claimed = claim_folder_and_unpack().ok;
            char byte = claimed ? 'y' : 'n';
            if (::write(ready_[1], &byte, 1) != 1) ::_exit(3);
            if (::read(go_[0], &byte, 1) != 1) ::_exit(4);
            ::_exit(claimed && release_folder_claim() ? 0 : 1);
        }
        char byte = 0;
        claimed_ = ::read(ready_[0], &byte, 1) == 1 && byte == 'y';
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() {
        if (pid_ > 0) end();
        for (int fd : {ready_[0], ready_[1], go_[0], go_[1]}) ::close(fd);
    }
    bool claimed() const { return claimed_; }
    // Its exit status.
    int end() {
        const char byte = 'g';
        [[maybe_unused]] const ssize_t sent = ::write(go_[1], &byte, 1);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int ready_[2]{-1, -1};
    int go_[2]{-1, -1};
    pid_t pid_ = -1;
    bool claimed_ = false;
};

class FolderClaim : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        write_test_pack(kDataPackFile, all_working_entries());
    }
    std::set<std::string> pack_only() const { return {kDataPackFile}; }
    std::set<std::string> unpacked() const {
        std::set<std::string> names = working_names();
        names.insert(kDataPackFile);
        return names;
    }
};

TEST_F(FolderClaim, ThisProgramEndingFirstLeavesTheFilesToTheOther) {
    ASSERT_TRUE(claim_folder_and_unpack().ok);
    OtherProgram other;
    ASSERT_TRUE(other.claimed());
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(folder_names(work_), unpacked());
    EXPECT_EQ(read_file("OCUL.TXT"), sample_content("OCUL.TXT"));
    EXPECT_EQ(other.end(), 0);
    EXPECT_EQ(folder_names(work_), pack_only());
}

TEST_F(FolderClaim, TheOtherEndingFirstLeavesTheFilesToThisProgram) {
    ASSERT_TRUE(claim_folder_and_unpack().ok);
    {
        OtherProgram other;
        ASSERT_TRUE(other.claimed());
        EXPECT_EQ(other.end(), 0);
    }
    EXPECT_EQ(folder_names(work_), unpacked());
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(folder_names(work_), pack_only());
}

TEST_F(FolderClaim, AProgramAloneDeletesAtItsEndAndOnlyOnce) {
    ASSERT_TRUE(claim_folder_and_unpack().ok);
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(folder_names(work_), pack_only());
    // Ending twice (a quit handler after the loop's own end) deletes nothing more.
    EXPECT_TRUE(release_folder_claim());
}

TEST_F(FolderClaim, AProgramThatNeverUnpackedDeletesNothing) {
    for (std::string_view name : kWorkingFiles) write_file(std::string(name), "left");
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(folder_names(work_), unpacked());
}

// An end holds the folder alone while it deletes; a start meanwhile waits for
// it and then unpacks, so it runs with all its files.
TEST_F(FolderClaim, AStartRacingAnEndWaitsForItAndThenUnpacks) {
    ASSERT_TRUE(unpack_data_pack().ok);
    const int ending = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(ending, LOCK_EX), 0);
    std::thread end_of_the_other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(delete_working_files());
        ::close(ending);
    });
    const auto started = std::chrono::steady_clock::now();
    const DataPackResult result = claim_folder_and_unpack();
    const auto waited = std::chrono::steady_clock::now() - started;
    end_of_the_other.join();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_EQ(folder_names(work_), unpacked());
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(folder_names(work_), pack_only());
}

TEST_F(FolderClaim, AStartWaitsOnlyBrieflyForAnEndThatNeverComes) {
    const int stuck = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(stuck, LOCK_EX), 0);
    const DataPackResult result = claim_folder_and_unpack(kDataPackFile, std::chrono::milliseconds(300));
    ::close(stuck);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("did not finish starting or ending"), std::string::npos) << result.message;
    EXPECT_EQ(folder_names(work_), pack_only());
}

TEST_F(FolderClaim, AStartAloneClearsLeftoverTemporariesOfOurNaming) {
    for (const char* name :
         {"OSTMERE.SAV.OSTMERE-TMP-hx2PdX", "NEW-11.PCX.OSTMERE-TMP-5RF7aR", "BACKGRND.PCX.OSTMERE-TMP-000000"}) {
        write_file(name, "x");
    }
    // Not ours: a player's backups (six letters after the name too), other
    // names, other lengths, other letters, the pack's copy, and a link.
    const std::set<std::string> kept = {"letter.txt",
                                        "OSTMERE.SAV.backup",
                                        "OSTMERE.SAV.year10",
                                        "OSTMERE.SAV.hx2PdX",
                                        "NEW-11.PCX.5RF7aR",
                                        "OSTMERE.SAV.OSTMERE-TMP-hx2Pd",
                                        "OSTMERE.SAV.OSTMERE-TMP-hx2PdXY",
                                        "OSTMERE.SAV.OSTMERE-TMP-hx-PdX",
                                        "OSTMERE.QXD.OSTMERE-TMP-hx2PdX",
                                        "NOTOURS.PCX.OSTMERE-TMP-5RF7aR"};
    for (const std::string& name : kept) write_file(name, "keep");
    fs::create_symlink("letter.txt", "OCUL.TXT.OSTMERE-TMP-abcdef");
    ASSERT_TRUE(claim_folder_and_unpack().ok);
    std::set<std::string> expected = unpacked();
    expected.insert(kept.begin(), kept.end());
    expected.insert("OCUL.TXT.OSTMERE-TMP-abcdef");
    EXPECT_EQ(folder_names(work_), expected);
    EXPECT_TRUE(release_folder_claim());
}

// Another program may be writing its saved game at this very moment.
TEST_F(FolderClaim, AStartBesideAnotherProgramLeavesTemporariesAlone) {
    OtherProgram other;
    ASSERT_TRUE(other.claimed());
    write_file("OSTMERE.SAV.OSTMERE-TMP-hx2PdX", "being written");
    ASSERT_TRUE(claim_folder_and_unpack().ok);
    EXPECT_TRUE(fs::exists("OSTMERE.SAV.OSTMERE-TMP-hx2PdX"));
    EXPECT_TRUE(release_folder_claim());
    EXPECT_EQ(other.end(), 0);
}

}  // namespace
