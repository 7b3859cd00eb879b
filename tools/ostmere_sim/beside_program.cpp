// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/beside_program.h"

#include <filesystem>
#include <system_error>

std::string beside_program(const std::string& name) {
    // The program's real file: a link to it (the installed command) leads here too.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) return name;
    return (program.parent_path() / name).string();
}
