// SPDX-License-Identifier: GPL-3.0-or-later
// Reading outside files: a regular file is read whole up to its limit, and
// anything else (missing, a folder, a pipe, a device, one byte too many) is
// refused at once with its reason, never by blocking or reading forever.
#include "files/file_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ReadingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "ostmere-reading-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file_of(std::size_t size) {
        const fs::path path = folder_ / ("bytes-" + std::to_string(size));
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path.string();
    }

    fs::path folder_;
};

TEST_F(ReadingFolder, AFileIsReadWholeUpToItsLimitAndRefusedOneByteBeyond) {
    struct Case {
        std::size_t size;
        std::size_t limit;
        bool read;
    };
    // Around the limit at several sizes, past the first read's guess and
    // through the buffer's doubling.
    constexpr Case kCases[] = {{0, 0, true},        {0, 10, true},         {1, 0, false},
                               {10, 10, true},      {11, 10, false},       {4096, 4096, true},
                               {4097, 4096, false}, {70000, 100000, true}, {100001, 100000, false}};
    for (const Case& c : kCases) {
        const FileRead got = read_regular_file(file_of(c.size), c.limit);
        SCOPED_TRACE("size " + std::to_string(c.size) + ", limit " + std::to_string(c.limit));
        EXPECT_EQ(got.ok(), c.read);
        EXPECT_FALSE(got.missing);
        if (c.read) {
            EXPECT_EQ(got.bytes, std::string(c.size, 'x'));
        } else {
            EXPECT_EQ(got.error, "it is larger than " + std::to_string(c.limit) + " bytes");
            EXPECT_TRUE(got.bytes.empty());
        }
    }
}

TEST_F(ReadingFolder, WhatIsNotARegularFileIsRefusedWithItsKind) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder_ / "folder");
    fs::create_symlink(folder_ / "folder", folder_ / "link-to-folder");
    struct Case {
        std::string path;
        std::string error;
        bool missing;
    };
    const Case cases[] = {
        {(folder_ / "nothing").string(), "it is missing", true},
        {(folder_ / "folder").string(), "it is a folder, not a file", false},
        {(folder_ / "link-to-folder").string(), "it is a folder, not a file", false},
        // A pipe with no writer would block an ordinary open for ever.
        {pipe.string(), "it is a pipe, not a file", false},
        // A device that never ends would be read for ever.
        {"/dev/zero", "it is a device, not a file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileRead got = read_regular_file(c.path, 1 << 20);
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.missing, c.missing);
        EXPECT_TRUE(got.bytes.empty());
    }
}

TEST_F(ReadingFolder, ALinkToARegularFileIsReadThroughIt) {
    const std::string target = file_of(5);
    fs::create_symlink(target, folder_ / "link");
    const FileRead got = read_regular_file((folder_ / "link").string(), 5);
    EXPECT_TRUE(got.ok()) << got.error;
    EXPECT_EQ(got.bytes, "xxxxx");
}

}  // namespace
