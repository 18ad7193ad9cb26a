// The interface language of the main window: the language of a first start
// and of the system, the language button and its menu, a switch that puts
// the designed texts into another language and back, and the repair of the
// pages' lists after a switch (nothing sent, no handler run).

#include "ui/shell/main_window.h"

#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/msgfmt_helper.h"
#include "model/translation.h"
#include "ui/common/current_device.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/page_checks.h"
#include "ui/support/snapshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A small catalogue: a designed caption, a composed text, an item of a list
// the configuration fills and the canvas's menu.
const char *const RussianPo = R"(msgid ""
msgstr ""
"Language: ru\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

msgid "Signal source"
msgstr "Источник сигнала"

msgid "Scale: "
msgstr "Масштаб: "

msgid "New image"
msgstr "Новое изображение"

msgid "Playing"
msgstr "Воспроизведение"
)";

class MainWindowLanguageTest : public testing::Test
{
protected:
    void TearDown() override
    {
        setCatalogueFolder(QStringLiteral(":/i18n"));
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    std::unique_ptr<TFKSM_Main> shown(const QByteArray &settings)
    {
        if (!settings.isEmpty())
            h.writeSettings(settings);
        auto window = h.make();
        window->show();
        QApplication::processEvents();
        h.worker.requests.clear(); // the automatic connection of the first show
        return window;
    }

    template <class T = QWidget>
    static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }
    static QAction *item(QWidget *w, const char *name) { return child<QAction>(w, name); }
    static QToolButton *languageButton(QWidget *w) { return child<QToolButton>(w, "rztb_Language"); }
    // The items the language menu shows ticked when it drops down.
    static QStringList ticked(TFKSM_Main *w)
    {
        w->rztb_LanguageDropDown();
        QStringList names;
        for (QAction *a : child<QMenu>(w, "advpmn_Language")->actions())
            if (a->isChecked())
                names << a->objectName();
        return names;
    }
    int storedLanguage() const
    {
        QFile file(h.settingsPath());
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("LanguageID")).toInt(-1);
    }

    MainWindowHarness h;
};

TEST_F(MainWindowLanguageTest, AFirstStartIsInSimplifiedChinese)
{
    auto window = shown({});
    EXPECT_EQ(window->session().SystemSettings.nLanguageID, 2);
    EXPECT_EQ(currentLanguage(), QStringLiteral("zh_cn"));
    EXPECT_EQ(languageButton(window.get())->text(), QString::fromUtf8("简体中文"));
    EXPECT_EQ(languageButton(window.get())->property("ImageIndex").toInt(), 1);
    EXPECT_EQ(ticked(window.get()), QStringList{QStringLiteral("mni_SigleChinese")});
}

// "LanguageID" 0 asks for the system's language, which is then stored.
TEST_F(MainWindowLanguageTest, TheSystemsLanguageIsDetectedAndKept)
{
    const struct {
        const char *locale;
        int index;
        const char *button; // null: the designed "Language"
        int image;
    } cases[] = {
        {"de_DE", 10, nullptr, -1},
        {"en_GB", 1, "English", 0},
        {"zh_TW", 3, "繁體中文", 1},
        {"zh_HK", 1, "English", 0},
        {"ru_RU", 7, "русский язык", 5},
    };
    for (const auto &c : cases) {
        MainWindowHarness harness;
        harness.desktop.locale = QLocale(QString::fromLatin1(c.locale));
        harness.writeSettings(R"({"LanguageID": 0})");
        auto window = harness.make();
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->session().SystemSettings.nLanguageID, c.index) << c.locale;
        QToolButton *button = languageButton(window.get());
        EXPECT_EQ(button->text(), c.button ? QString::fromUtf8(c.button) : QStringLiteral("Language"))
            << c.locale;
        EXPECT_EQ(button->property("ImageIndex").toInt(), c.button ? c.image : 0) << c.locale;
        if (!c.button) {
            EXPECT_TRUE(ticked(window.get()).isEmpty()) << c.locale;
        }
        ASSERT_TRUE(window->close());
        QFile file(harness.settingsPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("LanguageID")).toInt(),
                  c.index)
            << c.locale;
    }
}

