#pragma once

// The LED screen page on a model of the embedded catalogue: the device list
// holds one device of the model with its factory set, the page is fitted to
// the model and shows that set, and the edited set equals it. The test drives
// the page's controls and reads the edited set, the recording shell and the
// recording worker. Globals the page reads are put back afterwards.

#include "model/catalog.h"
#include "model/factory_defaults.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/screen/led_page.h"
#include "ui/common/spin_edit.h"
#include "ui/support/led_page_stand_ins.h"
#include "ui/support/model_globals_guard.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"
#include "ui/support/widget_access.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Catalogue models used by the page tests.
namespace ledmodels {
constexpr Word Family0 = 21586;        // output resolution sheet, 16 presets, 9 standard
constexpr Word CrossVertical = 23890;  // family 1, cross and vertical, 4 outputs, fixed modes
constexpr Word SendingCard = 23378;    // family 1, sending card, no splicing
constexpr Word TwoOutputs = 25938;     // family 2, vertical and horizontal, 2 outputs
constexpr Word AllModes = 26194;       // family 3, every splice mode, 4 outputs
} // namespace ledmodels

class LedPageTest : public testing::Test
{
protected:
    void SetUp() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    void TearDown() override
    {
        page.reset();
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    // The page on a model with its factory set shown; connected unless demo.
    // adjust may change the capability record before the page is fitted.
    template <class Adjust>
    void useModel(Word type, bool demo, Adjust &&adjust)
    {
        shell.sessionState.SelectedModelType = type;
        LoadModelRange(shell.sessionState, type, 255, true);
        ApplyFactoryDefaults(shell.sessionState, true);
        shell.sessionState.DemoMode = demo;
        adjust(shell.sessionState.CurrentModelRange);
        page = std::make_unique<LedScreenPage>(shell);
        page->resize(SettingsPage::PaneWidth, 760);
        configureLedPageForTest(*page, shell.sessionState.CurrentModelRange);
        show(device().KSM_Para);
    }
    void useModel(Word type, bool demo = false)
    {
        useModel(type, demo, [](tag_KSMRange &) {});
    }

    // A set shown as the shell shows the device's state: all of it, then
    // copied into the edited set.
    void show(TKSM_para &state)
    {
        const TKSM_para blank;
        showLedSetForTest(*page, shell.sessionState.CurrentModelRange, state, blank, false);
        device().KSM_FilePara.Assign(state);
        shell.calls.clear();
        shell.shellState.clearChangeFlags();
    }

    TKSM_Data &device() { return shell.sessionState.DeviceList->GetKSM_Datas(0); }
    TKSM_para &edited() { return device().KSM_FilePara; }

    template <class T = SpinEdit>
    T *control(const char *name)
    {
        T *c = page->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // The operator replaces the edit's text by typing (nothing: clears it).
    void typeInto(SpinEdit *edit, const QString &text)
    {
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    void pressEnter(SpinEdit *edit) { QTest::keyClick(edit, Qt::Key_Return); }
    void leave(SpinEdit *edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    // The operator picks an item of a list.
    void choose(QComboBox *list, const QString &text)
    {
        const int item = list->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        list->setCurrentIndex(item);
        emit list->activated(item);
    }

    // The edits show what the edited set holds (the outputs the model shows:
    // none without splice modes), in their texts too.
    void expectEditsShowTheSet()
    {
        const LedLayout set = ledLayoutOf(edited());
        const tag_KSMRange &r = shell.sessionState.CurrentModelRange;
        const int shown = hasSpliceModes(r) ? outEdit(outputCount(r) + 1, FieldX) : 2;
        for (int e = 0; e < shown; ++e) {
            const SpinEdit *edit = widgets(page).ledEdits[std::size_t(e)];
            EXPECT_EQ(edit->Value(), ledEditValue(set, e)) << "edit " << e;
            EXPECT_EQ(edit->cleanText().toStdString(), std::to_string(ledEditValue(set, e))) << "edit " << e;
        }
    }

    ModelGlobalsGuard globals;
    RecordingShell shell;
    ScopedPrompts prompts;
    std::unique_ptr<LedScreenPage> page;
};
