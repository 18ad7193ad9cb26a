// The "Check parameters" read against the test device: what each model
// family reads, the USB list hand-shake, failed reads that do not stop the
// others, and bApplyAll.

#include "read_jobs_fixture.h"

#include "device/list_commands.h"
#include "jobs/job_read_params.h"
#include "link/cmd_lists.h"
#include "model/job_text.h"
#include "model/ksm_data.h"
#include "model/translation.h"

#include <QRegularExpression>

using namespace testdevice;

namespace {

constexpr std::uint32_t EdidFlash = 0xAA000;

class ReadParasJob : public ReadJobTest
{
protected:
    // A family 1 device with an EDID block, two crop records, a schedule and
    // a changed USB list.
    void SetUp() override
    {
        ReadJobTest::SetUp();
        useModel(jobmodels::Family1);
        session.CurrentModelRange.Status_ReadUSBList = true;
        presetEdid();
        device.updateProcessor([](ProcessorState &s) {
            s.cropData = {1, 0, 2, 0, 64, 0, 48, 0, 3, 0, 4, 0, 80, 0, 60, 0};
        });
        device.writeRam(jobmodels::UsbListBase, twoFileUsbList());
        device.setReg(11, 0x01);
    }
};

TEST_F(ReadParasJob, Family1ReadsEverythingInOrderAndReleasesTheList)
{
    ASSERT_TRUE(run(JobReadParas));
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(lastText(), "Query video processor parameters successfully!");
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_Parameters, ReadData_EDID, ReadData_Crop, ReadData_Schedule,
                                            ReadData_USBList}));
    ASSERT_EQ(got.params.size(), 1u);
    EXPECT_EQ(got.params[0].Para.size(), 170u);
    EXPECT_EQ(got.params[0].KSM_Type, jobmodels::Family1);
    EXPECT_EQ(got.params[0].Address_No, Address);
    ASSERT_TRUE(got.crop && got.edid && got.schedule && got.usb);
    EXPECT_EQ(got.crop->Crop.size(), 2u);
    EXPECT_EQ(got.edid->Para.size(), 25u);
    EXPECT_EQ(got.usb->USBList_File.size(), 2u);
    EXPECT_EQ(got.usb->Address_No, Address);

    // The list was read from the DSP side, held still meanwhile and marked
    // as taken afterwards.
    EXPECT_EQ(device.reg(11) & 0x01, 0);
    EXPECT_EQ(device.processor().modeBits[9] & 0x02, 0);
    EXPECT_EQ(requestsStartingWith(0xA0, {9, 0x02, 0, 0x02}), 1);
    EXPECT_EQ(requestsStartingWith(0xA0, {9, 0x02, 0, 0x00}), 1);
    EXPECT_GE(memoryReadsAt(0x61, jobmodels::UsbListBase), 1);
    EXPECT_EQ(sink.messages.back().status.nPercentValue, 100u);
}