TEST_F(MainWindowLanguageTest, AutomaticTakesTheSystemsLanguageAndTicksItsItem)
{
    h.desktop.locale = QLocale(QStringLiteral("zh_CN"));
    auto window = shown(R"({"LanguageID": 1})");
    EXPECT_EQ(languageButton(window.get())->text(), QStringLiteral("English"));

    item(window.get(), "mni_Automatic")->trigger();
    EXPECT_EQ(window->session().SystemSettings.nLanguageID, 2);
    EXPECT_EQ(languageButton(window.get())->text(), QString::fromUtf8("简体中文"));
    EXPECT_EQ(ticked(window.get()), QStringList{QStringLiteral("mni_SigleChinese")});
    window->close();
    EXPECT_EQ(storedLanguage(), 2);
}

// A language without an item of its own ticks nothing: the tick stays where
// the last drop-down put it, and choosing "Automatic" ticks nothing itself.
TEST_F(MainWindowLanguageTest, TheTickStaysOnTheLastLanguageWithAnItem)
{
    h.desktop.locale = QLocale(QStringLiteral("de_DE"));
    auto window = shown(R"({"LanguageID": 2})");
    item(window.get(), "mni_English")->trigger();
    EXPECT_EQ(ticked(window.get()), QStringList{QStringLiteral("mni_English")});
    item(window.get(), "mni_Automatic")->trigger();
    EXPECT_EQ(window->session().SystemSettings.nLanguageID, 10);
    EXPECT_EQ(languageButton(window.get())->text(), QStringLiteral("English"));
    EXPECT_EQ(ticked(window.get()), QStringList{QStringLiteral("mni_English")});

    item(window.get(), "mni_ComplexChinese")->trigger();
    EXPECT_EQ(window->session().SystemSettings.nLanguageID, 3);
    EXPECT_EQ(languageButton(window.get())->property("ImageIndex").toInt(), 1);
    EXPECT_EQ(ticked(window.get()), QStringList{QStringLiteral("mni_ComplexChinese")});
}

// With a catalogue that holds them, the designed captions, the composed
// scale text and the canvas's menu change language and come back.
TEST_F(MainWindowLanguageTest, ASwitchPutsTheWindowIntoTheLanguageAndBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_FALSE(compileCatalogue(dir.path(), QStringLiteral("ru"), RussianPo).isEmpty());
    setCatalogueFolder(dir.path());
    auto window = shown(R"({"LanguageID": 1})");
    auto *source = child<QToolButton>(window.get(), "rztb_Source");
    auto *scale = child<QLabel>(window.get(), "lbl_SizeMove");
    ASSERT_NE(window->canvas(), nullptr);
    QMenu *popup = window->canvas()->fpopumenu();
    ASSERT_NE(popup, nullptr);
    ChangeSignalCounter handlerRuns(window.get());
    EXPECT_EQ(source->text(), QStringLiteral("Signal source"));

    item(window.get(), "mni_Russian")->trigger();
    EXPECT_EQ(source->text(), QString::fromUtf8("Источник сигнала"));
    EXPECT_TRUE(scale->text().startsWith(QString::fromUtf8("Масштаб: "))) << scale->text().toStdString();
    EXPECT_EQ(popup->actions().value(0)->text(), QString::fromUtf8("Новое изображение"));
    EXPECT_EQ(languageButton(window.get())->text(), QString::fromUtf8("русский язык"));
    EXPECT_EQ(languageButton(window.get())->property("ImageIndex").toInt(), 5);
    QApplication::processEvents();
    snapshot(window.get(), QStringLiteral("main_window_language_russian"));

    item(window.get(), "mni_English")->trigger();
    EXPECT_EQ(source->text(), QStringLiteral("Signal source"));
    EXPECT_TRUE(scale->text().startsWith(QStringLiteral("Scale: ")));
    EXPECT_EQ(popup->actions().value(0)->text(), QStringLiteral("New image"));
    EXPECT_EQ(handlerRuns.runs, 0);
    EXPECT_TRUE(h.worker.requests.empty());
}

// --- The repair of the pages' lists --------------------------------------

// The first catalogue model of a family with at least `images` images.
Word catalogueModel(bool family0, int images)
{
    const std::lock_guard lock(ModelCatalogMutex());
    for (pugi::xml_node group : ModelCatalogNode.children("KSM_Class_List")) {
        for (pugi::xml_node model : group.child("KSM_List").children("KSM")) {
            const Word type = Word(model.attribute("KSM_Type").as_uint());
            TSession probe; // the window's record stays as it is
            LoadModelRange(probe, type, 0xFF, true);
            const bool fits = (probe.CurrentModelRange.KSM_Protocol == 0) == family0
                              && probe.CurrentModelRange.KSM_Protocol <= 3
                              && probe.CurrentModelRange.Range_WinCount >= images;
            if (fits)
                return type;
        }
    }
    return 0;
}

