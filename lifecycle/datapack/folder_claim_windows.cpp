// SPDX-License-Identifier: GPL-3.0-or-later
// The folder claim on Windows. A folder cannot be locked there, so the claim
// is a LockFileEx lock on the data pack, on one byte far past its end (a
// lock there keeps nobody from reading the pack): shared while a program
// runs, exclusive for a moment while one unpacks alone or deletes as the
// last one out, as the flock on the folder is on Linux.
#include <windows.h>

#include <chrono>
#include <thread>

#include "files/wide_path.h"
#include "lifecycle/datapack/folder_claim.h"
#include "lifecycle/datapack/leftover_temporaries.h"

namespace {

constexpr std::chrono::milliseconds kClaimRetry{5};
constexpr DWORD kClaimOffsetHigh = 0x40000000;  // byte 2^62 of the pack

// The pack held by this program, INVALID_HANDLE_VALUE when it holds none.
// The one piece of state outside the colony and the kit: the claim lives
// exactly as long as the process and is released from its quit handler.
HANDLE held_pack = INVALID_HANDLE_VALUE;

bool try_lock(HANDLE pack, bool exclusive) {
    OVERLAPPED where{};
    where.OffsetHigh = kClaimOffsetHigh;
    const DWORD how = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return ::LockFileEx(pack, how, 0, 1, 0, &where) != 0;
}

void unlock(HANDLE pack) {
    OVERLAPPED where{};
    where.OffsetHigh = kClaimOffsetHigh;
    ::UnlockFileEx(pack, 0, 1, 0, &where);
}

void drop(HANDLE& pack) {
    if (pack != INVALID_HANDLE_VALUE) ::CloseHandle(pack);  // closing releases the lock
    pack = INVALID_HANDLE_VALUE;
}

}  // namespace

DataPackResult claim_folder_and_unpack(const std::string& pack_path, std::chrono::milliseconds wait) {
    HANDLE pack = ::CreateFileW(wide_path(pack_path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without a pack there is nothing to claim; the unpack says what is wrong with it.
    if (pack == INVALID_HANDLE_VALUE) return unpack_data_pack(pack_path);
    // Alone in the folder: nobody else can be writing a temporary of ours.
    const bool alone = try_lock(pack, true);
    if (!alone) {
        const auto give_up = std::chrono::steady_clock::now() + wait;
        // A shared claim is refused only while another program unpacks alone or deletes.
        while (!try_lock(pack, false)) {
            if (std::chrono::steady_clock::now() >= give_up) {
                drop(pack);
                DataPackResult refused;
                refused.message = "another program in this folder did not finish starting or ending within " +
                                  std::to_string(wait.count()) + " ms.";
                return refused;
            }
            std::this_thread::sleep_for(kClaimRetry);
        }
    }
    if (alone) remove_leftover_temporaries();
    DataPackResult result = unpack_data_pack(pack_path);
    if (!result.ok) {
        drop(pack);
        return result;
    }
    if (alone) {
        // Exclusive to shared: take the shared lock, then give up the exclusive
        // one (the two ranges are the same byte; each unlock removes one lock).
        while (!try_lock(pack, false)) std::this_thread::sleep_for(kClaimRetry);
        unlock(pack);
    }
    drop(held_pack);
    held_pack = pack;
    return result;
}

bool release_folder_claim() {
    if (held_pack == INVALID_HANDLE_VALUE) return true;
    // The shared claim becomes exclusive only when no other program holds one.
    unlock(held_pack);
    const bool last = try_lock(held_pack, true);
    const bool deleted = !last || delete_working_files();
    drop(held_pack);
    return deleted;
}
