// The main window's pages after its own connection to the test device: they
// follow the model the device answers as, also when the next connection
// finds another model.

#include "ui_device/main_window_on_device.h"

#include "ui/common/caption.h"
#include "ui/support/snapshot.h"

#include <QTabWidget>

namespace {

class ConnectedPagesTest : public MainWindowOnDevice
{
protected:
    // How many of the named controls name1 .. name<count> are shown.
    int shownOf(const char *name, int count)
    {
        int shown = 0;
        for (int k = 1; k <= count; ++k)
            shown += control(QString::fromLatin1(name) + QString::number(k))->isHidden() ? 0 : 1;
        return shown;
    }
};

TEST_F(ConnectedPagesTest, ThePagesFollowTheModelOfEachConnection)
{
    struct Case {
        Word type;
        const char *name;
        const char *ledSheet;
        int outputs; // output groups of the splice sheet (families 1 to 3)
        int sources; // source buttons of each image
    };
    const Case cases[] = {
        {23890, "Kelmith K4", "rztbsht_LED_H", 4, 7},
        {21586, "Orvane 210", "rztbsht_LED_M", 0, 6},
        {25938, "Brisca B4", "rztbsht_LED_H", 2, 6},
        {26194, "Tarrowline T8", "rztbsht_LED_H", 4, 7},
    };
    // The first connection is the window's own at show time, each later one
    // the search the window starts again (as after a firmware update).
    make();
    bool shown = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        answerAs(c.type);
        if (!shown) {
            connect();
            shown = true;
        } else {
            ASSERT_TRUE(runJob([&] { window->core().Init_ConnectDevice(); }));
        }
        ASSERT_TRUE(window->session().CurrentModelRange.KSM_Connected);
        EXPECT_EQ(window->windowTitle(),
                  BuildCaption(window->session(), QString::fromLatin1(MainWindowTitle),
                               QString::fromLatin1(c.name), false));
        EXPECT_EQ(control<QTabWidget>("rzpgcntrl_LED")->currentWidget()->objectName(),
                  QLatin1String(c.ledSheet));
        if (c.outputs > 0) {
            EXPECT_EQ(shownOf("rzgrpbx_LED_Output", 4), c.outputs);
        }
        EXPECT_EQ(shownOf("rztb_Win1_Source", 7), c.sources);
        EXPECT_EQ(shownOf("rztb_Win2_Source", 7), c.sources);
        snapshot(window.get(), QStringLiteral("connected_pages_%1").arg(c.type));
    }
}

} // namespace
