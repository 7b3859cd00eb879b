// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game folder of its own for a test (not the programs' GamePlace, which says
// where a program plays): a fresh temporary folder holding a copy
// of the built data pack, made the current folder for the test's length.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>

#include "lifecycle/datapack/data_pack.h"

class ScratchGameFolder {
public:
    explicit ScratchGameFolder(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() / ("ostmere-" + tag + "-" + std::to_string(::getpid()))) {}

    // False when no pack was built (the caller skips).
    bool enter() {
        if (!std::filesystem::exists(OSTMERE_PACK)) return false;
        old_dir_ = std::filesystem::current_path();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy_file(OSTMERE_PACK, dir_ / kDataPackFile);
        std::filesystem::current_path(dir_);
        return true;
    }

    ~ScratchGameFolder() {
        if (old_dir_.empty()) return;
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }

    const std::filesystem::path& path() const { return dir_; }

    std::set<std::string> names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path old_dir_;
};
