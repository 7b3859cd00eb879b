// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics and input kit: the one narrow layer between the programs and
// the machine. Three 640x480 pages of palette indices, block and sprite
// copies, lines and boxes, region scrolls, text, PCX display, the mouse
// pointer, the keyboard, the retrace wait, the clock and the speaker.
//
// The kit draws only into its pages in memory. What is on page 0 (and the
// pointer over it) reaches the screen through the backend chosen with
// kit_use_backend (kit/backend.h): the SDL window in the desktop programs,
// the page's canvas in the browser, the headless backend in tests, and a
// recording or a replay around any of them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kPageCount = 3;

// Image buffers are caller-owned arrays of 16-bit words in the block format:
// word 0 = width - 1, word 1 = height - 1, then one byte per pixel by rows
// (low byte of a word first). A block of w x h pixels needs 4 + w*h bytes.
// An empty block has width 0 and height 0 (both header words 0xFFFF).
using KitBuffer = std::span<std::uint16_t>;
using KitConstBuffer = std::span<const std::uint16_t>;

// Drawing modes: 1 replaces pixels (the only one the programs use); 0 (or any
// other value) draws nothing. Colours are palette indices; only the low byte
// of a colour argument counts.
inline constexpr int kModeSet = 1;
inline constexpr int kModeNone = 0;

// ---- hardware detection and modes -------------------------------------
int kit_detect_cpu();       // processor class: 86, 286, 386, 486, 586...
int kit_detect_svga();      // 0 = no usable display
int kit_video_memory();     // KB; 0 until kit_detect_svga found a display
int kit_mode_640();         // 0 = the window could not be opened
int kit_mode_320();         // the same 640x480 picture as kit_mode_640, and its result
int kit_mode_800();         // likewise
void kit_text_mode();       // leave graphics: the window closes, mouse handling ends
int kit_detect_mouse();     // 0 = no mouse
int kit_detect_joystick();  // 0 or less = none
// Mouse handling is on from kit_use_backend until kit_text_mode; this turns it
// on again. While it is off the pointer is not drawn and no buttons are reported.
void kit_mouse_start();

// ---- pages ---------------------------------------------------------------
void kit_set_active_page(int page);
int kit_active_page();
// The page shown, from display start (x, y) as on the adapter: a start below
// or right of (0, 0) shows the following video memory (the next page's rows),
// black past the end of the last page. A page outside 0..2 is ignored.
void kit_set_visible_page(int x, int y, int page);
int kit_visible_page();
// Read access to a page (640*480 bytes by rows), for presenting and tests.
const std::uint8_t* kit_page_pixels(int page);

// ---- blocks, sprites, lines, boxes, scrolls ---------------------------------
// All of them work on the active page.
// kit_block_get: corners inclusive. Only a rectangle wholly on the screen is
// copied: an inverted one (x2 < x1 or y2 < y1) or one not wholly on the
// screen (x1 or y1 below 0, x2 past 639, y2 past 479) stores an empty block
// and copies nothing. A block too large for
// the buffer (4 + w*h bytes > 2 * buffer.size()) stores an empty block and
// copies nothing. A buffer of fewer than 2 words is left alone.
void kit_block_get(int x1, int y1, int x2, int y2, KitBuffer buffer);
// Puts are clipped to the screen. An empty block, or one whose header claims
// more pixels than the buffer holds, draws nothing.
void kit_block_put(int mode, int x, int y, KitConstBuffer buffer);
// As kit_block_put, leaving the pixels of the transparent colour (0..255) as
// they were; with a value outside 0..255 every pixel is drawn.
void kit_sprite_put(int mode, int transparent, int x, int y, KitConstBuffer buffer);
// Bresenham's line, both ends drawn, clipped to the screen.
void kit_draw_line(int mode, int colour, int x1, int y1, int x2, int y2);
// Outline and filled box, inclusive, corners in any order, clipped.
void kit_draw_rect(int mode, int colour, int x1, int y1, int x2, int y2);
void kit_fill_box(int mode, int colour, int x1, int y1, int x2, int y2);
// The region (inclusive, corners in any order, clipped to the screen) moves n
// pixels up or down; the n rows it uncovers are filled with the colour. n at
// least the region's height fills it all; n of 0 or less does nothing.
void kit_scroll_up(int x1, int y1, int x2, int y2, int n, int colour);
void kit_scroll_down(int x1, int y1, int x2, int y2, int n, int colour);

