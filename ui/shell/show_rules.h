#pragma once

// Rules of showing a parameter set on the pages of the main window: which
// image controls a show rewrites, which image becomes current and whether
// the image areas of the canvas are drawn again. Plain rules, no widgets.
//
// Parameter sets are outside input (a device reply, a file): a set may hold
// fewer windows than the model has images, so every rule asks for a window
// only when the set has it, and a window one set lacks counts as different.

#include "model/ksm_para.h"
#include "model/types.h"

#include <optional>

class AreaList;
struct tag_KSMRange;

// The show rule of a field of image n: the control is rewritten when not
// comparing, or when the field differs between the sets; a window that
// either set lacks differs.
bool windowFieldShown(const TKSM_para &para, const TKSM_para &old, bool compare, int n,
                      Word TKSM_para_WindowFields::*field);

// How many images the families 1 to 3 show from a set: image 1 when the set
// has a window, then image k + 1 while the model and the set both have more
// than k (at most four).
int imagesShown(const tag_KSMRange &range, const TKSM_para &para);

// Families 1 to 3, after the images were shown: when the current image lies
// past image 1 and the set has it switched off, the image to make current:
// the set's Select_Window when both the model and the set have that image,
// else image 1. None: the current image stays.
std::optional<Word> imageToSelect(Word current, const TKSM_para &para, const tag_KSMRange &range);

// Family 0: the image the device selects, from image 2 and the graphic
// overlay: 1 while image 2 is on and the overlay off, else 0 (also for a
// model or a set with one image).
Word family0SelectWindow(const TKSM_para &para, const tag_KSMRange &range);

// The redraw decision: whether every image area of the canvas is drawn
// again. Always when not comparing or when a step before rewrote a screen,
// output or image control (layoutChanged); else when a field the canvas
// shows differs. Families 1 to 3: Select_Window, Out_Switch on a one-image
// model, and per image the input timing, the custom name and the crop
// switch (image 1's unless each image has its own). Family 0: Out_Switch,
// Cut_Switch, and per image the input timing.
bool imagesRedrawn(bool layoutChanged, bool compare, const TKSM_para &para, const TKSM_para &old,
                   const tag_KSMRange &range);
bool family0ImagesRedrawn(bool layoutChanged, bool compare, const TKSM_para &para,
                          const TKSM_para &old, const tag_KSMRange &range);

// The canvas lacks the area of an image the set draws (image 1, an open
// image of positive size; not image 2 under a family-0 overlay). A canvas
// rebuilt for a new screen, splicing or outputs has no areas, while the sets
// compared at the next showing may well agree: that showing draws them all
// the same.
bool imageAreaMissing(const TKSM_para &para, const tag_KSMRange &range, const AreaList &areas);
