// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game and the help viewer may run side by side in one folder, both on
// the same 25 working files. Each program that has unpacked them holds a
// shared claim on the folder (an advisory lock on the folder itself) for as
// long as it runs; the one that ends last deletes them. A program taking the
// claim alone (no other program of the folder running) also clears
// temporary files of our own naming that a hard end left behind.

#include <chrono>
#include <string>

#include "lifecycle/datapack/data_pack.h"

// How long a start waits for another program of the folder that is
// unpacking or deleting at that moment.
inline constexpr std::chrono::milliseconds kClaimWait{10000};

// Claims the current folder and unpacks the pack into it (unpack_data_pack).
// On failure no claim is held and the message says why.
[[nodiscard]] DataPackResult claim_folder_and_unpack(const std::string& pack_path = kDataPackFile,
                                                     std::chrono::milliseconds wait = kClaimWait);

// Ends this program's claim. When no other program of the folder still holds
// one, the working files are deleted (delete_working_files) and its answer is
// returned; otherwise they stay for the others and the answer is true. A
// program that holds no claim (it never unpacked) deletes nothing.
[[nodiscard]] bool release_folder_claim();