// Block helpers for callers and tests.
int kit_block_width(KitConstBuffer buffer);  // 0 for an empty block
int kit_block_height(KitConstBuffer buffer);
std::size_t kit_block_bytes_needed(int width, int height);  // 4 + w*h

// ---- text ------------------------------------------------------------
// One cell per character in the current font (built-in 8x14 until kit_set_font).
// Mode 1 draws the cells with the background painted; mode 0 only renders.
// Either way the rendered block (8 * length x font height) is kept for
// kit_last_text_bitmap. A rendered text is cut at 1280 pixels (160
// characters). An empty text renders nothing and keeps the previous bitmap.
// Character codes are bytes: 32..126 ASCII, 128..255 code page 437.
void kit_draw_text(int mode, int fg, int bg, std::string_view text, int x, int y);
// The kept bitmap as a block; an empty block when nothing was rendered yet or
// the buffer is too small for it.
void kit_last_text_bitmap(KitBuffer buffer);
// 4098 bytes: glyph width 8, glyph height 16, then 256 glyphs of 16 row bytes,
// bit 7 leftmost. Anything else is refused (false) and the font stays.
bool kit_set_font(std::span<const std::uint8_t> definition);
int kit_font_height();  // 14 for the built-in font, 16 after kit_set_font

// ---- mouse -----------------------------------------------------------
struct KitMouse {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t buttons = 0;  // bit 0 left, bit 1 right
};
// The pointer is drawn only into the frames the kit presents, never into the
// pages. It follows the mouse by itself, as a hardware pointer does: while
// any wait is in progress (kit_wait_retrace, kit_delay, the pacing of the
// reads below) a move of a shown pointer presents the shown page with the
// pointer at its new place, at most 60 frames a second; a still mouse
// presents nothing.
void kit_mouse_show();
void kit_mouse_hide();
bool kit_mouse_visible();
// Corners in any order, clipped to the screen; the pointer moves inside at once.
void kit_mouse_range(int x1, int y1, int x2, int y2);
// A press that began and ended since the previous read is reported as held
// for this one read, so a quick click is never lost.
// Pacing: a status read that follows another one with no frame in between
// (kit_wait_retrace makes one) first waits for the next sixtieth of a second
// if the last frame is more recent, and then presents the frame if anything
// shown changed: a write to a shown page, a page flip, the pointer moved,
// shown, hidden or given a new image. So a loop that only polls shows a
// changing picture at 60 frames a second, presents nothing while nothing
// changes and never spins, and a loop that waits for the retrace each pass
// is not slowed. A loop at rest (nothing new shown and no input for a
// quarter of a second) waits up to a tenth of a second a pass instead, ended
// at once by input. kit_read_key is paced the same way, on its own.
KitMouse kit_mouse_status();
// The wheel: notches turned since the previous read, positive away from the
// player (up), negative toward her; 0 while mouse handling is off. Paced like
// kit_mouse_status, on its own.
int kit_mouse_wheel();
// 386 bytes: hot spot x (0..15), hot spot y (0..23), 16x24 pixels by rows,
// 255 transparent. Anything else is refused (false) and the cursor stays.
// The image is drawn with its hot spot pixel at the pointer position.
bool kit_mouse_cursor(std::span<const std::uint8_t> definition);
// A white arrow with a black outline, hot spot at its tip (0, 0).
void kit_mouse_default_cursor();
inline constexpr std::size_t kCursorDefinitionBytes = 386;

// ---- pictures ----------------------------------------------------------
// 256-colour PCX (ZSoft version 5, RLE), top left at (x, y) of the active page,
// clipped, its palette ignored. The whole picture is decoded before any of it
// is drawn: returns 1 and draws it when it decoded cleanly, returns 0 and
// leaves the page as it was when the file is missing or damaged
// (kit/pcx_reader.h tells what counts as damaged). Mode 0 decodes without drawing.
// The file is read through the bounded reader: a FIFO, a device or a file
// above kMaxPcxFileBytes is no picture.
inline constexpr std::size_t kMaxPcxFileBytes = 4 * 1024 * 1024;  // a 640x480 picture is well under 1 MB
int kit_pcx_put(int mode, int x, int y, const std::string& file);

