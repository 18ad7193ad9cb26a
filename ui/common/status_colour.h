#pragma once

// The font colour of a dialog's status pane for the result of the link's
// last job, shared by the connection and IP configuration dialogs.

#include "model/types.h"

enum class StatusColour {
    Theme,     // the theme's text colour
    Alert,     // red
    Unchanged, // keep the colour the pane has
};

// While the job runs (busy): link, transport and reply errors read in the
// theme's colour, model, read and setup errors in red, other results leave
// it. Once it has ended, a success reads in the theme's colour and every
// other result in red.
StatusColour statusColourFor(TSendResult result, bool busy);
