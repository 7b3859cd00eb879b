// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the pixel-art grids: legends, sprites, mirrors, flips, variants,
// and the errors a person editing a grid makes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/artgen/sprite_library.h"
#include "tools/artgen/text_source.h"

namespace {

// Writes grid text to temporary files, loads them into a SpriteLibrary and compares either the
// resulting pixels or the error message. File names join the process number and a counter, so
// parallel test programs and repeated writes in one test do not collide. Each path is remembered
// when written, and TearDown removes the files even if an assertion ended the test early.
class SpriteFile : public ::testing::Test {
protected:
    std::string write(const std::string& text) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("artgen_sprites_" + std::to_string(::getpid()) + "_" + std::to_string(count_++) + ".txt"))
                .string();
        std::ofstream(path) << text;
        paths_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const std::string& p : paths_) std::filesystem::remove(p);
    }
    std::vector<std::string> paths_;
    int count_ = 0;
};

// One source for all the derived pictures: the three last lines refer to the arrow by name, so
// they follow its definition. The '#' in the legend and rows shows that comment handling must not
// swallow pixels.
const char* kArrow =
    "# an arrow\n"
    "legend\n"
    ". 15 transparent\n"
    "# 0  outline: a hash is a pixel here, not a comment\n"
    "a 40 red\n"
    "end\n"
    "sprite arrow 3x2\n"
    ".#a\n"
    "aa#\n"
    "mirror arrow_left arrow\n"
    "flip arrow_down arrow\n"
    "variant arrow_blue arrow a=55\n";

}  // namespace

TEST_F(SpriteFile, ReadsGridsMirrorsFlipsAndVariants) {
    SpriteLibrary lib;
    lib.load_file(write(kArrow));
    const Canvas arrow = lib.canvas("arrow");
    ASSERT_EQ(arrow.width, 3);
    ASSERT_EQ(arrow.height, 2);
    // Pixels run row by row: ".#a" gives 15, 0, 40 and "aa#" gives 40, 40, 0.
    EXPECT_EQ(arrow.pixels, (std::vector<std::uint8_t>{15, 0, 40, 40, 40, 0}));
    // A mirror reverses each row, so 15, 0, 40 becomes 40, 0, 15.
    EXPECT_EQ(lib.canvas("arrow_left").pixels, (std::vector<std::uint8_t>{40, 0, 15, 0, 40, 40}));
    // A flip swaps the rows and leaves the order within them alone.
    EXPECT_EQ(lib.canvas("arrow_down").pixels, (std::vector<std::uint8_t>{40, 40, 0, 15, 0, 40}));
    // The variant recolours 'a' from 40 to 55; the other characters keep their colours.
    EXPECT_EQ(lib.canvas("arrow_blue").pixels, (std::vector<std::uint8_t>{15, 0, 55, 55, 55, 0}));
    EXPECT_EQ(lib.grid("arrow").cell(1, 0), '#') << "the characters are kept for the builders";
}

TEST_F(SpriteFile, NamesTheLineOfEveryMistake) {
    struct Mistake {
        const char* what;
        const char* text;
        const char* message;
    };
    const Mistake mistakes[] = {
        {"short row", "legend\n. 15\nend\nsprite s 3x1\n..\n", ":5:"},
        {"missing row", "legend\n. 15\nend\nsprite s 2x2\n..\n", "too few rows"},
        {"unknown character", "legend\n. 15\nend\nsprite s 2x1\n.x\n", "not in the legend"},
        {"colour out of range", "legend\n. 256\nend\n", "out of range"},
        {"bad size", "sprite s 2by2\n", "WxH"},
        {"twice", "legend\n. 15\nend\nsprite s 1x1\n.\nsprite s 1x1\n.\n", "defined twice"},
        {"unknown source", "mirror a b\n", "unknown sprite"},
        {"unknown keyword", "picture s\n", "unknown keyword"},
    };
    for (const Mistake& m : mistakes) {
        SCOPED_TRACE(m.what);
        // A fresh library for each case keeps the sprite named s in one text from counting as a
        // duplicate in the next.
        SpriteLibrary lib;
        try {
            lib.load_file(write(m.text));
            // Reached when load_file did not throw. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(m.message), std::string::npos) << e.what();
        }
    }
}
