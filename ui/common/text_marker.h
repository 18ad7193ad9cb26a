#pragma once

// Marks a designed text: a caption, list item or hint written into a control
// when the window is built. N_() (defined with the translation call) changes
// nothing at run time; it lets the catalogue extractor find the text, and the
// text helper (designed_text.h) translates it with _() when it is shown and
// again on every language switch. Texts composed at run time go through _()
// itself.

#include "model/translation.h"
