// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' UTF-8 paths into std::filesystem::path and back: every
// name comes back byte for byte, joined names too, and on Linux the path
// holds the very bytes it was given (any bytes: a Linux name need not be
// UTF-8 at all).
#include "options/utf8_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Path, ANameComesBackByteForByte) {
    const std::string names[] = {
        "session.rec",
        "b\xc3\xa4r.rec",                                    // "bär.rec"
        "Spi\xc3\xa9le \xc3\x98/B\xc3\xa4r \xc3\x98st.SAV",  // "Spiéle Ø/Bär Øst.SAV"
        "\xe2\x82\xac \xf0\x9f\x8c\x8a.rec",                 // three and four bytes
        "/home/\xc3\x85sa/.local/share/ostmere",
        "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(utf8_from_path(path_from_utf8(name)), name);
        EXPECT_EQ(path_from_utf8(name).native(), name);
    }
}

TEST(Utf8Path, JoinedNamesAreTheNamesJoined) {
    const std::string folder = "/tmp/Spi\xc3\xa9le \xc3\x98";
    const std::string name = "b\xc3\xa4r.rec";
    EXPECT_EQ(utf8_from_path(path_from_utf8(folder) / path_from_utf8(name)), folder + "/" + name);
    EXPECT_EQ(utf8_from_path(path_from_utf8(folder).filename()), "Spi\xc3\xa9le \xc3\x98");
}

TEST(Utf8Path, OnLinuxBytesThatAreNoUtf8PassAsTheyAre) {
    const std::string name = "old \xe4 name\xff.sav";  // Latin-1 and a stray byte
    EXPECT_EQ(utf8_from_path(path_from_utf8(name)), name);
}

}  // namespace
