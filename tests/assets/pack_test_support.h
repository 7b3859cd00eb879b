// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the data pack tests: a scratch folder that is the current
// folder while a test runs, small file helpers, and a writer for test packs,
// hostile ones included.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace pack_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, made the current
// folder for the test and removed afterwards. The unpacking works in the
// nested "work" folder so that anything written beside it shows.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    fs::path root_;  // holds only work_ unless something escaped
    fs::path work_;  // the current folder during the test

private:
    fs::path previous_;
};

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& bytes);

// The names of everything in a folder (not recursive).
std::set<std::string> folder_names(const fs::path& folder);

// The 25 working names as a set.
std::set<std::string> working_names();

enum class EntryKind { regular, symlink, hardlink, directory, fifo, char_device };

struct TestEntry {
    std::string path;
    EntryKind kind = EntryKind::regular;
    std::string data;         // regular files
    std::string link_target;  // links
};

// A regular file entry for each working name, its content naming it.
std::vector<TestEntry> all_working_entries();

// The content all_working_entries gives a name.
std::string sample_content(const std::string& name);

// Runs a command line through the shell; its standard error is captured.
struct ToolRun {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string errors;
};
ToolRun run_tool(const std::string& command_line);

// A path quoted for the shell.
std::string quoted(const fs::path& path);

// Writes a gzip-compressed tar with the entries in the given order.
void write_test_pack(const fs::path& pack, const std::vector<TestEntry>& entries);

}  // namespace pack_test
