#pragma once

// The picture and sound page (rztbsht_Effect) of the settings pane: image
// quality, colour temperature and audio, each row a label, a track bar and a
// spin edit, with one delay timer per control.
//
// Each continuous value is a TDebouncedParamControl; the colour-temperature
// type and the audio status lists write at once. The rows a protocol family
// shows, the ranges, the show step and the enable routines are page rules
// the main window runs when it configures, shows and enables the pages.

#include "model/types.h"
#include "ui/common/settings_page.h"

#include <array>
#include <vector>

class QComboBox;
class QTimer;
class TDebouncedParamControl;
class TKSM_para;
struct tag_KSMRange;

class EffectPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit EffectPage(MainShell &shell, QWidget *parent = nullptr);

    void resetAtShow() override;

    // tmr_Effect_Bright .. tmr_Effect_Audio_Volume_H, in the order of the rows.
    std::vector<QTimer *> delayTimers;

    // Fitting the page to a model (effect_page_config.cpp); nothing here
    // runs a handler or sends anything.
    // The rows of a family: 0 without sharpness and with bass and treble,
    // 1 to 3 the reverse; any other family changes nothing.
    void configureRows(Word family);
    // Every family: the rows from saturation down and the groups' places.
    void configureRowPositions();
    // Every family: the ranges of every track bar and spin edit.
    void configureRanges(const tag_KSMRange &range);
    // The colour temperature list's items, which the user modes name.
    QStringList colourTempItems() const;

    // --- The debounced values and the two lists (effect_page_writes.cpp) ---
    // The interval of the eleven delay timers (Init_ChangeDataTime).
    void setDelayInterval(int ms);
    void cbb_Effect_ColorTemp_TypeChange(int item);
    void cbb_Effect_Audio_StatusChange(int item);
    // Enable routines of the main window's enable rules.
    void Init_EffectEnable(bool flag);
    void Init_ColorTempEnable(bool flag);
    void Init_AudioEnable(bool flag);

    // --- Showing a set (effect_page_show.cpp) ---
    // The show step: each value clamped into its edit (stored back into
    // shown), the changed ones (all when forced) shown with their pending
    // edits dropped; the two lists always.
    void showParas(TKSM_para &shown, const TKSM_para &previous, bool forced);

    // After a language switch (effect_page_language.cpp): the colour
    // temperature and audio lists back on the edited set's values. Quiet.
    void Refresh_LanguageText(const TKSM_para &edited);

private:
    friend struct EffectPageTestAccess;

    QComboBox *cbb_Effect_ColorTemp_Type = nullptr;
    QComboBox *cbb_Effect_Audio_Status = nullptr;
    // In the order of EffectParams (effect_rules.h).
    std::array<TDebouncedParamControl *, 11> controls{};

    TDebouncedParamControl *control(const char *name) const;
};