class LanguageRepairTest : public MainWindowLanguageTest
{
protected:
    // The window on a demo model (loaded and configured as a demo choice
    // does), its device's sets shaped to the model, in English.
    void open(bool family0, int images = 1)
    {
        window = shown(R"({"LanguageID": 1})");
        const Word model = catalogueModel(family0, images);
        ASSERT_NE(model, 0);
        LoadModelRange(window->session(), model, 0xFF, true);
        adjustModel(window->session().CurrentModelRange);
        window->Refresh_ConfigData();
        ASSERT_TRUE(CurrentDevice(window->session()));
        InitDeviceData(window->session(), model, 1, *CurrentDevice(window->session()));
        h.worker.requests.clear();
    }
    virtual void adjustModel(tag_KSMRange &) {}

    TKSM_para &edited() { return CurrentDevice(window->session())->KSM_FilePara; }
    QComboBox *list(const char *name) { return child<QComboBox>(window.get(), name); }
    // Every list of the names on item `index` (quietly, as a display would).
    void select(std::initializer_list<const char *> names, int index)
    {
        for (const char *name : names)
            setIndexQuietly(list(name), std::min(index, list(name)->count() - 1));
    }
    // The switch as the operator makes it, counting what it must not do.
    void switchLanguage()
    {
        ChangeSignalCounter handlerRuns(window.get());
        item(window.get(), "mni_SigleChinese")->trigger();
        EXPECT_EQ(handlerRuns.runs, 0);
        EXPECT_TRUE(h.worker.requests.empty());
    }

    std::unique_ptr<TFKSM_Main> window;
};

class HotSpareRepairTest : public LanguageRepairTest
{
protected:
    void adjustModel(tag_KSMRange &r) override
    {
        // Image 2's hot-spare sources: the sources at positions 0 and 2.
        r.Range_Window[1].Win_Hotspare_Source = 0b101;
    }
};

TEST_F(HotSpareRepairTest, AnImagesHotSpareIsFoundAmongItsSources)
{
    open(false, 2);
    ASSERT_GE(edited().Window_ParaCount(), 2);
    QComboBox *hotSpare = list("cbb_layout_Win2_HotSpare");
    ASSERT_EQ(hotSpare->count(), 3); // "None" and the two sources
    const Word thirdSource = window->session().CurrentModelRange.Source_Array.at(2);
    const Word secondSource = window->session().CurrentModelRange.Source_Array.at(1);

    edited().GetWindow_Paras(1).Win_HotSpare = Word(thirdSource + 1);
    switchLanguage();
    EXPECT_EQ(hotSpare->currentIndex(), 2);

    edited().GetWindow_Paras(1).Win_HotSpare = Word(secondSource + 1); // not a hot-spare source
    switchLanguage();
    EXPECT_EQ(hotSpare->currentIndex(), 0);
}

// A set with one window: image 1's lists follow it, the freeze lists of
// every image follow the set, the other images' lists are left alone.
TEST_F(LanguageRepairTest, OnlyTheImagesOfTheSetAreShown)
{
    open(false, 2);
    while (edited().Window_ParaCount() > 1)
        edited().DeleteWindow_Paras(edited().Window_ParaCount() - 1);
    edited().GetWindow_Paras(0).Win_Type |= 0x0100; // black screen
    edited().Static_Frame = 0b1010;                  // images 2 and 4 frozen
    select({"cbb_layout_Win1_Output", "cbb_layout_Win2_Output", "cbb_layout_Win2_Status"}, 0);
    select({"cbb_layout_Win1_Static", "cbb_layout_Win2_Static", "cbb_layout_Win3_Static",
            "cbb_layout_Win4_Static"},
           0);
    setIndexQuietly(list("cbb_layout_Win2_Output"), 1);
    setIndexQuietly(list("cbb_layout_Win2_Status"), 1);
    switchLanguage();
    EXPECT_EQ(list("cbb_layout_Win1_Output")->currentIndex(), 1);
    EXPECT_EQ(list("cbb_layout_Win2_Output")->currentIndex(), 1); // untouched
    EXPECT_EQ(list("cbb_layout_Win2_Status")->currentIndex(), 1); // untouched
    const int frozen[] = {0, 1, 0, 1};
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(list(QStringLiteral("cbb_layout_Win%1_Static").arg(n + 1).toLatin1().constData())->currentIndex(),
                  frozen[n])
            << "image " << n + 1;
}

