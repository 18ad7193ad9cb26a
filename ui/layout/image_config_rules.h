#pragma once

// How the image selector, the layout page's image tabs and the source bars
// follow a model: how many images get their menu item, tab, geometry limits
// and source buttons, and whether the current image must go back to image 1.
// Plain rules, no widgets.

#include "model/types.h"

struct tag_KSMRange;

struct ImageConfig {
    // Images 1 .. images are offered (at most 4). Only images with a
    // capability entry count, so 0 for a record without entries: then no
    // image's limits or buttons are set and the pages stay as for one image.
    int images = 0;
    // The layout page shows its tab strip (two images or more).
    bool tabStrip = false;
    // The current image is not offered: image 1 becomes current.
    bool selectFirst = false;
};
ImageConfig imageConfig(const tag_KSMRange &range, Word currentImage);
