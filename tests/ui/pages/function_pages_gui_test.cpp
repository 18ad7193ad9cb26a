// The function pages as an operator sees them in the main window at its
// default size: catalogue models of the three numberings in demo mode, in
// Chinese and English, each page fitted to the model and showing its set
// (the boot logo with its picture panel).
// Every shown control lies inside its parent with its caption whole; with
// LEDPROC_SNAPSHOTS set, a picture of every page.

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/upgrade_page.h"
#include "ui/common/current_device.h"
#include "ui/shell/main_window.h"
#include "ui/support/page_checks.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/operator_input.h"
#include "ui/support/snapshot.h"
#include "ui/support/widget_access.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The model's configuration has run at the window's first show (demo mode);
// then each page shows the device's set as the parameter display will have
// it do, and the boot logo shows its picture panel.
void showTheDevicesSet(TFKSM_Main &window)
{
    TKSM_Data *device = CurrentDevice(window.session());
    ASSERT_NE(device, nullptr);
    TKSM_para &shown = device->KSM_Para;
    const TKSM_para blank;

    window.findChild<EffectPage *>()->showParas(shown, blank, true);
    auto *input = window.findChild<InputSourcePage *>();
    input->showVga(shown, blank, true);
    input->showTimings(shown, blank, false);
    input->Show_EDIDParas();
    input->Init_LEDMEnable(true, shown);
    window.Show_CutSource(shown, blank, false, 0);
    window.Init_CutEnable(true, 0xFFFF);
    auto *other = window.findChild<OtherPage *>();
    widgets(other).cbb_Other_Language->clear();
    widgets(other).cbb_Other_Language->addItems(
        lcdLanguageItems(0, window.session().CurrentModelRange.Range_LCD_LanType));
    other->showParas(shown);
    if (window.session().CurrentModelRange.KSM_Protocol >= 1 && window.session().CurrentModelRange.KSM_Protocol <= 3) {
        other->showMonitorOutput(shown, blank, false);
        other->showSendCardAndPixel(device->KSM_FilePara);
    }
    choose(widgets(other).cbb_Other_LOGOType, 1); // the picture panel shows
    window.findChild<UpgradePage *>()->applyEnables(true);
}

TEST(FunctionPages, EveryPageOfEveryNumberingShowsItsControlsWhole)
{
    const struct {
        Word type;
        const char *family;
    } models[] = {{21586, "f0"}, {23890, "f1"}, {26194, "f3"}};
    for (const CheckedLanguage &checked : CheckedLanguages) {
        const char *language = checked.code;
        for (const auto &model : models) {
            MainWindowHarness h;
            h.writeSettings(QByteArray(R"({"KSM_Demo": true, "KSM_Type": )") + QByteArray::number(model.type)
                            + R"(, "LanguageID": )" + QByteArray::number(checked.index) + "}");
            auto window = h.make();
            window->show();
            QApplication::processEvents();
            ASSERT_TRUE(window->session().DemoMode);
            showTheDevicesSet(*window);
            auto *settings = window->findChild<QTabWidget *>(QStringLiteral("rzpgcntrl_Settings"));
            for (const char *sheet : {"rztbsht_Effect", "rztbsht_Cut", "rztbsht_EDID", "rztbsht_Other",
                                      "rztbsht_Upgrade"}) {
                QWidget *page = window->findChild<QWidget *>(QString::fromLatin1(sheet));
                ASSERT_NE(page, nullptr) << sheet;
                settings->setCurrentWidget(page);
                QApplication::processEvents();
                const QString where = QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(language),
                                                                     QString::fromLatin1(model.family),
                                                                     QString::fromLatin1(sheet));
                expectShownControlsWhole(page, where);
                snapshot(window.get(), QStringLiteral("function_pages_") + where);
                // A page longer than the pane: its end as well.
                for (QScrollArea *box : page->findChildren<QScrollArea *>()) {
                    QScrollBar *bar = box->verticalScrollBar();
                    if (!box->objectName().startsWith(QLatin1String("advscrlbx")) || bar->maximum() == 0)
                        continue;
                    bar->setValue(bar->maximum());
                    QApplication::processEvents();
                    snapshot(window.get(), QStringLiteral("function_pages_%1_end").arg(where));
                    bar->setValue(0);
                }
            }
            window->close();
        }
    }
}

} // namespace
