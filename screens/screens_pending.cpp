// The player screens are built in their own pieces of work; until they land
// the menu buttons animate and return to the map.
#include "screens/screens.h"

void construction_screen(ScreenContext&) {}
void roster_screen(ScreenContext&) {}
