// SPDX-License-Identifier: GPL-3.0-or-later
// The claim is a flock on the folder: shared while a program runs, exclusive
// for a moment while one unpacks alone or deletes as the last one out. A
// start that finds the exclusive lock taken waits for it; an end that cannot
// take it leaves the files to the programs still holding theirs.
#include "lifecycle/datapack/folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "lifecycle/datapack/folder_claim_steps.h"
#include "lifecycle/datapack/leftover_temporaries.h"

namespace {

constexpr std::chrono::milliseconds kClaimRetry{5};

// The folder held by this program, -1 when it holds none. The one piece of
// state outside the colony and the kit: the claim lives exactly as long as
// the process and is released from its quit handler, which has no arguments.
int held_folder = -1;

bool try_lock(int fd, int how) {
    while (::flock(fd, how | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

void drop(int& fd) {
    if (fd >= 0) ::close(fd);  // closing releases the lock
    fd = -1;
}

}  // namespace

[[gnu::weak]] void folder_claim_step(ClaimStep) {}

DataPackResult claim_folder_and_unpack(const std::string& pack_path, std::chrono::milliseconds wait) {
    DataPackResult refused;
    int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        refused.message = std::string("the folder cannot be opened: ") + std::strerror(errno) + ".";
        return refused;
    }
    // Alone in the folder: nobody else can be writing a temporary of ours.
    bool alone = try_lock(folder, LOCK_EX);
    if (!alone) {
        const auto give_up = std::chrono::steady_clock::now() + wait;
        // A shared claim is refused only while another program unpacks alone or deletes.
        while (!try_lock(folder, LOCK_SH)) {
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= give_up) {
                drop(folder);
                refused.message = "another program in this folder did not finish starting or ending within " +
                                  std::to_string(wait.count()) + " ms.";
                return refused;
            }
            folder_claim_step(ClaimStep::kWaiting);
            std::this_thread::sleep_for(kClaimRetry);
        }
    }
    folder_claim_step(alone ? ClaimStep::kAlone : ClaimStep::kJoined);
    if (alone) remove_leftover_temporaries();
    DataPackResult result = unpack_data_pack(pack_path);
    if (!result.ok) {
        drop(folder);
        return result;
    }
    // Not atomic: another start may take the exclusive lock in between, and
    // only ever unpacks the same files again.
    if (alone && !try_lock(folder, LOCK_SH)) {
        // Only a start can have slipped in; it holds the lock for its unpack.
        while (::flock(folder, LOCK_SH) != 0 && errno == EINTR) {}
    }
    drop(held_folder);
    held_folder = folder;
    folder_claim_step(ClaimStep::kClaimed);
    return result;
}

bool release_folder_claim() {
    if (held_folder < 0) return true;
    // The shared claim becomes exclusive only when no other program holds one;
    // a failed attempt leaves this program holding nothing.
    const bool last = try_lock(held_folder, LOCK_EX);
    folder_claim_step(last ? ClaimStep::kLast : ClaimStep::kNotLast);
    const bool deleted = !last || delete_working_files();
    if (last) folder_claim_step(ClaimStep::kDeleted);
    drop(held_folder);
    return deleted;
}
