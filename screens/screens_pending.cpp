// The player screens are built in their own pieces of work; until they land
// the menu buttons animate and return to the map.
#include "screens/screens.h"

void status_screen(ScreenContext&) {}
void advice_screen(ScreenContext&) {}
void inspect_map_tile(ScreenContext&, std::int16_t, std::int16_t) {}
