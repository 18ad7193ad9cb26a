// The boot-logo write against the test device: the region erased before it
// is written, the bytes where the model says, the mark last; and the logos
// that must not be written at all.

#include "logo_mode_fixture.h"

#include "jobs/job_logo.h"
#include "jobs/logo_image.h"
#include "link/flash_write.h"
#include "link/wait_ledger.h"
#include "model/timing.h"
#include "model/translation.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr std::uint32_t Signal = 0xA7000;
constexpr std::uint32_t Data = 0xA7004;

std::uint32_t le32(const TAnsiCharArray &b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

class LogoJob : public LogoModeJobTest
{
protected:
    void SetUp() override
    {
        LogoModeJobTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        requestText = QStringLiteral("Setting boot LOGO command");
        // Old contents: a write that skips the erase shows up as a device fault.
        device.presetFlash(Signal, TAnsiCharArray(5 * 4096, 0x00));
    }

    // A picture file: the left half of `left`, the right half of `right`.
    QString picture(int w, int h, QRgb left, QRgb right)
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, x < w / 2 ? left : right);
        const QString path = dir.filePath(QStringLiteral("logo%1.png").arg(++files));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    bool run(Word type, Byte logoType, const QString &file = QString())
    {
        useModel(type);
        para.LOGO_Type = logoType;
        para.LOGO_File = file;
        TJobContext ctx = context();
        return JobLOGO(ctx);
    }

    void expectWritten(const TAnsiCharArray &mark, const TAnsiCharArray &data)
    {
        EXPECT_TRUE(device.faults().empty()) << device.faults().front();
        EXPECT_GE(device.requestCount(0x70), 1);
        EXPECT_EQ(device.readFlash(Signal, 4), mark);
        EXPECT_EQ(device.readFlash(Data, data.size()), data);
        // The mark is the last write.
        const auto writes = payloads(0x71);
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(le32(writes.back(), 0), Signal);
        EXPECT_EQ(link.FSendResult, seOK);
        EXPECT_EQ(lastText(), QStringLiteral("Setting boot LOGO command successfully!"));
    }

    void expectNothingWritten()
    {
        EXPECT_EQ(device.requestCount(0x70), 0);
        EXPECT_EQ(device.requestCount(0x71), 0);
        EXPECT_EQ(device.readFlash(Signal, 8), TAnsiCharArray(8, 0x00));
        EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(LogoJob, DefaultAndNoLogoWriteTheirMarkAndAnEmptyHeader)
{
    ASSERT_TRUE(run(logomode::Mono, LogoType_Default));
    expectWritten(TAnsiCharArray(4, 0xFF), TAnsiCharArray(60, 0));

    device.clearRequests();
    device.presetFlash(Signal, TAnsiCharArray(4096, 0x00));
    ASSERT_TRUE(run(logomode::Mono, LogoType_None));
    expectWritten(TAnsiCharArray(4, 0xAA), TAnsiCharArray(60, 0));
}

TEST_F(LogoJob, OneBitPictureLandsBehindItsHeader)
{
    // 300 x 200 squeezed to 128 x 64: the left half stays lit.
    ASSERT_TRUE(run(logomode::Mono, LogoType_Custom, picture(300, 200, qRgb(255, 255, 255), qRgb(0, 0, 0))));
    TAnsiCharArray row(16, 0x00);
    std::fill(row.begin(), row.begin() + 8, 0xFF);
    TAnsiCharArray pixels;
    for (int y = 0; y < 64; ++y)
        pixels.insert(pixels.end(), row.begin(), row.end());
    TAnsiCharArray data = BuildLogoHeader(128, 64, 1024, LogoGray_Mono);
    data.insert(data.end(), pixels.begin(), pixels.end());
    ASSERT_EQ(data.size(), 1084u);
    expectWritten(TAnsiCharArray(4, 0xAA), data);
    // 1084 bytes in blocks of the model's 256.
    EXPECT_EQ(device.requestCount(0x71), 5 + 1);
}

TEST_F(LogoJob, Rgb565PictureFillsTheSectorsItIsGiven)
{
    ASSERT_TRUE(run(logomode::Rgb565FiveSectors, LogoType_Custom,
                    picture(128, 64, qRgb(255, 0, 0), qRgb(255, 0, 0))));
    const TAnsiCharArray flash = device.readFlash(Data, 60 + 16384);
    EXPECT_EQ(le32(flash, 52), 16384u);
    EXPECT_EQ(le32(flash, 56), 0u);
    for (std::size_t i = 60; i < flash.size(); i += 2)
        ASSERT_TRUE(flash[i] == 0xF8 && flash[i + 1] == 0x00) << "at " << i;
    EXPECT_TRUE(device.faults().empty());
    EXPECT_EQ(device.readFlash(Signal, 4), TAnsiCharArray(4, 0xAA));
}

TEST_F(LogoJob, LogoLargerThanItsErasedSectorsIsRefusedBeforeAnyErase)
{
    EXPECT_FALSE(run(logomode::Rgb565OneSector, LogoType_Custom,
                     picture(128, 64, qRgb(0, 0, 255), qRgb(0, 0, 255))));
    expectNothingWritten();
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Setting boot LOGO command failed!")));
    EXPECT_TRUE(lastText().contains(QStringLiteral("does not fit")));
}

TEST_F(LogoJob, CustomLogoThatCannotBeBuiltIsNotWritten)
{
    // The picture has gone since it was chosen: no black logo in its place.
    EXPECT_FALSE(run(logomode::Mono, LogoType_Custom, dir.filePath(QStringLiteral("gone.png"))));
    expectNothingWritten();
    EXPECT_TRUE(lastText().endsWith(_("Please select a valid LOGO picture file.")));

    // A pixel format the program does not know.
    device.clearRequests();
    EXPECT_FALSE(run(logomode::GrayTwo, LogoType_Custom, picture(16, 16, qRgb(9, 9, 9), qRgb(9, 9, 9))));
    expectNothingWritten();

    // A kind of logo without a defined form.
    device.clearRequests();
    EXPECT_FALSE(run(logomode::Mono, 3));
    expectNothingWritten();
}

TEST_F(LogoJob, RefusedWriteFailsWithoutTheMark)
{
    device.setFault(0x71, {testdevice::DeviceFault::BadStatus, -1, 2});
    EXPECT_FALSE(run(logomode::Mono, LogoType_None));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(), QStringLiteral("Setting boot LOGO command failed!"));
    EXPECT_EQ(device.readFlash(Signal, 4), TAnsiCharArray(4, 0xFF)); // erased, never marked
}

TEST_F(LogoJob, AnUnansweredBlockWaitsTheLogoReplySetting)
{
    timing.LogoWriteReplyWait = 37; // the setting, shortened
    device.setFault(0x71, {testdevice::DeviceFault::Silence});
    ResetWaitTotals();
    const bool written = run(logomode::Mono, LogoType_None);
    const TWaitTotals waits = WaitTotals();
    EXPECT_FALSE(written);
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    // Every reply the job waited for in vain was a block's, for the setting's time.
    ASSERT_GT(waits.silences, 0u);
    EXPECT_EQ(waits.silentMs, 37u * waits.silences);
    EXPECT_EQ(device.readFlash(Signal, 4), TAnsiCharArray(4, 0xFF)); // erased, never marked
}

// A stop (the program asked to end) keeps a logo from being begun, but lets
// one begun end with its mark: cut in between, the device would keep an
// erased logo area.
TEST_F(LogoJob, AStopLetsABegunLogoEndWithItsMarkAndKeepsAnotherFromBeginning)
{
    const QString file = picture(128, 64, qRgb(255, 0, 0), qRgb(255, 0, 0));
    const testdevice::TestDevice::Handler versionRead = device.handler(0x82);
    const testdevice::TestDevice::Handler flashWrite = device.handler(0x71);
    const struct {
        const char *where;
        Byte command;
        bool written;
    } cases[] = {{"in the version read", 0x82, false}, {"in the third block", 0x71, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        device.clearRequests();
        device.presetFlash(Signal, TAnsiCharArray(5 * 4096, 0x00));
        shared.LinkAbortRequest = false;
        int seen = 0;
        const testdevice::TestDevice::Handler handler = c.command == 0x82 ? versionRead : flashWrite;
        device.setHandler(c.command, [&, handler](testdevice::TestDevice &d, const testdevice::DeviceRequest &r) {
            if (++seen == (c.command == 0x82 ? 1 : 3))
                StopJobAfterFlashWrite(shared);
            return handler(d, r);
        });
        const bool result = run(logomode::Rgb565FiveSectors, LogoType_Custom, file);
        device.setHandler(c.command, handler);
        EXPECT_EQ(result, c.written);
        if (c.written) {
            EXPECT_EQ(device.readFlash(Signal, 4), TAnsiCharArray(4, 0xAA));
            EXPECT_EQ(le32(device.readFlash(Data, 60), 52), 16384u);
            EXPECT_EQ(lastText(), QStringLiteral("Setting boot LOGO command successfully!"));
        } else {
            EXPECT_EQ(device.requestCount(0x70), 0);
            EXPECT_EQ(device.requestCount(0x71), 0);
            EXPECT_EQ(device.readFlash(Signal, 8), TAnsiCharArray(8, 0x00));
        }
        EXPECT_TRUE(shared.LinkAbortRequest) << "the stop holds for the rest of the job";
    }
}

TEST_F(LogoJob, ApplyAllReadsTheVersionOnly)
{
    useModel(logomode::Mono);
    para.LOGO_Type = LogoType_None;
    TJobContext ctx = context();
    ctx.bApplyAll = true;
    EXPECT_FALSE(JobLOGO(ctx));
    EXPECT_EQ(commands(), std::vector<Byte>{0x82});
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_TRUE(lastText().endsWith(" failed! Parameters setting not completed!")) << lastText().toStdString();
}

} // namespace
