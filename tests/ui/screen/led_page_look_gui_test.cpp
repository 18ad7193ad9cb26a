// The LED screen page as an operator sees it on a model of each family, in
// each checked language: every shown control whole, pictures written for a
// person to look at when LEDPROC_SNAPSHOTS is set.

#include "led_page_fixture.h"

#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"
#include "ui/support/widget_access.h"

#include <QScrollArea>

using namespace ledmodels;

namespace {

TEST_F(LedPageTest, EverySheetShowsItsControlsWhole)
{
    struct State {
        Word model;
        const char *name;
        void (*change)(LedScreenPage &);
    };
    const State states[] = {
        {Family0, "family0", nullptr},
        {Family0, "family0_manual_custom",
         [](LedScreenPage &p) {
             widgets(p).rzrdbtn_M_Reso_User->click();
             widgets(p).cbb_M_Out_ResoOrd->setCurrentIndex(0);
             emit widgets(p).cbb_M_Out_ResoOrd->activated(0);
         }},
        {CrossVertical, "family1_cross", nullptr},
        {CrossVertical, "family1_unequal", [](LedScreenPage &p) { widgets(p).rzrdbtn_Splic_Unequal->click(); }},
        {SendingCard, "family1_plain", nullptr},
        {TwoOutputs, "family2_two_outputs", nullptr},
        {AllModes, "family3_vertical",
         [](LedScreenPage &p) { widgets(p).cbb_Splic_mode->setCurrentIndex(1); }},
    };
    prompts.prompts.answer(
        QStringLiteral("Non-standard signal may not be displayed on an ordinary monitor, the proposed "
                       "use of the recommended liquid crystal display! whether or not to continue?"),
        PromptAnswer::Ok);
    for (const CheckedLanguage &language : CheckedLanguages) {
        for (const State &s : states) {
            SwitchLanguage(nullptr, language.index, false);
            useModel(s.model, true);
            page->show();
            if (s.change)
                s.change(*page);
            QApplication::processEvents();
            const std::string label = std::string(language.code) + ' ' + s.name;
            expectShownControlsWhole(page.get(), QString::fromStdString(label));
            const QString code = QString::fromLatin1(language.code);
            const QString picture =
                QStringLiteral("led_page_%1_%2").arg(code, QString::fromLatin1(s.name));
            snapshot(page.get(), picture);
            // The whole sheet, also what lies below the fold.
            auto *box = widgets(page).rzpgcntrl_LED->currentWidget()->findChild<QScrollArea *>();
            ASSERT_NE(box, nullptr);
            snapshot(box->widget(), picture + QStringLiteral("_whole"));
        }
    }
}

// The output-resolution list of family 0 starts where the edits of its
// column start: the LED size edits above it and the custom timing below.
TEST_F(LedPageTest, TheOutputResolutionListStandsInTheEditsColumn)
{
    useModel(Family0, true);
    page->show();
    widgets(page).rzrdbtn_M_Reso_User->click();
    QApplication::processEvents();
    QWidget *sheet = widgets(page).cbb_M_Out_ResoOrd->window();
    const auto left = [sheet](const char *name) {
        auto *w = sheet->findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->mapTo(sheet, QPoint(0, 0)).x() : -1;
    };
    const int list = left("cbb_M_Out_ResoOrd");
    for (const char *edit : {"RzSpinEditEx_M_LED_W", "RzSpinEditEx_M_LED_H", "RzSpinEditEx_M_Out_ResoL",
                             "RzSpinEditEx_M_Out_ResoV", "RzSpinEditEx_M_Out_ResoFreq"})
        EXPECT_EQ(list, left(edit)) << edit;
    EXPECT_EQ(left("lbl_M_Out_ResoOrd"), left("lbl_M_Out_ResoL"));
}

} // namespace
