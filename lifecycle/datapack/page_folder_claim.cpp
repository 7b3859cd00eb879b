// SPDX-License-Identifier: GPL-3.0-or-later
// The folder claim in the browser. Each page runs one program on a file
// system of its own, so no other program ever shares its folder: the claim
// is the unpack itself, and its end deletes what the unpack put there.
#include "lifecycle/datapack/folder_claim.h"

namespace {

// Whether this program unpacked: one that never did deletes nothing.
bool unpacked = false;

}  // namespace

DataPackResult claim_folder_and_unpack(const std::string& pack_path, std::chrono::milliseconds /*wait*/) {
    DataPackResult result = unpack_data_pack(pack_path);
    unpacked = result.ok;
    return result;
}

bool release_folder_claim() {
    if (!unpacked) return true;
    unpacked = false;
    return delete_working_files();
}
