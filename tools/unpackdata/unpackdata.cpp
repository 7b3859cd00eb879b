// SPDX-License-Identifier: GPL-3.0-or-later
// unpackdata <pack> <folder>
//
// Takes the 25 working files out of the data pack into a folder with the
// programs' own unpacker, so that what the browser pages bring along is
// exactly what the desktop programs unpack at their start.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "lifecycle/datapack/data_pack.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: unpackdata <pack> <folder>\n");
        return 2;
    }
    std::error_code error;
    const std::filesystem::path pack = std::filesystem::absolute(argv[1], error);
    std::filesystem::create_directories(argv[2], error);
    if (error || ::chdir(argv[2]) != 0) {
        std::fprintf(stderr, "unpackdata: cannot use the folder %s\n", argv[2]);
        return 1;
    }
    const DataPackResult result = unpack_data_pack(pack.string());
    if (!result.ok) {
        std::fprintf(stderr, "unpackdata: %s\n", result.message.c_str());
        return 1;
    }
    return 0;
}
