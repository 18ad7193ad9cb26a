// The image windows against the test device, through the real worker thread
// and jobs: a drag on the canvas reaches the device once the (shortened)
// interval is over, and "Open" in an image's status list opens it there.
// The main window's connection flow is not used: the current device and the
// model are set as a finished connection leaves them.

#include "jobs_device/write_job_fixture.h"
#include "ui/layout/image_windows_fixture.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/param_number_tables.h"
#include "ui/layout/image_windows.h"
#include "ui/layout/img_size_move.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_worker.h"
#include "ui/support/worker_shell.h"
#include "link/session_enabler.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace writejobtest;

namespace {

// The first model has protocol family 1 and the second family 0, as connectTo and the opening
// cases require.
constexpr Word Family1Model = 23890; // two images
constexpr Word Family0Model = 21586;

// Drives the image window code through a real worker thread with its own serial link to the test
// device, built once the base fixture's own link is closed.
class ImageWindowsDeviceTest : public WriteJobTest
{
protected:
    void SetUp() override
    {
        WriteJobTest::SetUp();
        InstallModelCatalogue(LoadModelCatalogue()); // the program's own models
        closeLink(); // the worker opens its own
        // The worker comes first, because the link built next works on the worker's shared state
        // and the shell needs both.
        worker = std::make_unique<ThreadWorker>(&jobEnabler, session);
        workerLink = std::make_unique<TCommunication>(worker->linkShared());
        workerLink->FKSM_Comm_Mode = Serial_connect;
        workerLink->FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
        workerLink->FtagKSMPort.FnCloseWait = 0;
        workerLink->FtagKSMPort.FnPollInterval = 2;
        workerLink->FnReadWaitTimeOut = 300;
        shell = std::make_unique<WorkerShell>(*worker, *workerLink, session);
        shell->session().Timing.set(timing.values()); // the jobs wait by the test's timings
        shell->handle = hdl();
    }

    void TearDown() override
    {
        // Torn down in dependence order: the windows, bars and page use the shell, and the shell
        // uses the worker and the link, so the widgets go first.
        windows.reset();
        bars.reset();
        page.reset();
        host.reset();
        shell.reset();
        worker.reset();
        workerLink.reset();
        WriteJobTest::TearDown();
    }

    // The device answers as the model; the current device's two sets are
    // what the device holds (image 1 open, image 2 closed), shown on the
    // page and on the canvas.
    void connectTo(Word type)
    {
        useModel(type);
        const bool family0 = session.CurrentModelRange.KSM_Protocol == 0;
        // The set is padded to at least two windows, so that both rows of geometry below have a
        // window.
        while (paras.Window_ParaCount() < 2)
            paras.AddWindow_Para(TKSM_para_Window());
        paras.LED_W = 1920;
        paras.LED_H = 1080;
        // X, Y, W and H on a 1920 by 1080 screen: image 1 fills the top left quarter, and image 2
        // sits at 960,540 and is 640 by 360.
        const Word geometry[2][4] = {{0, 0, 960, 540}, {960, 540, 640, 360}};
        for (int n = 0; n < 2; ++n) {
            TKSM_para_Window &w = paras.GetWindow_Paras(n);
            // Image 1 is open (1 in family 0, 0x0800 in family 1) and image 2 is closed (0 in
            // family 0, 0x0100 in family 1), a bit the opening case expects to be kept in 0x0900.
            w.Win_Type = n == 0 ? (family0 ? 1 : 0x0800) : (family0 ? 0 : 0x0100);
            w.Win_X = geometry[n][0];
            w.Win_Y = geometry[n][1];
            w.Win_W = geometry[n][2];
            w.Win_H = geometry[n][3];
            // Only family 1 holds the window fields as device parameters; in family 0, parameter
            // 18 set to 0 keeps image 2 closed.
            if (!family0) {
                const auto &row = WindowParamNumbers[std::size_t(n)];
                setParameter(row[WinCol_Type], w.Win_Type);
                setParameter(row[WinCol_X], w.Win_X);
                setParameter(row[WinCol_Y], w.Win_Y);
                setParameter(row[WinCol_W], w.Win_W);
                setParameter(row[WinCol_H], w.Win_H);
            }
        }
        if (family0)
            setParameter(18, 0);
        // The same set becomes the current device's, so the program and the device start in
        // agreement.
        installCurrentDevice(shell->session(), type, paras);

        page = std::make_unique<LayoutPage>(*shell);
        page->tmr_WindowSend->setInterval(5); // the window's delay interval, shortened
        bars = std::make_unique<SourceBars>();
        windows = std::make_unique<ImageWindows>(*shell, *page, *bars, &newImage, &sendAll);
        host = std::make_unique<QWidget>();
        host->resize(1000, 600);
        host->show();
        tinputinfo info;
        info.basicwidth = 1920;
        info.basicheight = 1080;
        info.areaminw = 64;
        info.areaminh = 64;
        // Owned by host, so resetting host frees it; the canvas reads the edited set through the
        // accessor and reports selections and changes to the image windows.
        auto *canvas = new TImgSizeMove(info, host.get(), &session.CurrentModelRange);
        canvas->setEditedParaAccessor([this] { return &edited(); });
        QObject::connect(canvas, &TImgSizeMove::areaSelect, windows.get(), &ImageWindows::WMAreaSelect);
        QObject::connect(canvas, &TImgSizeMove::areaChange, windows.get(), &ImageWindows::WMAreaChange);
        shell->canvasWidget = canvas;
        bool changed = false;
        // The page's ranges and checks run on the edited set before both areas are drawn, as a
        // finished connection leaves them.
        page->Init_WindowRange(edited());
        page->Check_WindowParas(edited(), TKSM_para(), false, changed);
        windows->Draw_WindowArea(edited(), 0);
        windows->Draw_WindowArea(edited(), 1);
    }