class ResolutionRepairTest : public LanguageRepairTest
{
protected:
    void adjustModel(tag_KSMRange &r) override
    {
        // "Custom", then 800*600, 1024*768, 1366*768 and 1920*1080 (item 4).
        r.Reso_Array = {1, 2, 3, 5, 8};
        r.Reso_In_HDMI_Array = {1, 2, 3, 5, 8};
        r.Reso_In_DVI_Array = {2, 3};
    }
};

TEST_F(ResolutionRepairTest, Family0ShowsItsResolutionsByName)
{
    open(true);
    ASSERT_EQ(list("cbb_M_HDMI_ResoOrd")->count(), 5);
    edited().ResoOut_Ord = 0;      // no resolution: "Custom" shown and stored
    edited().ResoIn_HDMI_Ord = 8;  // 1920*1080@60Hz, item 4
    edited().ResoIn_DVI_Ord = 9;   // not listed, and the first item names another
    edited().Cut_Switch = 1;
    select({"cbb_M_Out_ResoOrd", "cbb_M_HDMI_ResoOrd", "cbb_M_DVI_ResoOrd", "cbb_Cut_Status"}, 2);
    switchLanguage();
    EXPECT_EQ(list("cbb_M_Out_ResoOrd")->currentIndex(), 0);
    EXPECT_EQ(edited().ResoOut_Ord, 1);
    EXPECT_EQ(list("cbb_M_HDMI_ResoOrd")->currentIndex(), 4);
    EXPECT_EQ(edited().ResoIn_HDMI_Ord, 8);
    EXPECT_EQ(list("cbb_M_DVI_ResoOrd")->currentIndex(), 0);
    EXPECT_EQ(edited().ResoIn_DVI_Ord, 2); // the number of the item shown
    EXPECT_EQ(list("cbb_Cut_Status")->currentIndex(), 1);
    EXPECT_EQ(CurrentDevice(window->session())->KSM_Para.ResoOut_Ord, 1); // the device's set untouched
}

// A resolution list left empty selects nothing and changes no number.
TEST_F(ResolutionRepairTest, AnEmptyResolutionListChangesNoNumber)
{
    open(true);
    writeQuietly(list("cbb_M_Out_ResoOrd"), [&] { list("cbb_M_Out_ResoOrd")->clear(); });
    edited().ResoOut_Ord = 0;
    switchLanguage();
    EXPECT_EQ(list("cbb_M_Out_ResoOrd")->currentIndex(), -1);
    EXPECT_EQ(edited().ResoOut_Ord, 0);
}

// A family without either page set shows the first item of every list.
TEST_F(LanguageRepairTest, AFamilyWithoutPagesShowsTheFirstItems)
{
    open(false, 2);
    const std::initializer_list<const char *> lists = {
        "cbb_Splic_mode", "cbb_layout_Win1_Output", "cbb_layout_Win2_Output",
        "cbb_layout_Win1_HotSpare", "cbb_layout_Win2_HotSpare", "cbb_layout_Win1_Static",
        "cbb_layout_Win4_Static", "cbb_Other_PreMonitor", "cbb_Other_DVIOutput", "cbb_Other_Pixel",
        "cbb_M_Out_ResoOrd", "cbb_layout_Hotspare", "cbb_layout_Graphic_Switch",
        "cbb_layout_Graphic_BackColor", "cbb_M_DVI_ResoOrd", "cbb_M_HDMI_ResoOrd", "cbb_Cut_Status"};
    for (const char *name : lists)
        writeQuietly(list(name), [&] {
            if (list(name)->count() < 2)
                list(name)->addItems({QStringLiteral("a"), QStringLiteral("b")});
            list(name)->setCurrentIndex(1);
        });
    window->session().CurrentModelRange.KSM_Protocol = 5;
    switchLanguage();
    for (const char *name : lists)
        EXPECT_EQ(list(name)->currentIndex(), 0) << name;
}