// ---- keyboard ------------------------------------------------------------
// Without waiting: "" when no key waits, one character, or two characters for
// an extended key: code 0 then "H" up, "P" down, "K" left, "M" right,
// "I" Page Up, "Q" Page Down, "G" Home, "O" End. Enter is 13, Escape 27. Up to 64 keys wait; more are lost. Paced like
// kit_mouse_status.
std::string kit_read_key();
// Empties the waiting keys, those the backend still holds included.
void kit_flush_keys();
inline constexpr std::string_view kKeyUp{"\0H", 2};
inline constexpr std::string_view kKeyDown{"\0P", 2};
inline constexpr std::string_view kKeyLeft{"\0K", 2};
inline constexpr std::string_view kKeyRight{"\0M", 2};
inline constexpr std::string_view kKeyPageUp{"\0I", 2};
inline constexpr std::string_view kKeyPageDown{"\0Q", 2};
inline constexpr std::string_view kKeyHome{"\0G", 2};
inline constexpr std::string_view kKeyEnd{"\0O", 2};
inline constexpr std::string_view kKeyEnter{"\r", 1};
inline constexpr std::string_view kKeyEscape{"\x1b", 1};

// ---- time ----------------------------------------------------------------
// Presents page 0 with the pointer when something shown changed since the
// last frame, then waits n sixtieths of a second (a moving pointer is
// presented meanwhile).
void kit_wait_retrace(int n);
// Fast forward: from now on kit_wait_retrace waits n sixtieths of a second
// divided by `times` (1: the normal pace), and the backend shows that it is
// on (the window's title, a line on the page). Nothing else changes pace.
void kit_set_fast_forward(int times);
int kit_fast_forward();
// Seconds since midnight, single precision: the time of day, which the
// machine's owner or the network may set back or forward.
float kit_clock();
// Seconds of real time since the backend began, on a clock that only moves
// forward whatever the time of day does: for measuring durations.
double kit_monotonic_clock();
// Waits the given seconds (the viewer's tenth-of-a-second waits), presenting
// only for a moving pointer. Input arriving meanwhile is taken in (keys wait,
// clicks are latched).
void kit_delay(double seconds);

// ---- speaker ---------------------------------------------------------------
// Music strings in the PC speaker's language as far as the programs use it:
// "O<n>" sets the octave, "A".."G" (with "#"/"+" or "-") play a quarter note at
// tempo 120 unless "L<n>"/"T<n>" say otherwise; the octave persists between calls.
// "O1A" is 110 Hz for half a second. The whole language: kit/music_parser.h.
void kit_play_music(std::string_view music);
void kit_bell();

// ---- text mode console --------------------------------------------------------
void kit_text_colour(int foreground, int background);
void kit_text_clear();
void kit_text_print_line(std::string_view line);
// True when the program's standard input is a terminal someone could press a key on.
bool kit_input_is_terminal();
// Waits for a key in text mode (reads the terminal).
void kit_text_wait_key();
// Why kit_detect_svga found no display, as the window system gave the
// reason; "" when it found one or was not asked yet.
std::string kit_display_failure();
// The line on standard error as well as on the console, for a program
// whose standard output nobody may see.
void kit_text_print_error_line(std::string_view line);
// The lines in a message box on the desktop (graphics closed), returning
// when the player has closed it; false when no box could be shown (no display).
bool kit_message_box(std::string_view title, std::span<const std::string> lines);

// ---- orderly end ------------------------------------------------------------
// Called when the player closes the window, from whatever loop is polling
// (mouse and key reads, retrace waits, kit_delay, kit_flush_keys), and when
// the window or the display goes away under the program (the window
// destroyed from outside, the connection to the display lost: then from
// wherever the backend noticed). The handler is expected not to return (it
// ends the program); without one, closing the window is ignored.
using KitQuitHandler = void (*)();
void kit_set_quit_handler(KitQuitHandler handler);

// ---- lasting files ---------------------------------------------------------------
// Where the program's folder does not last (a browser page): tell the kit
// once a file that must outlive the run is written, and before it is read,
// so a lasting copy is kept and brought back. Nothing happens elsewhere.
void kit_saved_file_written(std::string_view name);
void kit_saved_file_wanted(std::string_view name);

// ---- recording ------------------------------------------------------------------
// How the program stands, as names and values ("year 1 week 3 population 20"):
// given to the backend, which a recording keeps and a replay checks.
void kit_mark(std::string_view note);

// ---- screenshots ---------------------------------------------------------------
// What the screen shows (page 0 with the pointer when shown: kit_compose_frame,
// kit/frame.h) as a PNG in the VGA palette.
bool kit_save_png(const std::string& path);
// The same, written through the file writer; empty, or why it was not written.
std::string kit_write_png(const std::string& path);
// Any page without the pointer.
bool kit_save_page_png(int page, const std::string& path);
