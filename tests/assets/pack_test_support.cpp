// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/assets/pack_test_support.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "lifecycle/datapack/data_pack.h"

namespace pack_test {

// The process id plus a random number keeps the folders of test programs running at once apart.
// The tests then run with work_ as the current folder, so a bare file name in a test means a file
// in there.
void ScratchFolder::SetUp() {
    std::random_device seed;
    root_ =
        fs::temp_directory_path() / ("ostmere-pack-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    work_ = root_ / "work";
    fs::create_directories(work_);
    // Taken before the move into work_, since TearDown goes back to it.
    previous_ = fs::current_path();
    fs::current_path(work_);
}

void ScratchFolder::TearDown() {
    // Step out first, so the process is not left standing in a deleted folder. The error_code form
    // keeps a failed removal from throwing.
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// A file that cannot be opened reads as an empty string, so a caller that must tell missing from
// empty checks for existence as well.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Looks at this one level only and lists entries of every kind, subfolders and links included, so
// comparing the whole set also catches a stray file.
std::set<std::string> folder_names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

std::set<std::string> working_names() {
    std::set<std::string> names;
    for (std::string_view name : kWorkingFiles) names.emplace(name);
    return names;
}

// The name is part of the content, so a file unpacked under another's name does not compare equal.
std::string sample_content(const std::string& name) { return "contents of " + name + "\n"; }

std::vector<TestEntry> all_working_entries() {
    std::vector<TestEntry> entries;
    for (std::string_view name : kWorkingFiles) {
        TestEntry entry;
        entry.path = std::string(name);
        entry.data = sample_content(entry.path);
        entries.push_back(entry);
    }
    return entries;
}

// Makes one shell word of the path. Within single quotes only the quote itself is special, so it
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const fs::path& path) {
    std::string text = "'";
    for (char c : path.string()) {
        if (c == '\'') {
            text += "'\\''";
        } else {
            text += c;
        }
    }
    return text + "'";
}

// The command line goes to the shell as it is, so callers quote their own paths. The added
// redirection binds to the last command of a list or pipeline. The error file is named by process
// id alone, so one process runs one tool at a time.
ToolRun run_tool(const std::string& command_line) {
    const fs::path errors = fs::temp_directory_path() / ("ostmere-tool-" + std::to_string(::getpid()) + ".err");
    const int status = std::system((command_line + " 2> " + quoted(errors)).c_str());
    ToolRun run;
    // system() gives a wait status, not an exit code; -1 here means the shell did not start or did
    // not exit normally.
    run.status = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    run.errors = read_file(errors);
    fs::remove(errors);
    return run;
}

namespace {

struct WriterDeleter {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(struct archive_entry* e) const { archive_entry_free(e); }
};

// Sets a plain mode and size 0 first; the cases then override what differs. Only a regular entry
// announces a size, matching write_test_pack, which writes data for that kind alone.
void describe_entry(struct archive_entry* entry, const TestEntry& wanted) {
    archive_entry_set_pathname(entry, wanted.path.c_str());
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, 0);
    switch (wanted.kind) {
    case EntryKind::regular:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(wanted.data.size()));
        break;
    case EntryKind::symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, wanted.link_target.c_str());
        break;
    case EntryKind::hardlink:
        // tar has no file type for a hard link: the link target set next is what makes it one.
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, wanted.link_target.c_str());
        break;
    case EntryKind::directory:
        archive_entry_set_filetype(entry, AE_IFDIR);
        archive_entry_set_perm(entry, 0755);
        break;
    case EntryKind::fifo: archive_entry_set_filetype(entry, AE_IFIFO); break;
    case EntryKind::char_device:
        archive_entry_set_filetype(entry, AE_IFCHR);
        // Only recorded in the archive; no device is created, so this needs no privileges.
        archive_entry_set_rdev(entry, makedev(1, 3));
        break;
    }
}

}  // namespace

// A failed ASSERT returns from this function only, and the calling test goes on unless it checks
// for that. The owning pointers free the archive and entry on such an early return.
void write_test_pack(const fs::path& pack, const std::vector<TestEntry>& entries) {
    std::unique_ptr<struct archive, WriterDeleter> writer(archive_write_new());
    struct archive* a = writer.get();
    // pax carries long and absolute names without complaint.
    ASSERT_EQ(archive_write_set_format_pax_restricted(a), ARCHIVE_OK);
    ASSERT_EQ(archive_write_add_filter_gzip(a), ARCHIVE_OK);
    ASSERT_EQ(archive_write_open_filename(a, pack.c_str()), ARCHIVE_OK);
    for (const TestEntry& wanted : entries) {
        std::unique_ptr<struct archive_entry, EntryDeleter> entry(archive_entry_new());
        describe_entry(entry.get(), wanted);
        ASSERT_EQ(archive_write_header(a, entry.get()), ARCHIVE_OK) << wanted.path << ": " << archive_error_string(a);
        if (wanted.kind == EntryKind::regular && !wanted.data.empty()) {
            ASSERT_EQ(archive_write_data(a, wanted.data.data(), wanted.data.size()),
                      static_cast<la_ssize_t>(wanted.data.size()));
        }
    }
    // Closed explicitly because the last compressed bytes are written here, and the deleter would
    // drop an error.
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
}

}  // namespace pack_test
