#pragma once

// Marks a designed text: a caption, list item or hint written into a control
// when the window is built. N_() changes nothing at run time; it lets the
// catalogue extractor find the text (xgettext --keyword=N_), and the text
// helper (designed_text.h) translates it with _() when it is shown and again
// on every language switch. Texts composed at run time go through _() itself.

constexpr const char *N_(const char *text)
{
    return text;
}
