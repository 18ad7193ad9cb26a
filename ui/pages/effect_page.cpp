#include "ui/pages/effect_page.h"

#include "ui/pages/debounced_param_control.h"
#include "ui/pages/effect_rules.h"
#include "ui/common/caption_room.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>

namespace {

constexpr int kLeft = 12;
constexpr int kWidth = SettingsPage::GroupWidth;
constexpr int kRow = 30;
// The columns of a group: labels, track bars, spin edits. The labels leave
// room for the longest caption of every language (a fitted column never
// narrows its track bars).
constexpr int kBarLeft = 130;
constexpr int kLabelWidth = kBarLeft - CaptionGap - 10;
constexpr int kEditLeft = 246;
constexpr int kEditWidth = 80;

// One row: its label, track bar (or none), spin edit and delay timer.
struct Row {
    const char *label, *caption, *trackBar, *edit, *timer;
};

// The captions of the page's column of track bars and lists, and the
// controls that column holds.
struct BarColumn {
    std::vector<QWidget *> captions, controls;
};

void addRow(QWidget *group, const Row &row, int top, std::vector<QTimer *> &timers, QObject *owner,
            BarColumn &column)
{
    // A row without a track bar lends its label the bar's room.
    QLabel *label = makeLabel(group, row.label, row.caption,
                              QRect(10, top + 3, row.trackBar ? kLabelWidth : kEditLeft - 16, 22));
    if (row.trackBar) {
        column.captions.push_back(label);
        column.controls.push_back(
            makeTrackBar(group, row.trackBar, 0, 100, QRect(kBarLeft, top + 2, kEditLeft - 6 - kBarLeft, 22)));
    }
    makeSpinEdit(group, row.edit, 0, 100, QRect(kEditLeft, top, kEditWidth, 26));
    timers.push_back(makeDelayTimer(owner, row.timer, 1000));
}

// A group's first row, a list in the column of the rows below it: from the
// track bars' left edge to the spin edits' right edge, its label wrapping
// before the column.
QComboBox *addListRow(QWidget *group, const char *labelName, const char *caption, const char *listName,
                      std::initializer_list<const char *> items, BarColumn &column)
{
    constexpr int Top = 24;
    QLabel *label = makeLabel(group, labelName, caption, QRect(10, Top - 2, kBarLeft - CaptionGap - 10, 30));
    label->setWordWrap(true);
    QComboBox *list = makeList(group, listName, items, QRect(kBarLeft, Top, kEditLeft + kEditWidth - kBarLeft, 26));
    column.captions.push_back(label);
    column.controls.push_back(list);
    return list;
}

} // namespace

