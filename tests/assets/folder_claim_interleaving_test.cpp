// SPDX-License-Identifier: GPL-3.0-or-later
// The real start and the real end of the folder claim against each other,
// with the other program held at each step that matters: a start that meets
// an end waits and then has all its files; an end deletes only when it is
// the last one out. The other program is a child process; both report each
// step they reach through the claim's step seam, which this file defines.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "lifecycle/datapack/folder_claim.h"
#include "lifecycle/datapack/folder_claim_steps.h"
#include "tests/assets/pack_test_support.h"

namespace {

// What this process does at each step of its own start or end.
std::function<void(ClaimStep)> at_step;

}  // namespace

void folder_claim_step(ClaimStep step) {
    if (at_step) at_step(step);
}

namespace {

using namespace pack_test;

constexpr char kStart = 'S';
constexpr char kEnd = 'E';
constexpr char kGo = 'G';
constexpr char kQuit = 'Q';

// The other program: starts or ends on the word, reports each step it
// reaches and then 'Y' or 'N' for the answer of its start or end, and may be
// told to stay at one step until the word to go on.
class OtherProgram {
public:
    explicit OtherProgram(char hold_at = 0) {
        EXPECT_EQ(::pipe(reports_), 0);
        EXPECT_EQ(::pipe(orders_), 0);
        pid_ = ::fork();
        if (pid_ == 0) run(hold_at);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() {
        tell(kQuit);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        for (int fd : {reports_[0], reports_[1], orders_[0], orders_[1]}) ::close(fd);
    }

    void tell(char order) { [[maybe_unused]] const ssize_t sent = ::write(orders_[1], &order, 1); }
    // Its next report; '?' when none comes, so a broken claim fails the test
    // instead of hanging it.
    char next() {
        pollfd ready{reports_[0], POLLIN, 0};
        char byte = '?';
        if (::poll(&ready, 1, 30000) != 1 || ::read(reports_[0], &byte, 1) != 1) return '?';
        return byte;
    }
    // Its reports up to and including the answer of its start or end.
    std::string until_answer() {
        std::string seen;
        while (seen.empty() || (seen.back() != 'Y' && seen.back() != 'N' && seen.back() != '?')) seen += next();
        return seen;
    }

private:
    [[noreturn]] void run(char hold_at) {
        at_step = [this, hold_at](ClaimStep step) {
            const char reached = static_cast<char>(step);
            report(reached);
            if (reached != hold_at) return;
            char order = 0;
            while (::read(orders_[0], &order, 1) == 1 && order != kGo) {
                if (order == kQuit) ::_exit(0);  // a test that failed midway ends without its word to go on
            }
        };
        char order = 0;
        while (::read(orders_[0], &order, 1) == 1 && order != kQuit) {
            if (order == kStart) report(claim_folder_and_unpack().ok ? 'Y' : 'N');
            if (order == kEnd) report(release_folder_claim() ? 'Y' : 'N');
        }
        ::_exit(0);
    }
    void report(char byte) {
        if (::write(reports_[1], &byte, 1) != 1) ::_exit(3);
    }

    int reports_[2]{-1, -1};
    int orders_[2]{-1, -1};
    pid_t pid_ = -1;
};

class FolderClaimInterleaving : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        write_test_pack(kDataPackFile, all_working_entries());
    }
    void TearDown() override {
        at_step = nullptr;
        ScratchFolder::TearDown();
    }
    // Every working file there, each with its whole content.
    static bool all_files_whole() {
        for (const std::string& name : working_names()) {
            if (!fs::exists(name) || read_file(name) != sample_content(name)) return false;
        }
        return true;
    }
    static bool none_left() { return folder_names(".") == std::set<std::string>{kDataPackFile}; }
};

