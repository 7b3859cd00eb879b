// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files around a session: the header a recording starts with, whether a
// recording fits this program and pack, and the scratch folder a replay runs in.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kit/backends/replay_format.h"
#include "lifecycle/datapack/data_pack.h"

// The checksum of the data pack at `path`, or nothing when it cannot be read.
std::optional<std::string> pack_checksum(const std::string& path);

// The header for a session of `program` started in the current folder: its
// data pack's checksum and the saved game lying there, if any.
ReplayHeader session_header(std::string_view program);

// Why the recording cannot be replayed with the data pack `pack` ("" when it
// can): another program, another version, another data pack or none.
std::string refusal(const ReplayHeader& header, std::string_view program, const std::string& pack = kDataPackFile);
// The same for a program that has its data pack's working files and the
// pack's checksum, not the pack itself (the browser's pages).
std::string refusal_by_checksum(const ReplayHeader& header, std::string_view program, const std::string& checksum);

// A fresh folder of its own under the temporary folder, removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool made() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
