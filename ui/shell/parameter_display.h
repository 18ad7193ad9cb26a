#pragma once

// Showing a device parameter set on every page of the main window
// (Show_Paras): the LED screen or output resolution sheet, the images and
// their sources with the layout canvas, the crop, EDID and input pages,
// picture and sound, modes and the other settings, then the USB panels and
// the prompt line.
//
// With compare, only the controls whose fields differ from the set shown
// before are rewritten, so a fresh but unchanged read leaves the pages (and
// a delayed edit the operator is making) alone. The set is also settled: a
// value outside its control's limits is clamped and stored back into it, a
// list entry the page does not offer becomes the first item's. Every write
// is quiet; afterwards no page holds an unsent edit.
//
// The main window owns one and delegates Show_Paras to it; tests build it
// over pages of their own and a recording shell. Each page's part lives in
// the page class (the *_show.cpp file beside it); this class runs the parts
// in order and decides what spans pages: which images are shown, which
// image is current and whether the canvas is drawn again.

#include "ui/shell/page_configuration.h"

class TKSM_para;

class ParameterDisplay
{
public:
    ParameterDisplay(MainShell &shell, ConfiguredPages pages);

    void Show_Paras(TKSM_para &ksm_para, const TKSM_para &old_para, bool bCompare);

private:
    void showFamilies1to3(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);
    void showFamily0(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);
    void showImagesFamilies1to3(TKSM_para &para, const TKSM_para &old, bool compare,
                                bool &changed);
    void showImagesFamily0(TKSM_para &para, const TKSM_para &old, bool compare, bool &changed);
    // The canvas lacks the area of an image the set shows (a rebuild for a
    // new screen drops them all): the areas are drawn again even when the
    // comparison finds the sets alike, as after that screen was written and
    // at its read-back.
    bool areasLost(const TKSM_para &para);
    // Every image area of the model drawn again, the current one in front.
    void drawImages(const TKSM_para &para);

    MainShell &m_shell;
    ConfiguredPages m_pages;
};