// The operator switches to Russian between two steps (here when the crop
// record arrives). Every text after that is wholly Russian: the window's
// request text, made as the window makes it, and the nouns and endings the
// job puts in.
TEST_F(ReadParasJob, TextsAfterALanguageSwitchAreWhollyInTheNewLanguage)
{
    const QRegularExpression english(QStringLiteral("[a-z]")); // Russian texts keep only acronyms (USB) in Latin
    const QRegularExpression russian(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    bool switched = false;
    QString shown;
    QStringList before;
    QStringList after;
    sink.onMessage = [&](const ReceivedMessage &m, const TJobRecord &record) {
        got.take(record);
        // Progress and data messages carry the text last set along.
        if (m.status.szMessagestr != shown) {
            shown = m.status.szMessagestr;
            (switched ? after : before) << shown;
        }
        if (RecordOf<tag_KSMCropParas>(record)) {
            useLanguage(QStringLiteral("ru"));
            switched = true;
        }
    };
    // The request text as the main window makes it for this job.
    const bool ok =
        run(JobReadParas, [](TJobContext &ctx) { ctx.szMessagestr = DeviceText(N_("Query %s parameters")); });
    SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(switched);
    EXPECT_TRUE(got.schedule && got.usb) << "the schedule and USB list steps ran after the switch";

    ASSERT_FALSE(before.isEmpty());
    for (const QString &text : before)
        EXPECT_FALSE(text.contains(russian)) << qPrintable(text);
    EXPECT_TRUE(before.contains(QStringLiteral("Query video processor parameters, please wait ...")))
        << qPrintable(before.join(QLatin1Char('\n')));
    ASSERT_FALSE(after.isEmpty());
    for (const QString &text : after) {
        EXPECT_TRUE(text.contains(russian)) << qPrintable(text);
        EXPECT_FALSE(text.contains(english)) << qPrintable(text);
    }
    EXPECT_TRUE(after.contains(QStringLiteral("Чтение заданий расписания видеопроцессора, подождите ...")))
        << qPrintable(after.join(QLatin1Char('\n')));
    EXPECT_EQ(after.back(), QStringLiteral("Запрос параметров видеопроцессора — успешно!"));
}

TEST_F(ReadParasJob, UsbListIsReadOnlyWhenChangedAndMarkedTakenOnlyWhenSound)
{
    // Unchanged: no hold, no list read.
    device.setReg(11, 0x00);
    ASSERT_TRUE(run(JobReadParas));
    EXPECT_FALSE(got.usb);
    EXPECT_EQ(device.requestCount(0xA0), 0);
    EXPECT_EQ(memoryReadsAt(0x61, jobmodels::UsbListBase), 0);

    // Changed but inconsistent: handed over, the changed bit stays, the hold
    // is released all the same.
    TAnsiCharArray bad = twoFileUsbList();
    bad[2] = 28; // total length shorter than the directory
    device.writeRam(jobmodels::UsbListBase, bad);
    device.setReg(11, 0x01);
    ASSERT_TRUE(run(JobReadParas));
    ASSERT_TRUE(got.usb);
    EXPECT_TRUE(got.usb->USBList_Error);
    EXPECT_EQ(device.reg(11) & 0x01, 0x01);
    EXPECT_EQ(device.processor().modeBits[9] & 0x02, 0);
}

TEST_F(ReadParasJob, AFailedReadDoesNotStopTheLaterOnes)
{
    cutMemoryReads(device, 0x72, 2); // the EDID block comes back short
    EXPECT_FALSE(run(JobReadParas));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(lastText(), "Query video processor parameters failed!");
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_Parameters, ReadData_Crop, ReadData_Schedule,
                                            ReadData_USBList}));
}

TEST_F(ReadParasJob, BusyDeviceFailsOnlyTheListStep)
{
    device.setReg(9, 0x00); // never idle
    EXPECT_FALSE(run(JobReadParas));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_FALSE(got.usb);
    EXPECT_EQ(device.requestCount(0xA0), 0) << "the list is not held while the device is busy";
    EXPECT_EQ(got.kinds.size(), 4u);
}

TEST_F(ReadParasJob, Family0ReadsNeitherEdidNorCrop)
{
    useModel(jobmodels::Family0);
    ASSERT_TRUE(run(JobReadParas));
    EXPECT_EQ(got.kinds, (std::vector<Byte>{ReadData_Parameters}));
    ASSERT_EQ(got.params.size(), 1u);
    EXPECT_EQ(got.params[0].Para.size(), 70u) << "69 parameters and the user-mode flags";
    EXPECT_EQ(memoryReadsAt(0x72, EdidFlash), 0);
    EXPECT_EQ(requestsStartingWith(0xB0, {51}), 0);
}

TEST_F(ReadParasJob, ApplyAllSendsOnlyTheVersionRead)
{
    EXPECT_FALSE(run(JobReadParas, [](TJobContext &c) { c.bApplyAll = true; }));
    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(device.requests().size(), 1u);
    EXPECT_TRUE(got.kinds.empty());
}

TEST_F(ReadParasJob, OtherModelEndsAfterTheVersion)
{
    device.setModelType(jobmodels::Family3);
    EXPECT_FALSE(run(JobReadParas));
    EXPECT_EQ(link.FSendResult, seKSMTypeErr);
    EXPECT_EQ(lastText(), "Video processor type is different! Please reconnect!");
    EXPECT_EQ(device.requests().size(), 1u);
}

} // namespace
