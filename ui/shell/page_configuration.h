#pragma once

// Fitting every page of the main window to the model whose capability record
// was just loaded (CurrentModelRange): which controls exist for the model,
// which items its lists offer, the limits of every edit and track bar, and
// the sources and custom names on the buttons. It only shows, hides, fills
// and limits: values come with the parameter display, enabled states with
// the enable rules. It never sends, never runs a control's handler and never
// sets a change flag.
//
// The main window owns one and delegates Refresh_ConfigData,
// Init_SourceList and Show_CustomNames to it; tests build it over pages of
// their own and a recording shell. Each page's own steps live in the page
// class (the *_config.cpp file beside it); this class runs them in order
// and does the parts that span pages.

#include "model/types.h"

#include <QStringList>

class ClientArea;
class CropPage;
class EffectPage;
class InputSourcePage;
class LayoutPage;
class LedScreenPage;
class MainShell;
class ModePage;
class QComboBox;
class OtherPage;
class Ribbon;
class TKSM_para;

struct ConfiguredPages {
    LedScreenPage &led;
    LayoutPage &layout;
    CropPage &crop;
    EffectPage &effect;
    ModePage &mode;
    InputSourcePage &input;
    OtherPage &other;
    Ribbon &ribbon;
    ClientArea &client;
};

class PageConfiguration
{
public:
    PageConfiguration(MainShell &shell, ConfiguredPages pages);

    // Every page fitted to CurrentModelRange. Writes Range_LED_OutCount,
    // Enable_VGASource and Enable_CVSource of the record, the shell's LED
    // limits, crop state and canvas minima.
    void Refresh_ConfigData();
    // The model's sources on the source buttons of the four images (with
    // pictures: also their pictures and tags, and the model's VGA and CV
    // flags), the hot-spare, EDID-source and crop-source lists.
    void Init_SourceList(bool withImages);
    // The set's custom names into the hints of the user-mode and source
    // buttons; with redraw the image areas are drawn again.
    void Show_CustomNames(const TKSM_para &para, bool redraw);
    // Whether the pages have been fitted to a model since the window was
    // made; until then they hold their designed lists and the start's
    // choices.
    bool configured() const { return m_configured; }

private:
    void configureFamily(int images);
    void configureEveryFamily();
    // A source list refilled, its former item chosen again when the list
    // still has it (else the first); the source of the item into sourceId,
    // and its position for the EDID limits when asked.
    void refillSourceList(int item, Word mask, Word &sourceId, bool initEdidRange);

    MainShell &m_shell;
    ConfiguredPages m_pages;
    bool m_configured = false;
};