// This program ends alone; the other starts at a step of that end and tries
// again at each later step. It must find the folder busy each time (it
// reports 'w'), and once the end is over take its shared claim and unpack
// all its files.
TEST_F(FolderClaimInterleaving, AStartDuringTheLastEndWaitsAndKeepsAllItsFiles) {
    for (const ClaimStep during : {ClaimStep::kLast, ClaimStep::kDeleted}) {
        SCOPED_TRACE(static_cast<char>(during));
        OtherProgram other(static_cast<char>(ClaimStep::kWaiting));
        ASSERT_TRUE(claim_folder_and_unpack().ok);
        std::string seen;
        at_step = [&](ClaimStep step) {
            if (step == during) {
                other.tell(kStart);
            } else if (seen.empty()) {
                return;
            } else {
                other.tell(kGo);
            }
            seen += other.next();
        };
        EXPECT_TRUE(release_folder_claim());
        at_step = nullptr;
        EXPECT_EQ(seen, during == ClaimStep::kLast ? "ww" : "w");
        other.tell(kGo);
        EXPECT_EQ(other.until_answer(), "jcY");
        EXPECT_TRUE(all_files_whole());
        other.tell(kEnd);
        EXPECT_EQ(other.until_answer(), "ldY");
        EXPECT_TRUE(none_left());
    }
}

// The other program runs; this one starts beside it, and the other ends at a
// step of this start. It is not the last one out, so it deletes nothing.
TEST_F(FolderClaimInterleaving, AnEndDuringAStartBesideItDeletesNothing) {
    for (const ClaimStep during : {ClaimStep::kJoined, ClaimStep::kClaimed}) {
        SCOPED_TRACE(static_cast<char>(during));
        OtherProgram other;
        other.tell(kStart);
        ASSERT_EQ(other.until_answer(), "acY");
        std::string seen;
        at_step = [&](ClaimStep step) {
            if (step != during) return;
            other.tell(kEnd);
            seen = other.until_answer();
        };
        EXPECT_TRUE(claim_folder_and_unpack().ok);
        at_step = nullptr;
        EXPECT_EQ(seen, "nY");
        EXPECT_TRUE(all_files_whole());
        EXPECT_TRUE(release_folder_claim());
        EXPECT_TRUE(none_left());
    }
}

// The other program starts alone and stays there, holding the folder; this
// one's start waits, lets it go on, and then joins it.
TEST_F(FolderClaimInterleaving, AStartDuringAStartAloneWaitsAndJoinsIt) {
    OtherProgram other(static_cast<char>(ClaimStep::kAlone));
    other.tell(kStart);
    ASSERT_EQ(other.next(), 'a');
    std::string steps;
    at_step = [&](ClaimStep step) {
        if (step == ClaimStep::kWaiting && steps.empty()) other.tell(kGo);
        if (steps.empty() || steps.back() != static_cast<char>(step)) steps += static_cast<char>(step);
    };
    EXPECT_TRUE(claim_folder_and_unpack().ok);
    at_step = nullptr;
    EXPECT_EQ(steps, "wjc");
    EXPECT_EQ(other.until_answer(), "cY");
    EXPECT_TRUE(all_files_whole());
    EXPECT_TRUE(release_folder_claim());
    EXPECT_TRUE(all_files_whole());
    other.tell(kEnd);
    EXPECT_EQ(other.until_answer(), "ldY");
    EXPECT_TRUE(none_left());
}

// Both run and end at once: this one finds the other still running, and the
// other, ending while this one has not yet let go, is then the last and
// deletes. Neither leaves the files behind, and only one deletes.
TEST_F(FolderClaimInterleaving, TwoEndsAtOnceDeleteOnceAndLeaveNothing) {
    OtherProgram other;
    other.tell(kStart);
    ASSERT_EQ(other.until_answer(), "acY");
    ASSERT_TRUE(claim_folder_and_unpack().ok);
    std::string steps;
    std::string seen;
    at_step = [&](ClaimStep step) {
        steps += static_cast<char>(step);
        if (step != ClaimStep::kNotLast) return;
        other.tell(kEnd);
        seen = other.until_answer();
    };
    EXPECT_TRUE(release_folder_claim());
    at_step = nullptr;
    EXPECT_EQ(steps, "n");
    EXPECT_EQ(seen, "ldY");
    EXPECT_TRUE(none_left());
}

}  // namespace
