// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/device_drivers.h"

#include <gtest/gtest.h>

using kit_sdl::counts_as_display;

namespace {

// Fixed names and flags go straight into the driver predicates, so no window or audio device is
// opened and the answers do not depend on the machine. Here the flag matters to Wayland alone: x11
// passes without it and offscreen fails with it. "Dummy" is refused like "dummy", so case must not
// decide.
TEST(CountsAsDisplay, OnlyDriversThatShowSomething) {
    EXPECT_TRUE(counts_as_display("x11", false));
    EXPECT_TRUE(counts_as_display("KMSDRM", false));
    EXPECT_TRUE(counts_as_display("wayland", true));
    EXPECT_FALSE(counts_as_display("wayland", false));  // no compositor named in the environment
    EXPECT_FALSE(counts_as_display("offscreen", true));
    EXPECT_FALSE(counts_as_display("dummy", true));
    EXPECT_FALSE(counts_as_display("Dummy", true));
    EXPECT_FALSE(counts_as_display("evdev", true));
    EXPECT_FALSE(counts_as_display("", true));
}

// The AMD name contains "LLVM" as well, so that word alone must not mark a renderer as software;
// in the zink name it is "lavapipe" that tells.
TEST(IsSoftwareRasteriser, MesasProcessorRenderersButNotGraphicsCards) {
    EXPECT_TRUE(kit_sdl::is_software_rasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(kit_sdl::is_software_rasteriser("softpipe"));
    EXPECT_TRUE(kit_sdl::is_software_rasteriser("Software Rasterizer"));
    EXPECT_TRUE(kit_sdl::is_software_rasteriser("zink (lavapipe)"));
    EXPECT_FALSE(kit_sdl::is_software_rasteriser("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"));
    EXPECT_FALSE(kit_sdl::is_software_rasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(kit_sdl::is_software_rasteriser("NVIDIA GeForce GTX 1060/PCIe/SSE2"));
    EXPECT_FALSE(kit_sdl::is_software_rasteriser(""));
}

// Alsa and sndio follow the card flag, while pulseaudio and pipewire count without a card; for
// disk and dummy the flag cannot turn the answer round.
TEST(CountsAsSoundOutput, NoFileOrSilenceAndAlsaOnlyWithACard) {
    EXPECT_TRUE(kit_sdl::counts_as_sound_output("pulseaudio", false));
    EXPECT_TRUE(kit_sdl::counts_as_sound_output("pipewire", false));
    EXPECT_TRUE(kit_sdl::counts_as_sound_output("alsa", true));
    EXPECT_FALSE(kit_sdl::counts_as_sound_output("alsa", false));
    EXPECT_TRUE(kit_sdl::counts_as_sound_output("sndio", true));
    EXPECT_FALSE(kit_sdl::counts_as_sound_output("sndio", false));
    EXPECT_FALSE(kit_sdl::counts_as_sound_output("disk", true));
    EXPECT_FALSE(kit_sdl::counts_as_sound_output("dummy", true));
    EXPECT_FALSE(kit_sdl::counts_as_sound_output("", true));
}

// The list without cards is not empty text, so a check for any content would wrongly find a card.
TEST(ListsASoundCard, ReadsTheKernelsCardList) {
    EXPECT_TRUE(kit_sdl::lists_a_sound_card(
        " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n                      HDA Intel PCH at 0xf7f10000 irq 32\n"));
    EXPECT_FALSE(kit_sdl::lists_a_sound_card("--- no soundcards ---\n"));
    EXPECT_FALSE(kit_sdl::lists_a_sound_card(""));
}

}  // namespace
