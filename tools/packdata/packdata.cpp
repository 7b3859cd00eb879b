// SPDX-License-Identifier: GPL-3.0-or-later
// packdata <out.qxd> <file>...
//
// Builds the data pack: a gzip-compressed tar holding the given files at its
// top level under their bare names, as regular files with mode 0644, owner 0
// and time 0, in sorted name order, so that the same files always give the
// same pack byte for byte.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "lifecycle/datapack/data_pack.h"

namespace {

namespace fs = std::filesystem;

// Turns the command line into one finished archive in two stages: the inputs are checked and
// sorted first, and the output is opened only once that has succeeded. Each file is then read
// whole and written as a header followed by its data, because the header has to state the size.
// Errors travel back as text in a string for the entry point to print, and the deleters release
// the libarchive objects on every way out.
struct ArchiveWriteDeleter {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(struct archive_entry* e) const { archive_entry_free(e); }
};

struct PackFile {
    std::string name;  // the name inside the pack
    fs::path source;
};

// Returns the exit status, so that main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "packdata: %s\n", message.c_str());
    return 1;
}

// Replaces what the buffer held, so one vector can serve file after file. An empty file gives an
// empty vector and still counts as read.
bool read_whole_file(const fs::path& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Checks the inputs and lists them in the order they go into the pack.
bool collect_files(int argc, char** argv, std::vector<PackFile>& files, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        const fs::path source(argv[i]);
        // The error code form does not throw, so a path that does not exist ends up in the message
        // below.
        std::error_code ec;
        if (!fs::is_regular_file(source, ec)) {
            error = source.string() + " is not a regular file";
            return false;
        }
        if (static_cast<long long>(fs::file_size(source, ec)) > kMaxWorkingFileBytes) {
            error = source.string() + " is larger than the unpacker accepts";
            return false;
        }
        // Only the last path component is kept: data/a.pcx goes in as a.pcx.
        files.push_back({source.filename().string(), source});
    }
    std::sort(files.begin(), files.end(), [](const PackFile& a, const PackFile& b) { return a.name < b.name; });
    // Finds equal names only because the sort has put them side by side. With directories dropped,
    // x/a.pcx and y/a.pcx collide here, as does one file given twice.
    const auto twin = std::adjacent_find(files.begin(), files.end(),
                                         [](const PackFile& a, const PackFile& b) { return a.name == b.name; });
    if (twin != files.end()) {
        error = "two files are named " + twin->name;
        return false;
    }
    return true;
}

bool write_pack(const std::string& out_path, const std::vector<PackFile>& files, std::string& error) {
    std::unique_ptr<struct archive, ArchiveWriteDeleter> writer(archive_write_new());
    struct archive* a = writer.get();
    // ustar keeps no times beyond the one we set; no timestamp in the gzip header.
    if (archive_write_set_format_ustar(a) != ARCHIVE_OK || archive_write_add_filter_gzip(a) != ARCHIVE_OK ||
        archive_write_set_options(a, "gzip:!timestamp,gzip:compression-level=9") != ARCHIVE_OK ||
        archive_write_open_filename(a, out_path.c_str()) != ARCHIVE_OK) {
        error = archive_error_string(a) != nullptr ? archive_error_string(a) : "cannot start the pack";
        return false;
    }
    std::vector<char> bytes;
    for (const PackFile& file : files) {
        if (!read_whole_file(file.source, bytes)) {
            error = "cannot read " + file.source.string();
            return false;
        }
        std::unique_ptr<struct archive_entry, EntryDeleter> entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), file.name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
        archive_entry_set_mtime(entry.get(), 0, 0);
        archive_entry_set_uid(entry.get(), 0);
        archive_entry_set_gid(entry.get(), 0);
        // A short write counts as a failure too. For an empty file both sides are 0 and the entry
        // is kept.
        if (archive_write_header(a, entry.get()) != ARCHIVE_OK ||
            archive_write_data(a, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size())) {
            error = "cannot add " + file.name + ": " + archive_error_string(a);
            return false;
        }
    }
    // Closing writes the end of the archive and flushes the compressor, so it can still fail.
    // Leaving it to the deleter would lose that result.
    if (archive_write_close(a) != ARCHIVE_OK) {
        error = archive_error_string(a) != nullptr ? archive_error_string(a) : "cannot finish the pack";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: packdata <out.qxd> <file>...");
    std::vector<PackFile> files;
    std::string error;
    if (!collect_files(argc, argv, files, error)) return fail(error);
    const std::string out_path = argv[1];
    if (!write_pack(out_path, files, error)) {
        // The writer was freed when write_pack returned, so the file is closed by now and no
        // half-written pack stays behind.
        std::remove(out_path.c_str());
        return fail(out_path + ": " + error);
    }
    return 0;
}