TEST_F(LanguageRepairTest, TheOtherListsFollowTheEditedSet)
{
    open(false);
    edited().Out_Switch = false;
    edited().Audio_Status = true;
    edited().ColorTemp_Type = 9; // no such item
    edited().Language = 3;       // "Tiếng việt", which the list lacks
    edited().MCURAM_ReadWrite = 1;
    select({"cbb_Other_Output_Status", "cbb_Effect_Audio_Status", "cbb_Effect_ColorTemp_Type",
            "cbb_Other_Language", "cbb_Other_DVIOutput"},
           1);
    switchLanguage();
    EXPECT_EQ(list("cbb_Other_Output_Status")->currentIndex(), 0);
    EXPECT_EQ(list("cbb_Effect_Audio_Status")->currentIndex(), 1);
    EXPECT_EQ(list("cbb_Effect_ColorTemp_Type")->currentIndex(), 0);
    EXPECT_EQ(list("cbb_Other_Language")->currentIndex(), 0);
    EXPECT_EQ(list("cbb_Other_DVIOutput")->currentIndex(),
              list("cbb_Other_DVIOutput")->count() >= 2 ? 1 : 0);

    edited().Language = 1; // "中文"
    switchLanguage();
    EXPECT_EQ(list("cbb_Other_Language")->currentText(), QString::fromUtf8("中文"));
}

TEST_F(LanguageRepairTest, TheUsbStatusAndTheComposedListsAreWrittenAgain)
{
    open(false);
    window->session().CurrentModelRange.Enable_USB = true;
    auto *status = child<QLineEdit>(window.get(), "edt_USB_Status");
    // The player showed no status: a switch writes none.
    switchLanguage();
    EXPECT_TRUE(status->text().isEmpty());
    // The status the player shows, in the language of the switch.
    const struct {
        Word disk;
        const char *text;
    } cases[] = {{0xA000, "Playing"}, {0xC000, "Pause play"}, {0x8000, "Stop play"},
                 {0xE000, "Stop play"}, {0x2000, "USB connection..."}};
    for (const auto &c : cases) {
        item(window.get(), "mni_English")->trigger();
        TKSM_para shown;
        shown.USB_Disk = c.disk;
        window->Show_USBStatus(shown);
        ASSERT_EQ(status->text(), QLatin1String(c.text));
        edited().USB_Disk = 0x8000; // the edited set is not what the player shows
        switchLanguage();
        EXPECT_EQ(status->text(), _(c.text)) << c.disk; // in Simplified Chinese
    }
    status->setText(QStringLiteral("kept"));
    switchLanguage();
    EXPECT_EQ(status->text(), QStringLiteral("kept"));

    child<QListWidget>(window.get(), "lst_Mode_User")->addItem(QStringLiteral("User mode 1"));
    child<QListWidget>(window.get(), "lst_Upgrade_VersionList")->addItem(QStringLiteral("MCU"));
    child<QLabel>(window.get(), "lbl_Upgrade_VersionPrompt")->setText(QStringLiteral("prompt"));
    child<QLabel>(window.get(), "rzstspn_CommunicationInfo")->setText(QStringLiteral("done"));
    switchLanguage();
    EXPECT_EQ(child<QListWidget>(window.get(), "lst_Mode_User")->count(), 0);
    EXPECT_EQ(child<QListWidget>(window.get(), "lst_Upgrade_VersionList")->count(), 0);
    EXPECT_TRUE(child<QLabel>(window.get(), "lbl_Upgrade_VersionPrompt")->text().isEmpty());
    EXPECT_TRUE(child<QLabel>(window.get(), "lbl_Upgrade_VersionPrompt")->isHidden());
    EXPECT_TRUE(child<QLabel>(window.get(), "rzstspn_CommunicationInfo")->text().isEmpty());
}

TEST_F(LanguageRepairTest, TheCanvasMenuIsCaptionedAgainOnlyForAModelWithImages)
{
    open(false);
    ASSERT_NE(window->canvas(), nullptr);
    QMenu *popup = window->canvas()->fpopumenu();
    ASSERT_NE(popup, nullptr);
    QAction *first = popup->actions().value(0);
    first->setText(QStringLiteral("marker"));
    window->session().CurrentModelRange.Range_WinCount = 0;
    switchLanguage();
    EXPECT_EQ(first->text(), QStringLiteral("marker"));

    window->session().CurrentModelRange.Range_WinCount = 1;
    switchLanguage();
    EXPECT_EQ(first->text(), _("New image"));
}

} // namespace
