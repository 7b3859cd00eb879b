#pragma once
// The graphics and input kit: the one narrow layer between the programs and
// the machine. Three 640x480 pages of palette indices, block and sprite
// copies, lines and boxes, region scrolls, text, PCX display, the mouse
// pointer, the keyboard, the retrace wait, the clock and the speaker.
//
// The kit draws only into its pages in memory. What is on page 0 (and the
// pointer over it) reaches the screen through the backend chosen with
// kit_use_backend (kit/backend.h): the SDL window in the shipped programs,
// the headless backend in tests.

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

// Drawing modes: 1 replaces pixels (the only one the programs use); 0 draws nothing.
inline constexpr int kModeSet = 1;
inline constexpr int kModeNone = 0;

// ---- hardware detection and modes -------------------------------------
int kit_detect_cpu();        // processor class: 86, 286, 386, 486, 586...
int kit_detect_svga();       // 0 = no usable display
int kit_video_memory();      // KB; 0 until kit_detect_svga found a display
int kit_mode_640();          // 0 = the window could not be opened
int kit_mode_320();
int kit_mode_800();
void kit_text_mode();        // leave graphics: the window closes, mouse handling ends
int kit_detect_mouse();      // 0 = no mouse
int kit_detect_joystick();   // 0 or less = none
void kit_mouse_start();

// ---- pages ---------------------------------------------------------------
void kit_set_active_page(int page);
int kit_active_page();
void kit_set_visible_page(int x, int y, int page);
int kit_visible_page();
// Read access to a page (640*480 bytes by rows), for presenting and tests.
const std::uint8_t* kit_page_pixels(int page);

// ---- blocks, sprites, lines, boxes, scrolls ---------------------------------
// Corners inclusive. A rectangle off the screen, inverted, or too large for the
// buffer stores an empty block and copies nothing.
void kit_block_get(int x1, int y1, int x2, int y2, KitBuffer buffer);
void kit_block_put(int mode, int x, int y, KitConstBuffer buffer);
void kit_sprite_put(int mode, int transparent, int x, int y, KitConstBuffer buffer);
void kit_draw_line(int mode, int colour, int x1, int y1, int x2, int y2);
void kit_draw_rect(int mode, int colour, int x1, int y1, int x2, int y2);
void kit_fill_box(int mode, int colour, int x1, int y1, int x2, int y2);
void kit_scroll_up(int x1, int y1, int x2, int y2, int n, int colour);
void kit_scroll_down(int x1, int y1, int x2, int y2, int n, int colour);

// Block helpers for callers and tests.
int kit_block_width(KitConstBuffer buffer);   // 0 for an empty block
int kit_block_height(KitConstBuffer buffer);
std::size_t kit_block_bytes_needed(int width, int height);  // 4 + w*h

// ---- text ------------------------------------------------------------
// One cell per character in the current font (built-in 8x14 until kit_set_font).
// Mode 1 draws the cells with the background painted; mode 0 only renders.
// Either way the rendered block is kept for kit_last_text_bitmap. A rendered
// text is cut at 1280 pixels. An empty text renders nothing and keeps the
// previous bitmap.
void kit_draw_text(int mode, int fg, int bg, std::string_view text, int x, int y);
void kit_last_text_bitmap(KitBuffer buffer);
// 4098 bytes: glyph width 8, glyph height 16, then 256 glyphs of 16 row bytes,
// bit 7 leftmost. Anything else is refused (false) and the font stays.
bool kit_set_font(std::span<const std::uint8_t> definition);
int kit_font_height();

// ---- mouse -----------------------------------------------------------
struct KitMouse {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t buttons = 0;  // bit 0 left, bit 1 right
};
void kit_mouse_show();
void kit_mouse_hide();
bool kit_mouse_visible();
void kit_mouse_range(int x1, int y1, int x2, int y2);
// A press that began and ended since the previous read is reported as held
// for this one read, so a quick click is never lost.
KitMouse kit_mouse_status();
// 386 bytes: hot spot x (0..15), hot spot y (0..23), 16x24 pixels by rows,
// 255 transparent. Anything else is refused (false) and the cursor stays.
bool kit_mouse_cursor(std::span<const std::uint8_t> definition);
void kit_mouse_default_cursor();
inline constexpr std::size_t kCursorDefinitionBytes = 386;

// ---- pictures ----------------------------------------------------------
// 256-colour PCX (ZSoft version 5, RLE), top left at (x, y) of the active page,
// clipped, its palette ignored. Returns 1 when the whole picture decoded, 0
// otherwise (a missing or damaged file draws nothing or what decoded cleanly).
int kit_pcx_put(int mode, int x, int y, const std::string& file);

// ---- keyboard ------------------------------------------------------------
// Without waiting: "" when no key waits, one character, or two characters for
// an extended key: code 0 then "H" up, "P" down, "K" left, "M" right.
// Enter is 13, Escape 27.
std::string kit_read_key();
void kit_flush_keys();
inline constexpr std::string_view kKeyUp{"\0H", 2};
inline constexpr std::string_view kKeyDown{"\0P", 2};
inline constexpr std::string_view kKeyLeft{"\0K", 2};
inline constexpr std::string_view kKeyRight{"\0M", 2};
inline constexpr std::string_view kKeyEnter{"\r", 1};
inline constexpr std::string_view kKeyEscape{"\x1b", 1};

// ---- time ----------------------------------------------------------------
// Presents page 0 with the pointer, then waits n sixtieths of a second.
void kit_wait_retrace(int n);
// Seconds since midnight, single precision.
float kit_clock();
// Waits the given seconds without presenting (the viewer's tenth-of-a-second waits).
void kit_delay(double seconds);

// ---- speaker ---------------------------------------------------------------
// Music strings in the PC speaker's language as far as the programs use it:
// "O<n>" sets the octave, "A".."G" (with "#"/"+" or "-") play a quarter note at
// tempo 120 unless "L<n>"/"T<n>" say otherwise; the octave persists between calls.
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

// ---- orderly end ------------------------------------------------------------
// Called when the player closes the window, from whatever loop is polling.
// The handler is expected not to return (it ends the program).
using KitQuitHandler = void (*)();
void kit_set_quit_handler(KitQuitHandler handler);

// ---- screenshots ---------------------------------------------------------------
// Page 0 with the pointer (when shown) as a PNG in the VGA palette.
bool kit_save_png(const std::string& path);
// Any page without the pointer.
bool kit_save_page_png(int page, const std::string& path);
