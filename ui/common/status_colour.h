#pragma once

// The font colour of a dialog's status pane for the result of the link's
// last job, shared by the connection and IP configuration dialogs.

#include "model/types.h"

enum class StatusColour {
    Theme,     // the theme's text colour
    Alert,     // red
    Unchanged, // keep the colour the pane has
};

// Link, transport and reply errors read in the theme's colour; model, read and
// setup errors in red while the job still runs (busy); other results leave it.
StatusColour statusColourFor(TSendResult result, bool busy);