EffectPage::EffectPage(MainShell &shell, QWidget *parent)
    : SettingsPage(shell, "rztbsht_Effect", "rzpnl_Effect", N_("Effect setting"),
                   "rzbtbtn_Effect_Close", parent)
{
    ScrollBox *box = makeScrollBox(this, "advscrlbx_Effect");
    QWidget *c = box->content();

    // Image quality, then colour temperature and audio, each of those two
    // with its list on the first row.
    QGroupBox *quality = makeGroupBox(c, "rzgrpbx_Effect_Screen", N_("Image quality"),
                                      QRect(kLeft, 5, kWidth, 24 + 4 * kRow + 35));
    const int colourTop = quality->geometry().bottom() + 1 + 5;
    QGroupBox *temperature = makeGroupBox(c, "rzgrpbx_Effect_ColorTemp", N_("Color temperature"),
                                          QRect(kLeft, colourTop, kWidth, 24 + 3 * kRow + 35));
    BarColumn column;
    cbb_Effect_ColorTemp_Type = addListRow(temperature, "lbl_Effect_ColorTemp_Type", N_("Color temperature type"),
                                           "cbb_Effect_ColorTemp_Type",
                                           {N_("Custom"), N_("Warm"), N_("Nature"), N_("Cool")}, column);
    const int audioTop = temperature->geometry().bottom() + 1 + 5;
    QGroupBox *sound = makeGroupBox(c, "rzgrpbx_Effect_Audio", N_("Audio effect"),
                                    QRect(kLeft, audioTop, kWidth, 24 + 3 * kRow + 35));
    cbb_Effect_Audio_Status = addListRow(sound, "lbl_Effect_Audio_Status", N_("Audio status"),
                                         "cbb_Effect_Audio_Status", {N_("Close"), N_("Open")}, column);

    struct Placed {
        QGroupBox *group;
        int row;
        Row controls;
    };
    const Placed rows[] = {
        {quality, 0, {"lbl_Effect_Bright", N_("Brightness"), "advtrckbr_Effect_Bright",
                      "RzSpinEditEx_Effect_Bright", "tmr_Effect_Bright"}},
        {quality, 1, {"lbl_Effect_Sharpness", N_("Sharpness"), "advtrckbr_Effect_Sharpness",
                      "RzSpinEditEx_Effect_Sharpness", "tmr_Effect_Sharpness"}},
        {quality, 2, {"lbl_Effect_Contrast", N_("Contrast"), "advtrckbr_Effect_Contrast",
                      "RzSpinEditEx_Effect_Contrast", "tmr_Effect_Contrast"}},
        {quality, 3, {"lbl_Effect_Saturation", N_("Saturation"), "advtrckbr_Effect_Saturation",
                      "RzSpinEditEx_Effect_Saturation", "tmr_Effect_Saturation"}},
        {quality, 4, {"lbl_Effect_Dycontrast", N_("Dynamic contrast"), nullptr,
                      "RzSpinEditEx_Effect_Dycontrast", "tmr_Effect_Dycontrast"}},
        {temperature, 1, {"lbl_Effect_ColorTemp_R", N_("Red"), "advtrckbr_Effect_ColorTemp_R",
                          "RzSpinEditEx_Effect_ColorTemp_R", "tmr_Effect_ColorTemp_R"}},
        {temperature, 2, {"lbl_Effect_ColorTemp_G", N_("Green"), "advtrckbr_Effect_ColorTemp_G",
                          "RzSpinEditEx_Effect_ColorTemp_G", "tmr_Effect_ColorTemp_G"}},
        {temperature, 3, {"lbl_Effect_ColorTemp_B", N_("Blue"), "advtrckbr_Effect_ColorTemp_B",
                          "RzSpinEditEx_Effect_ColorTemp_B", "tmr_Effect_ColorTemp_B"}},
        {sound, 1, {"lbl_Effect_Audio_Volume", N_("Volume"), "advtrckbr_Effect_Audio_Volume",
                    "RzSpinEditEx_Effect_Audio_Volume", "tmr_Effect_Audio_Volume"}},
        {sound, 2, {"lbl_Effect_Audio_Volume_L", N_("Bass"), "advtrckbr_Effect_Audio_Volume_L",
                    "RzSpinEditEx_Effect_Audio_Volume_L", "tmr_Effect_Audio_Volume_L"}},
        {sound, 3, {"lbl_Effect_Audio_Volume_H", N_("Treble"), "advtrckbr_Effect_Audio_Volume_H",
                    "RzSpinEditEx_Effect_Audio_Volume_H", "tmr_Effect_Audio_Volume_H"}},
    };
    for (const Placed &p : rows)
        addRow(p.group, p.controls, 24 + p.row * kRow, delayTimers, this, column);
    // One column for the three groups, clear of the longest caption.
    fitColumnToCaptions(column.captions, column.controls);
    setBody(box);

    // The debounced values, found by their names.
    for (std::size_t i = 0; i < EffectParams.size(); ++i) {
        const DebouncedParam &param = EffectParams[i];
        const QString suffix = QString::fromLatin1(param.name);
        auto *edit = findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_Effect_") + suffix);
        auto *bar = findChild<QSlider *>(QStringLiteral("advtrckbr_Effect_") + suffix);
        auto *timer = findChild<QTimer *>(QStringLiteral("tmr_Effect_") + suffix);
        controls[i] = new TDebouncedParamControl(shell, param, edit, bar, timer, this);
    }
    connect(cbb_Effect_ColorTemp_Type, &QComboBox::activated, this,
            &EffectPage::cbb_Effect_ColorTemp_TypeChange);
    connect(cbb_Effect_Audio_Status, &QComboBox::activated, this,
            &EffectPage::cbb_Effect_Audio_StatusChange);
}

void EffectPage::resetAtShow()
{
    setIndexQuietly(cbb_Effect_ColorTemp_Type, 0);
    setIndexQuietly(cbb_Effect_Audio_Status, 0);
}
