// The function pages as an operator sees them in the main window at its
// default size: catalogue models of the three numberings in demo mode, in
// Chinese and English, each page fitted to the model and showing its set.
// Every shown control lies inside its parent with its caption whole; with
// LEDPROC_SNAPSHOTS set, a picture of every page.

#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/upgrade_page.h"
#include "ui/shell/current_device.h"
#include "ui/shell/main_window.h"
#include "ui/support/layout_check.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The page configuration the main window runs for a model, with the lists
// its source-list routine fills.
void fitPagesToModel(TFKSM_Main &window)
{
    // Every analogue panel the model may have, so that the longest page is
    // seen (the source-list routine sets these from the model's sources).
    CurrentModelRange.Enable_VGASource = true;
    CurrentModelRange.Enable_CVSource = true;
    const tag_KSMRange &r = CurrentModelRange;
    TKSM_Data *device = CurrentDevice();
    ASSERT_NE(device, nullptr);
    TKSM_para &shown = device->KSM_Para;
    const TKSM_para blank;

    auto *effect = window.findChild<EffectPage *>();
    effect->layoutRows(r.KSM_Protocol);
    effect->setRanges(r);
    effect->showParas(shown, blank, true);

    auto *input = window.findChild<InputSourcePage *>();
    input->cbb_EDID_Source->clear();
    int firstEdid = -1;
    for (std::size_t p = 0; p < r.Source_NameArray.size() && p < 16; ++p) {
        if ((r.Range_EDID_Source >> p) & 1u) {
            input->cbb_EDID_Source->addItem(_(r.Source_NameArray[p]));
            if (firstEdid < 0)
                firstEdid = int(p);
        }
    }
    input->cbb_EDID_Source->setCurrentIndex(0);
    input->Init_EDIDRange(firstEdid);
    for (auto [list, numbers] : {std::pair{input->cbb_M_DVI_ResoOrd, &r.Reso_In_DVI_Array},
                                 std::pair{input->cbb_M_HDMI_ResoOrd, &r.Reso_In_HDMI_Array}}) {
        list->clear();
        for (const Word n : *numbers)
            if (n >= 1 && n <= ResolutionNames.size())
                list->addItem(_(resolutionName(n)));
    }
    input->showPanels(r);
    input->setVgaLimits(r);
    input->setTimingLimits(r);
    input->showVga(shown, blank, true);
    input->showTimings(shown);
    input->Show_EDIDParas();
    input->Init_LEDMEnable(shown);

    auto *crop = window.findChild<CropPage *>();
    crop->cbb_Cut_Window_Source->clear();
    if (r.KSM_Protocol == 3 && !r.Range_WinCropEnable) {
        for (std::size_t p = 0; p < r.Source_NameArray.size() && p < 16; ++p)
            if ((r.Range_Cut_Source >> p) & 1u)
                crop->cbb_Cut_Window_Source->addItem(_(r.Source_NameArray[p]));
        crop->cbb_Cut_Window_Source->setCurrentIndex(0);
    }
    crop->showPanels(r);
    window.Show_CutSource(shown, blank, false, 0);
    crop->Init_CutEnable(true, 0xFFFF);

    auto *other = window.findChild<OtherPage *>();
    other->cbb_Other_Language->clear();
    other->cbb_Other_Language->addItems(lcdLanguageItems(0, r.Range_LCD_LanType));
    other->showGroups(r);
    other->showParas(shown);
    other->cbb_Other_LOGOType->setCurrentIndex(1);
    emit other->cbb_Other_LOGOType->activated(1); // the picture panel shows

    window.findChild<UpgradePage *>()->applyEnables(true);
}

TEST(FunctionPages, EveryPageOfEveryNumberingShowsItsControlsWhole)
{
    const struct {
        Word type;
        const char *family;
    } models[] = {{21586, "f0"}, {23890, "f1"}, {26194, "f3"}};
    for (const char *language : {"zh", "en"}) {
        for (const auto &model : models) {
            MainWindowHarness h;
            h.writeSettings(QByteArray(R"({"KSM_Demo": true, "KSM_Type": )") + QByteArray::number(model.type)
                            + (QByteArray(language) == "en" ? R"(, "LanguageID": 1})" : "}"));
            auto window = h.make();
            window->show();
            QApplication::processEvents();
            ASSERT_TRUE(DemoMode);
            fitPagesToModel(*window);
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
                expectShownWhole(page, where);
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
