// The text-mode console, handed to the backend.
#include "kit/kit_state.h"

using kit_detail::backend;

void kit_text_colour(int foreground, int background) { backend().console_colour(foreground, background); }
void kit_text_clear() { backend().console_clear(); }
void kit_text_print_line(std::string_view line) { backend().console_print_line(line); }
bool kit_input_is_terminal() { return backend().console_is_terminal(); }
void kit_text_wait_key() { backend().console_wait_key(); }
