// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of SDL's drivers count as a display the player can see or a sound
// output she can hear, and which OpenGL renderers count as acceleration. SDL
// falls back to video drivers that draw nowhere (offscreen, dummy), which would
// make a machine without a display look like one with; those are used only
// when SDL_VIDEODRIVER names them (as the tests do).

#include <string_view>

namespace kit_sdl {

// wayland_session: the environment names a Wayland compositor (WAYLAND_DISPLAY);
// without one the Wayland driver is not tried, which keeps its connection
// error off the terminal.
bool counts_as_display(std::string_view driver, bool wayland_session);

// An OpenGL renderer name (GL_RENDERER) that is the processor drawing, such as
// Mesa's llvmpipe on a machine without a graphics card. Scaling the picture
// ourselves into the window costs a fraction of what such a renderer takes.
bool is_software_rasteriser(std::string_view gl_renderer);

// ALSA (and sndio, which falls back on it) fills the terminal with errors
// when there is no sound card, so they are tried only when the kernel lists
// one (alsa_card_listed: /proc/asound/cards names a card). SDL's file and
// silent outputs are never picked.
bool counts_as_sound_output(std::string_view driver, bool alsa_card_listed);

// The text of /proc/asound/cards names at least one card.
bool lists_a_sound_card(std::string_view proc_asound_cards);

}  // namespace kit_sdl
