// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of a start and an end of the folder claim, each reported as it is
// reached. In the programs the report does nothing; a test program defines
// folder_claim_step itself (the default is a weak symbol) to hold one program
// at a step while another starts or ends, so every interleaving that matters
// can be forced on the real code.

enum class ClaimStep : unsigned char {
    kWaiting = 'w',  // a start found another start or end under way (reported once per start)
    kAlone = 'a',    // a start holds the folder alone, before clearing temporaries and unpacking
    kJoined = 'j',   // a start holds a shared claim beside running programs, before unpacking
    kClaimed = 'c',  // a start has unpacked and holds its shared claim
    kLast = 'l',     // an end holds the folder alone, before deleting the working files
    kDeleted = 'd',  // an end has deleted them and still holds the folder alone
    kNotLast = 'n',  // an end found other programs running and will delete nothing
};

void folder_claim_step(ClaimStep step);
