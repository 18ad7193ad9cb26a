// The main window fitted to the models of the catalogue: every model one
// after another in one window, and the pages of a family-0 and of a
// family-1 and family-3 model as an operator sees them.

#include "ui/shell/main_window.h"

#include "model/bits.h"
#include "model/catalog.h"
#include "model/session.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/page_placement.h"
#include "ui/common/spin_edit.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

std::vector<Word> catalogueModels()
{
    std::vector<Word> types;
    const std::lock_guard lock(ModelCatalogMutex());
    for (pugi::xml_node group : ModelCatalogNode.children("KSM_Class_List"))
        for (pugi::xml_node model : group.child("KSM_List").children("KSM"))
            types.push_back(Word(model.attribute("KSM_Type").as_uint()));
    return types;
}

template <class T = QWidget>
T *child(QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

class ModelPagesTest : public testing::Test
{
protected:
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }
};

// After a model is loaded (as a connection or a demo choice loads it) the
// pages follow it: layout tabs and image items, the LED sheet and its
// outputs, the source buttons. A refresh never runs a handler, never sets a
// change flag and never stages a request.
TEST_F(ModelPagesTest, EveryCatalogueModelFitsThePages)
{
    MainWindowHarness harness;
    harness.writeSettings(R"({"LanguageID": 1})");
    auto window = harness.make();
    window->show();
    QApplication::processEvents();
    harness.worker.requests.clear(); // the automatic connection of the first show
    ChangeSignalCounter handlerRuns(window.get());
    const std::vector<Word> models = catalogueModels();
    ASSERT_GE(models.size(), 5u);

    for (int pass = 0; pass < 2; ++pass) { // every model after every other kind
        for (const Word type : models) {
            LoadModelRange(window->session(), type, 0xFF, true);
            const tag_KSMRange loaded = window->session().CurrentModelRange;
            const std::string model = loaded.KSM_Name.toStdString();
            window->state().m_Current_WinNum = Word(type % 4); // any image was current
            handlerRuns.runs = 0;
            window->Refresh_ConfigData();

            const tag_KSMRange &r = window->session().CurrentModelRange;
            const int images = std::min<int>(r.Range_WinCount, 4);
            EXPECT_EQ(shownTabs(child<QTabWidget>(window.get(), "rzpgcntrl_Winlayout")),
                      images >= 2 ? images : 0)
                << model;
            for (int n = 1; n <= 4; ++n)
                EXPECT_EQ(child<QAction>(window.get(), QStringLiteral("mni_Win%1_Source").arg(n))->isVisible(),
                          n <= images)
                    << model << " image " << n;
            EXPECT_EQ(child(window.get(), "rztb_QMenu_Add")->isHidden(), images < 2) << model;

            EXPECT_GE(r.Range_LED_OutCount, 1) << model;
            EXPECT_LE(r.Range_LED_OutCount, 4) << model;
            auto *ledPages = child<QTabWidget>(window.get(), "rzpgcntrl_LED");
            EXPECT_EQ(ledPages->currentWidget()->objectName(),
                      r.KSM_Protocol == 0 ? QStringLiteral("rztbsht_LED_M") : QStringLiteral("rztbsht_LED_H"))
                << model;
            // The outputs of the splice sheet (family 0 has its own sheet).
            const bool splicing = loaded.Range_Splic_Mode > 0 && loaded.Range_LED_OutCount > 1;
            for (int k = 1; k <= 4 && r.KSM_Protocol != 0; ++k)
                EXPECT_EQ(!child(window.get(), QStringLiteral("rzgrpbx_LED_Output%1").arg(k))->isHidden(),
                          splicing && k <= r.Range_LED_OutCount)
                    << model << " OUT" << k;

            for (int k = 1; k <= 7; ++k) {
                auto *button = child<QToolButton>(window.get(), QStringLiteral("rztb_Win1_Source%1").arg(k));
                EXPECT_EQ(!button->isHidden(), BitIsSet(r.Range_Window[0].Win_Source, k - 1))
                    << model << " source " << k;
                if (k <= r.Source_ArrayCount) {
                    EXPECT_EQ(button->text(), r.Source_NameArray[size_t(k - 1)]) << model;
                }
            }
            EXPECT_TRUE(window->windowTitle().contains(r.Demo_Name)) << model;

            EXPECT_EQ(handlerRuns.runs, 0) << model;
            const ShellState &state = window->state();
            EXPECT_FALSE(state.m_LED_Changed || state.m_Reso_Changed || state.m_Win_Changed != 0
                         || state.m_Cut_Changed != 0 || state.m_EDID_Changed != 0)
                << model;
        }
    }
    EXPECT_TRUE(harness.worker.requests.empty());
    EXPECT_TRUE(harness.prompts.asked.empty());
}

// The settings and ribbon pages of a family-0 model and of family-1 and
// family-3 models, in each checked language: every shown control whole.
// The pictures are for a person to look at (LEDPROC_SNAPSHOTS).
TEST_F(ModelPagesTest, ThePagesOfEachFamilyShowTheirControlsWhole)
{
    const struct {
        Word type;
        const char *name;
    } models[] = {{21586, "family0"}, {23890, "family1"}, {26194, "family3"}};
    for (const CheckedLanguage &checked : CheckedLanguages) {
        const char *language = checked.code;
        for (const auto &m : models) {
            MainWindowHarness h;
            h.writeSettings(QStringLiteral(R"({"LanguageID": %1, "KSM_Demo": true, "KSM_Type": %2})")
                                .arg(checked.index)
                                .arg(m.type)
                                .toUtf8());
            auto window = h.make();
            window->show();
            QApplication::processEvents();
            ASSERT_TRUE(window->session().DemoMode) << m.name;
            ASSERT_EQ(window->session().SelectedModelType, m.type);
            auto *settings = child<QTabWidget>(window.get(), "rzpgcntrl_Settings");
            auto *ribbon = child<QTabWidget>(window.get(), "rzpgcntrl_Mmenu");
            for (QTabWidget *pages : {settings, ribbon}) {
                for (int i = 0; i < pages->count(); ++i) {
                    pages->setCurrentIndex(i);
                    QApplication::processEvents();
                    const QString sheet = pages->widget(i)->objectName();
                    expectShownControlsWhole(pages->widget(i), QStringLiteral("%1 %2 %3").arg(
                                                                   QLatin1String(language),
                                                                   QLatin1String(m.name), sheet));
                    snapshot(window.get(), QStringLiteral("model_pages_%1_%2_%3")
                                               .arg(QLatin1String(language), QLatin1String(m.name), sheet));
                }
            }
            EXPECT_TRUE(h.worker.requests.empty());
            window->close();
        }
    }
}

} // namespace
