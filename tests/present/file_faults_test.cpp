// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures, cursor and font that cannot be used: each is named once on
// standard error with its reason, at once whatever stands in its place, and
// the game goes on without it.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "present/cursor_font.h"
#include "present/sprites.h"
#include "tests/present/present_fixture.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace {

using namespace present_test;
namespace fs = std::filesystem;

// The tests put damaged, missing or special files in a temporary folder, capture standard error
// around the loads, and compare the whole captured text with the expected lines. Comparing
// everything also catches a repeated line, a missing one or a wrong order. Pictures go through
// load_picture, which gives 1 when drawn and 0 when refused; the cursor and font loaders give a
// bool. The picture damages are a table of parameters, each changing a copy of one good PCX file,
// so that a case differs from a usable picture only in its own fault.
class FileFaultTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        // The process number keeps test programs running side by side apart, and the test's name
        // keeps the tests of one process apart.
        dir_ = fs::temp_directory_path() / ("ostmere_file_faults_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name holds a slash, as in IsNamedOnceWithItsReason/Missing, so
        // more than one level of folder may have to be made.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Gives the path as a string because the tests also build the expected message from it.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // Only builds the name and creates nothing, which the missing-file cases rely on.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A 64x32 picture of stripes, as a whole PCX file.
    static std::vector<std::uint8_t> stripes() {
        std::vector<std::uint8_t> pixels(64 * 32);
        // The width is 64 too, so each pixel's colour is its column: pixel (5, 3) has index 3 * 64
        // + 5 = 197, and 197 % 64 = 5. Neighbouring pixels always differ, so run-length coding
        // finds no runs to shorten.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 64);
        return encode_pcx(64, 32, pixels);
    }

    fs::path dir_;
    DrawContext context;
};

TEST_F(FileFaultTest, AGoodPictureIsDrawnAndNothingIsSaid) {
    const std::string file = write("SCREEN.PCX", stripes());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load_picture(context, file), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pixel(0, 5, 3), 5);
}

struct PictureCase {
    const char* label;
    // Takes the good file by value, so a case may change it freely. The lambdas in the table
    // capture nothing, which lets them convert to this plain function pointer.
    std::vector<std::uint8_t> (*bytes)(std::vector<std::uint8_t> good);  // nullptr: not written at all
    const char* reason;
};
// GoogleTest finds this by the argument's type and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.label; }

class DamagedPicture : public FileFaultTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(DamagedPicture, IsNamedOnceWithItsReason) {
    // A null function means the file is never written, and only its path is passed on.
    const std::string file =
        GetParam().bytes ? write("GRAPHICS.PCX", GetParam().bytes(stripes())) : path("GRAPHICS.PCX");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load_picture(context, file), 0);
    EXPECT_EQ(load_picture(context, file), 0);  // loaded again: not named again
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "The picture " + file + " cannot be used: " + GetParam().reason + ".\n");
    if (!GetParam().bytes) {
        EXPECT_FALSE(fs::exists(file));  // reading never creates the file
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DamagedPicture,
    ::testing::Values(PictureCase{"Missing", nullptr, "it is missing"},
                      PictureCase{"Empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; },
                                  "it is shorter than a PCX header"},
                      PictureCase{"NotAPcx",
                                  [](std::vector<std::uint8_t> good) {
                                      // A PCX file starts with the byte 10; the rest of the header
                                      // stays good, so only this mark can be the reason.
                                      good[0] = 'G';
                                      return good;
                                  },
                                  "it is not a PCX picture"},
                      PictureCase{"SixteenColours",
                                  [](std::vector<std::uint8_t> good) {
                                      // Byte 3 of the header is the number of bits per pixel, 8
                                      // for a 256-colour picture.
                                      good[3] = 4;
                                      return good;
                                  },
                                  "it is not a 256-colour run-length PCX picture"},
                      PictureCase{"ImpossibleSize",
                                  [](std::vector<std::uint8_t> good) {
                                      // Bytes 4 and 8 are the low bytes of the left and right
                                      // edges. With 9 and 0 the width would come out as 0 - 9 + 1
                                      // = -8.
                                      good[8] = 0;  // right edge left of the left edge
                                      good[4] = 9;
                                      return good;
                                  },
                                  "its header gives an impossible size"},
                      PictureCase{"CutInThePixels",
                                  [](std::vector<std::uint8_t> good) {
                                      // The 128-byte header stays whole. Without runs, the 300
                                      // bytes after it can give at most 300 of the 2048 pixels,
                                      // less than five rows of 64.
                                      good.resize(128 + 300);
                                      return good;
                                  },
                                  "its pixel data is cut short or runs past the end of the picture"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.label); });

TEST_F(FileFaultTest, WhatIsNoFileIsRefusedAtOnce) {
    // Mode 0600 lets the owner read and write the pipe, so missing permission is not what makes
    // the load fail.
    ASSERT_EQ(::mkfifo(path("SCREEN.PCX").c_str(), 0600), 0);  // a blocking open would wait for ever
    fs::create_directory(path("BUT1.PCX"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load_picture(context, path("SCREEN.PCX")), 0);
    EXPECT_EQ(load_picture(context, path("BUT1.PCX")), 0);
    // This device gives zeros without end, so reading it until the end of the file would never
    // finish.
    EXPECT_EQ(load_picture(context, "/dev/zero"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "The picture " + path("SCREEN.PCX") +
                  " cannot be used: it is a pipe, not a file.\n"
                  "The picture " +
                  path("BUT1.PCX") +
                  " cannot be used: it is a folder, not a file.\n"
                  "The picture /dev/zero cannot be used: it is a device, not a file.\n");
}

TEST_F(FileFaultTest, AnUnusableCursorOrFontIsNamedWithItsReason) {
    // The length is exactly the 386 bytes needed and x = 3 is inside the image, so only y = 24 is
    // wrong: the rows run from 0 to 23.
    std::vector<std::uint8_t> far_hot_spot(386, 7);
    far_hot_spot[0] = 3;
    far_hot_spot[1] = 24;
    const std::string hot = write("hot.qxm", far_hot_spot);
    const std::string short_cursor = write("short.qxm", std::vector<std::uint8_t>(100, 7));
    const std::string short_font = write("short.fnt", std::vector<std::uint8_t>(4000, 1));
    // The pipe has to exist before the capture and the loads begin. BOLD.FNT is deliberately never
    // made, which gives the last expected line.
    ASSERT_EQ(::mkfifo(path("FEMALE.QXM").c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(load_cursor(hot));
    EXPECT_FALSE(load_cursor(short_cursor));
    EXPECT_FALSE(load_cursor(path("FEMALE.QXM")));
    EXPECT_FALSE(load_help_font(short_font));
    EXPECT_FALSE(load_help_font(path("BOLD.FNT")));
    // The lines must come in the order of the five loads above, each with the noun of its own kind
    // of file.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "The mouse cursor " + hot +
                  " cannot be used: its hot spot (3, 24) lies outside the 16x24 image.\n"
                  "The mouse cursor " +
                  short_cursor +
                  " cannot be used: it is 100 bytes long, 386 are needed.\n"
                  "The mouse cursor " +
                  path("FEMALE.QXM") +
                  " cannot be used: it is a pipe, not a file.\n"
                  "The font " +
                  short_font +
                  " cannot be used: it is 4000 bytes long, 4096 are needed.\n"
                  "The font " +
                  path("BOLD.FNT") + " cannot be used: it is missing.\n");
}

}  // namespace
