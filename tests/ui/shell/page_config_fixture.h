/*
 * Builds every page of the main window around one RecordingShell and joins them in a
 * PageConfiguration, so that each test can set a model, run a refresh and read the widgets and the
 * shell's recorded calls. SetUp counts each change signal of every combo box, spin edit, slider,
 * tab widget and checkable button in `handlerRuns`; tests expect it to stay zero after a refresh.
 * `useModel` overwrites the session's current model range in place. The `child`, `shown` and
 * `action` lookups search the pages in `roots()` order and return the first match.
 */
#pragma once

// The pages of the main window over a recording shell, fitted to models by
// one PageConfiguration; a counter of every change signal their controls
// send (a refresh must send none); and a model built in the test.

#include "model/model_state_guard.h"

#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/screen/led_page.h"
#include "ui/shell/client_area.h"
#include "ui/shell/page_configuration.h"
#include "ui/common/quiet_write.h"
#include "ui/shell/ribbon.h"
#include "ui/common/spin_edit.h"
#include "ui/support/recording_shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>

class PageConfigTest : public ModelStateTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, then the session gets a fresh device list before any page is
        // read.
        ModelStateTest::SetUp();
        session().DeviceList = std::make_unique<Tksm>();
        // Connections are made once, after the pages are built, so only controls that exist at
        // SetUp are counted.
        for (QWidget *root : roots()) {
            for (QComboBox *list : root->findChildren<QComboBox *>())
                QObject::connect(list, &QComboBox::currentIndexChanged, [this] { ++handlerRuns; });
            for (SpinEdit *edit : root->findChildren<SpinEdit *>())
                QObject::connect(edit, &SpinEdit::changed, [this] { ++handlerRuns; });
            for (QSlider *bar : root->findChildren<QSlider *>())
                QObject::connect(bar, &QSlider::valueChanged, [this] { ++handlerRuns; });
            for (QTabWidget *pages : root->findChildren<QTabWidget *>())
                QObject::connect(pages, &QTabWidget::currentChanged, [this] { ++handlerRuns; });
            for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
                QObject::connect(button, &QAbstractButton::toggled, [this] { ++handlerRuns; });
        }
    }

    std::vector<QWidget *> roots()
    {
        // Search order for `child` and `action`: the first page holding a name wins.
        return {&led, &layout, &crop, &effect, &mode, &input, &other, &ribbon, &client};
    }

    // A model of the family with `images` images: sources 0..6 named DP1,
    // DP2, HDMI1, HDMI2, DVI1, DVI2, VGA (kinds 0, 0, 1, 1, 2, 2, 3), every
    // image taking every source, limits of a 3840 x 2160 screen.
    tag_KSMRange &useModel(Word family, Word images)
    {
        tag_KSMRange &r = session().CurrentModelRange;
        // Resets every field to its default so values left by an earlier `useModel` call in a
        // looped test never carry over.
        r = tag_KSMRange{};
        r.KSM_Name = QStringLiteral("Test model");
        r.KSM_Protocol = family;
        r.Source_Array = {0, 1, 2, 3, 4, 5, 6};
        r.Source_ImageArray = {0, 0, 1, 1, 2, 2, 3};
        r.Source_NameArray = {"DP1", "DP2", "HDMI1", "HDMI2", "DVI1", "DVI2", "VGA"};
        r.Source_ArrayCount = 7;
        r.Range_WinCount = images;
        tag_KSMRangeWindow w;
        w.Win_W_Max = 3840;
        w.Win_W_Min = 64;
        w.Win_H_Max = 2160;
        w.Win_H_Min = 48;
        w.Win_X_Max = 3776;
        w.Win_Y_Max = 2112;
        // 0x7F sets bits 0 to 6, so every image accepts all seven sources.
        w.Win_Source = 0x7F;
        w.Win_Hotspare_Source = 0x7F;
        // One window entry per image, all with the same limits; X and Y maxima are the screen size
        // minus the minimum image size (3840 - 64 = 3776, 2160 - 48 = 2112).
        r.Range_Window.assign(images, w);
        r.Range_LED_W_Max = 3840;
        r.Range_LED_W_Min = 800;
        r.Range_LED_H_Max = 2160;
        r.Range_LED_H_Min = 600;
        r.Range_LED_Freq = 60;
        r.Range_LED_Freq_Max = 75;
        r.Range_LED_Freq_Min = 50;
        r.Range_LED_OutCount = 1;
        r.Range_Cut_W_Max = 1920;
        r.Range_Cut_W_Min = 64;
        r.Range_Cut_H_Max = 1080;
        r.Range_Cut_H_Min = 48;
        r.Range_Bright_Max = 100;
        r.Range_TestPattern = 6;
        r.Range_CustNameEnable = true;
        return r;
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        for (QWidget *root : roots()) {
            if (T *found = root->findChild<T *>(QString::fromLatin1(name)))
                return found;
        }
        return nullptr;
    }
    // A hidden check, not a visible one, so it works on pages that were never shown.
    bool shown(const char *name) { return !child(name)->isHidden(); }
    QAction *action(const char *name)
    {
        for (QWidget *root : roots()) {
            if (QAction *found = root->findChild<QAction *>(QString::fromLatin1(name)))
                return found;
        }
        return nullptr;
    }
    // Bottom edge in parent coordinates; stacking checks compare the next widget's y to this.
    static int bottom(const QWidget *w) { return w->y() + w->height(); }

    // Declared before the pages because members are built in declaration order and each page takes
    // the shell by reference.
    RecordingShell shell;
    // The pages and dialogs read the recording shell's session.
    TSession &session() override { return shell.sessionState; }
    LedScreenPage led{shell};
    LayoutPage layout{shell};
    CropPage crop{shell};
    EffectPage effect{shell};
    ModePage mode{shell};
    InputSourcePage input{shell};
    OtherPage other{shell};
    Ribbon ribbon;
    ClientArea client;
    // Built last, after the shell and all nine widgets it receives.
    PageConfiguration config{shell, {led, layout, crop, effect, mode, input, other, ribbon, client}};
    int handlerRuns = 0;
};