    // The first device's file set, which the canvas, the page and the image windows all edit.
    TKSM_para &edited() { return shell->session().DeviceList->GetKSM_Datas(0).KSM_FilePara; }

    // Until the worker has finished `count` requests.
    bool finished(std::uint64_t count)
    {
        // Waits up to ten seconds; the worker counts requests over the whole test, so callers pass
        // a running total.
        return QTest::qWaitFor([&] { return worker->thread().finishedRequests() >= count; }, 10000);
    }

    JobSessionEnabler jobEnabler{session}; // no window to enable around the jobs

    std::unique_ptr<ThreadWorker> worker;
    std::unique_ptr<TCommunication> workerLink; // on the worker's shared state
    std::unique_ptr<WorkerShell> shell;
    QToolButton newImage;
    QToolButton sendAll;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<LayoutPage> page;
    std::unique_ptr<SourceBars> bars;
    std::unique_ptr<ImageWindows> windows;
};

TEST_F(ImageWindowsDeviceTest, DraggedImageReachesTheDeviceAfterTheInterval)
{
    connectTo(Family1Model);
    TImgSizeMove *canvas = shell->canvasWidget;
    // Area 0 is image 1, and the drag starts at the centre of where it is shown.
    const TRect shown = canvas->areas().at(canvas->areas().indexOf(0)).showrect;
    const QPoint from((shown.Left + shown.Right) / 2, (shown.Top + shown.Bottom) / 2);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QApplication::processEvents();
    QTest::mouseMove(canvas, from + QPoint(40, 30));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(40, 30));
    // Read right after the release: the edited set already holds the move, while the device still
    // holds the X of 0 set in connectTo.
    const TKSM_para_Window moved = edited().GetWindow_Paras(0);
    ASSERT_GT(moved.Win_X, 0);
    ASSERT_GT(moved.Win_Y, 0);
    EXPECT_EQ(parameter(WindowParamNumbers[0][WinCol_X]), 0) << "nothing sent before the interval";

    // The timer's send is the first request the worker finishes; the width stays at 960, so only
    // the place changed.
    ASSERT_TRUE(finished(1));
    EXPECT_EQ(sink.finalResult(), std::optional<TSendResult>(seOK));
    EXPECT_EQ(parameter(WindowParamNumbers[0][WinCol_X]), moved.Win_X);
    EXPECT_EQ(parameter(WindowParamNumbers[0][WinCol_Y]), moved.Win_Y);
    EXPECT_EQ(parameter(WindowParamNumbers[0][WinCol_W]), 960);
}

TEST_F(ImageWindowsDeviceTest, OpeningImageTwoReachesTheDevice)
{
    struct Case {
        const char *what;
        Word model;
        int parameter;
        Word expected;
    };
    // Family 1 opens image 2 by setting bit 11 in its type word, which turns 0x0100 into 0x0900;
    // family 0 sets parameter 18 to 1 instead.
    const Case cases[] = {
        {"family 1: the type word gains bit 11, its other bits kept", Family1Model,
         WindowParamNumbers[1][WinCol_Type], 0x0900},
        {"family 0: word 18 opens image 2", Family0Model, 18, 1},
    };
    // A running total across both cases, because the second connectTo adds its requests on the
    // same worker.
    std::uint64_t jobs = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        connectTo(c.model);
        auto *status = page->findChild<QComboBox *>(QStringLiteral("cbb_layout_Win2_Status"));
        // Index 1 is taken as "Open". The activated signal is emitted by hand because
        // setCurrentIndex alone does not emit it, and it is the signal an operator's choice would
        // send.
        status->setCurrentIndex(1);
        emit status->activated(1);
        ASSERT_TRUE(finished(++jobs));
        EXPECT_EQ(sink.finalResult(), std::optional<TSendResult>(seOK));
        EXPECT_EQ(parameter(c.parameter), c.expected);
    }
}

} // namespace
