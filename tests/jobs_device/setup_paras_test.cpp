// The whole parameter-set write against the test device: what ends up in the
// device's parameter words, which commands go out, and how the run ends.

#include "language_switch.h"
#include "link_device/command_fixture.h"

#include "device/geometry_commands.h"
#include "jobs/job_write_all.h"
#include "jobs/job_write_all_p123.h"
#include "link/communicate_thread.h"
#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/model_range.h"
#include "model/param_lists.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"
#include "link/session_enabler.h"

#include <QElapsedTimer>

using namespace testdevice;

namespace {

// The catalogue below gives these types in decimal: 0x21 is 33, 0x31 is 49, 0x41 is 65 and 0x5852
// is 22610, so each model used here has an entry. Its fifth entry, 24914, is 0x6152, the other
// family 3 type, which only NothingSelectedOnFamiliesOneToThreeOnlyReads uses.
constexpr Word Family0Type = 0x21;
constexpr Word Family1Type = 0x31;
constexpr Word Family2Type = 0x41;
constexpr Word SeparateLedType = 0x5852; // family 3, LED entries in a list of their own
// Base address of the device's parameter words in its RAM. Word n sits at RamParameters + 2n, so
// word 53 is at 0x1000006A.
constexpr std::uint32_t RamParameters = 0x10000000;

// Each model may set parameters (bit 3 of the device's function byte).
const char *const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="33" FunCode_Setup="131"/>
  <KSM KSM_Type="49" FunCode_Setup="131"/>
  <KSM KSM_Type="65" FunCode_Setup="131"/>
  <KSM KSM_Type="22610" FunCode_Setup="131"/>
  <KSM KSM_Type="24914" FunCode_Setup="131"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

// Each test picks a model with useModel and seeds device words with setWord. It builds the edited
// set from the device's own words with deviceSet, so only deliberate edits differ. It then calls
// run and checks the device's words, the requests sent and what reached the message sink.
class SetupParasTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // Poll counts, poll intervals and the settle step are cut to the minimum so runs that wait
        // on the device end quickly; tests that check a handed-over interval compare it against
        // these values.
        timing.IdlePollCount = 2;
        timing.IdlePollInterval = 1;
        timing.IdlePollIntervalSpecial = 1;
        timing.ParamSetInputSettleStep = 0;
        // The catalogue must be installed before any job looks up a model. TearDown releases it
        // before the base class tears down.
        InstallModelCatalogue(LoadModelCatalogueFromText(kCatalogue, QStringLiteral("test")));
        installGeometryWrites(device);
        device.setReg(9, 0x09); // idle, and every update reported done
    }

    void TearDown() override
    {
        ReleaseModelCatalogue();
        CommandTest::TearDown();
    }

    // Sets both the version the device reports and the session's model range, because the job and
    // deviceSet both read that range.
    void useModel(Word type, Word protocol, Word windows, bool perWindowCrop = false)
    {
        m_type = type;
        DeviceVersion v;
        v.ksmType = type;
        // Function byte 0x08 has bit 3 set, which the catalogue's comment ties to setting
        // parameters.
        v.firmwareFunction = 0x08;
        device.setVersion(v);
        tag_KSMRange r;
        r.KSM_Protocol = protocol;
        // Family 0 (protocol 0) gets Source_List 0, and every other protocol gets 1.
        r.Source_List = protocol == 0 ? 0 : 1;
        r.Source_Array = {0, 1, 2, 3, 4, 5, 6};
        r.Source_ArrayCount = 7;
        r.Range_Cut_Source = 0x7F;
        r.Range_EDID_Source = 0x3F;
        r.Range_WinCount = windows;
        r.Range_WinCropEnable = perWindowCrop;
        r.Range_LED_OutCount = 1;
        // The range is stored in the session, so a later useModel call replaces it for the rest of
        // the test.
        session.CurrentModelRange = r;
    }

    // Reads word n as two little-endian bytes: the bytes 0x00, 0x01 give 0x0100.
    Word word(Word number) const
    {
        const TAnsiCharArray b = device.readRam(RamParameters + 2u * number, 2);
        return Word(b[0] | (b[1] << 8));
    }
    void setWord(Word number, Word value)
    {
        // Writes the low byte first, matching word(). For example, setWord(53, 0x0100) stores 0x00
        // and then 0x01.
        device.writeRam(RamParameters + 2u * number, {Byte(value & 0xFF), Byte(value >> 8)});
    }

    // The set as the device holds it, decoded the way the job decodes it.
    TKSM_para deviceSet(int count)
    {
        TKSM_para para;
        // Shaping first sizes the set's window and crop lists for the model, so SetParamByProtocol
        // has somewhere to put those values.
        ShapeParaToModel(session.CurrentModelRange, para);
        // count is the model's word count as the tests pass it: 69 for family 0, 170 for families
        // 1 and 2, and 188 for family 3.
        for (int n = 0; n < count; ++n)
            SetParamByProtocol(session.CurrentModelRange, Word(n), word(Word(n)), para);
        return para;
    }

    bool run(TKSM_para &edited, Word sign, bool applyAll = false)
    {
        // readBack goes into the context by reference, so it is cleared for each run. handedOver
        // and params are not cleared here, so tests that run several times clear them themselves.
        readBack = {};
        takeJobView();
        // The job receives a copy of edited along with the model type chosen by useModel.
        TJobContext ctx(link, request, status,
                        {.szMessagestr = requestText,
                         .hdl = hdl(),
                         .nksmtype = m_type,
                         .nAddress_No = Address,
                         .bApplyAll = applyAll,
                         .nSpecialSign = sign,
                         .ZRA_Paras = CopyParaSet(edited),
                         .ReadBackStatus = readBack});
        // Read-back status records are stored in handedOver and parameter records are appended to
        // params. Every message text is passed to onText, which tests use to change the device or
        // request a stop at a chosen step.
        sink.onMessage = [this](const ReceivedMessage &m, const TJobRecord &record) {
            if (const auto *r = RecordOf<tag_ReadBackStatus>(record))
                handedOver = *r;
            if (const auto *r = RecordOf<tag_KSMParameters>(record))
                params.push_back(*r);
            if (onText)
                onText(m.status.szMessagestr);
        };
        const bool ok = JobSetupParas(ctx);
        // Copying the set back lets tests see edits the job made itself, such as the crop being
        // switched off when image 1 gets a new source.
        edited = *ctx.ZRA_Paras; // the job's set as the job left it
        return ok;
    }

    // The sub-codes of the 0xB0 requests, in order (queries left out).
    std::vector<Byte> writes() const
    {
        // Payloads with sub-code 54 (queries) and empty payloads are skipped, so the result lists
        // only writes, in the order sent.
        std::vector<Byte> out;
        for (const TAnsiCharArray &p : payloads(0xB0))
            if (!p.empty() && p[0] != 54)
                out.push_back(p[0]);
        return out;
    }
    // Parameter numbers of the single writes [49][number][value].
    std::vector<Byte> singleWrites() const
    {
        std::vector<Byte> out;
        // Only 4-byte payloads with sub-code 49 count, so family 3's longer sub-code 49 lists are
        // left out.
        for (const TAnsiCharArray &p : payloads(0xB0))
            if (p.size() == 4 && p[0] == 49)
                out.push_back(p[1]);
        return out;
    }

    // Handed to each run's context by reference.
    tag_ReadBackStatus readBack;
    // Stays empty unless the job sends a read-back status record.
    std::optional<tag_ReadBackStatus> handedOver;
    // Every parameter record the job sent, in order. The last one is the reply the job handed
    // back.
    std::vector<tag_KSMParameters> params;
    // Called with each message text during run. Tests set it back to nullptr after use.
    std::function<void(const QString &)> onText;
    // The request text given to the job. The language test replaces it with a translatable text.
    TJobText requestText = QStringLiteral("Setting video processor parameters");
    // Set by useModel and passed to the job as its model type.
    Word m_type = 0;

private:
};

// ---- family 0 ---------------------------------------------------------------

TEST_F(SetupParasTest, FamilyZeroWritesEveryChangedGroupIntoTheDevice)
{
    // Family 0 with two windows. The words seeded next leave image 2 closed before the run.
    useModel(Family0Type, 0, 2);
    setWord(53, 0x0100); // image 1 shows source 1 (HDMI), image 2 source 0
    setWord(18, 0);      // image 2 closed
    TKSM_para edited = deviceSet(69);
    edited.LED_W = 1920;
    edited.LED_H = 1080;
    edited.Brightness = 70;
    edited.ColorTemp_G = 99;
    edited.Audio_Volume = 20;
    edited.Language = 2;
    // Toggling keeps this a change whatever the device held.
    edited.Out_Switch = !edited.Out_Switch;
    edited.GetWindow_Paras(0).Win_W = 800;
    edited.GetWindow_Paras(0).Win_X = 16;

    // ParamSetAllGroups selects every group, so each edited field is compared and sent.
    ASSERT_TRUE(run(edited, ParamSetAllGroups));

    EXPECT_EQ(word(39), 1920);
    EXPECT_EQ(word(40), 1080);
    EXPECT_EQ(word(0), 800);
    EXPECT_EQ(word(2), 16);
    EXPECT_EQ(word(5), 70);
    EXPECT_EQ(word(37), 99);
    EXPECT_EQ(word(30), 20);
    EXPECT_EQ(word(52), 2);
    EXPECT_EQ(word(13), edited.Out_Switch ? 1 : 0);
    // Nothing that was equal went out.
    const std::vector<Byte> numbers = singleWrites();
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), Byte(6)), 0); // contrast
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), Byte(44)), 0); // switch effect
    // The run was bracketed, and the bracket is open again.
    EXPECT_EQ(device.processor().modeBits.at(9) & 0x04, 0);
    int bracketWrites = 0;
    // Counts 0xA0 payloads that address register 9 with mask 0x04. One sets the bracket and one
    // clears it, so the count is two.
    for (const TAnsiCharArray &p : payloads(0xA0))
        bracketWrites += p.size() == 4 && p[0] == 9 && p[1] == 0x04;
    EXPECT_EQ(bracketWrites, 2);

    EXPECT_EQ(link.FSendResult, seOK);
    EXPECT_EQ(lastText(), QStringLiteral("Setting video processor parameters successfully!"));
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(params.back().KSM_Type, Family0Type);
    EXPECT_EQ(params.back().Address_No, Address);
    // Family 0's reply goes out with bRefreshEnable false. By contrast, family 1's whole-set write
    // sends its first record with it true.
    EXPECT_FALSE(params.back().bRefreshEnable);
    EXPECT_EQ(sink.messages.back().status.nPercentValue, 100u);
}

TEST_F(SetupParasTest, FamilyZeroWithNothingSelectedOrNothingChangedOnlyReads)
{
    useModel(Family0Type, 0, 2);
    // Sign 0 selects no group, and ParamSetAllGroups finds no difference. Both must end with reads
    // only.
    for (Word sign : {Word(0), ParamSetAllGroups}) {
        SCOPED_TRACE(sign);
        device.clearRequests();
        sink.messages.clear();
        params.clear();
        TKSM_para edited = deviceSet(69);
        ASSERT_TRUE(run(edited, sign));
        EXPECT_TRUE(singleWrites().empty());
        // No 0x86 input-resolution request goes out either.
        EXPECT_EQ(payloads(0x86).size(), 0u);
        EXPECT_EQ(lastText(),
                  QStringLiteral("Parameters consistent with the video processor, please modify the parameters!"));
        // The first read is still handed on as exactly one parameter record.
        EXPECT_EQ(params.size(), 1u);
    }
}

TEST_F(SetupParasTest, FamilyZeroReplyCarriesWhatTheDeviceNowHolds)
{
    // No read follows the last write in any of these runs: the reply handed
    // back is the first read with what the run learned or did since.
    struct Case {
        // Shown through SCOPED_TRACE.
        const char *name;
        // The groups selected for the run.
        Word sign;
        Word word18, word53;                  // the device before the run
        // Applied to the set after deviceSet.
        void (*edit)(TKSM_para &);
        std::optional<Word> word53BeforeQuery; // the device changes it before the source query
        Word number;                           // differs from the first read at the end
    };
    // First case: the source changes along with the language. Second case: the device moves word
    // 53 from 0x0102 to 0x0104 just before the source query. Third case: only the crop width
    // changes, and the job closes image 2, so word 18 goes from 1 to 0.
    const Case cases[] = {
        {"source confirmed before the crop's re-read", 0x0040 | 0x0100 | 0x2000, 0, 0x0100,
         [](TKSM_para &e) {
             e.GetWindow_Paras(0).Win_Source = 3;
             e.Language = 2;
         },
         std::nullopt, 53},
        {"image 2 source asked before it is compared", 0x0800 | 0x2000, 1, 0x0102,
         [](TKSM_para &e) {
             e.GetWindow_Paras(1).Win_Source = 4;
             e.Language = 2;
         },
         0x0104, 53},
        {"image 2 closed for the crop, nothing else written", 0x0100, 1, 0x0100,
         [](TKSM_para &e) { e.Cut_W = 640; }, std::nullopt, 18},
    };
    useModel(Family0Type, 0, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setWord(18, c.word18);
        setWord(53, c.word53);
        // Language (52) and crop (23) start at 0 in every case, so earlier cases leave nothing
        // behind.
        setWord(52, 0);
        setWord(23, 0);
        params.clear();
        TKSM_para edited = deviceSet(69);
        c.edit(edited);
        const Word before = word(c.number);
        // The wait text appears once for the first read and once for the source query. Word 53 is
        // changed only on the second.
        int queries = 0; // the first read, then the source query
        onText = [&](const QString &text) {
            if (c.word53BeforeQuery && text == QStringLiteral("Query video processor parameters, please wait ...")
                && ++queries == 2)
                setWord(53, *c.word53BeforeQuery);
        };
        ASSERT_TRUE(run(edited, c.sign));
        onText = nullptr;
        ASSERT_FALSE(params.empty());
        // The last parameter record is the reply. Its entry for the case's number must exist and
        // equal what the device holds now.
        const auto &reply = params.back().Para;
        const auto it = std::find_if(reply.begin(), reply.end(),
                                     [&](const tag_KSMonePara &p) { return p.ord == c.number; });
        ASSERT_NE(it, reply.end());
        // Confirms the case really changed that word during the run.
        EXPECT_NE(word(c.number), before);
        EXPECT_EQ(it->data, word(c.number));
    }
}

TEST_F(SetupParasTest, FamilyZeroGreenColourTemperatureAloneSendsOnlyItsNumber)
{
    useModel(Family0Type, 0, 2);
    TKSM_para edited = deviceSet(69);
    edited.ColorTemp_G = 200;
    // With group 0x0080 selected and only the green colour temperature edited, number 37 is the
    // only single write.
    ASSERT_TRUE(run(edited, 0x0080));
    EXPECT_EQ(singleWrites(), std::vector<Byte>{37});
    EXPECT_EQ(word(37), 200);
    // A value without confirmation is carried into the reply handed back.
    ASSERT_FALSE(params.empty());
    bool found = false;
    for (const tag_KSMonePara &p : params.back().Para)
        found = found || (p.ord == 37 && p.data == 200);
    EXPECT_TRUE(found);
}

TEST_F(SetupParasTest, FamilyZeroNewImage1SourceClosesImage2AndTheCrop)
{
    useModel(Family0Type, 0, 2);
    setWord(53, 0x0000);
    // Image 2 is open and the crop is on, so the new image 1 source has both to close.
    setWord(18, 1); // image 2 open
    setWord(23, 1); // crop on
    TKSM_para edited = deviceSet(69);
    edited.GetWindow_Paras(0).Win_Source = 3;
    ASSERT_TRUE(run(edited, 0x0040 | 0x0100));
    // Close image 2, set the source, then close the crop (the edited crop is off now).
    EXPECT_EQ(singleWrites(), (std::vector<Byte>{18, 53, 23}));
    EXPECT_EQ(word(18), 0);
    EXPECT_EQ(word(53), 3);
    EXPECT_EQ(word(23), 0);
    // edited was copied back from the job, so its crop switch shows the job's own change.
    EXPECT_EQ(edited.Cut_Switch, 0);
}

TEST_F(SetupParasTest, FamilyZeroRefusedWriteEndsTheRunWithoutHandingBackParameters)
{
    useModel(Family0Type, 0, 2);
    // The previous handler is kept so every other request is answered as before.
    const TestDevice::Handler before = device.handler(0xB0);
    device.setHandler(0xB0, [before](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        // Only the single write of number 6 (contrast) is refused, answered with the one-byte
        // reply 2.
        if (r.payload.size() == 4 && r.payload[0] == 49 && r.payload[1] == 6)
            return TAnsiCharArray{2};
        return before(d, r);
    });
    TKSM_para edited = deviceSet(69);
    // Brightness (5) goes out before contrast and stays on the device. Saturation (7) and language
    // (52) come after the refusal and are never written.
    edited.Brightness = 11;
    edited.Contrast = 12;
    edited.Saturation = 13;
    edited.Language = 3;
    ASSERT_FALSE(run(edited, 0x0080 | 0x2000));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(),
              QStringLiteral("Modify the contrast of the video processor failed! Parameters setting not completed!"));
    EXPECT_EQ(word(5), 11);
    EXPECT_NE(word(7), 13);
    EXPECT_NE(word(52), 3);
    // A failed run hands back no parameters.
    EXPECT_TRUE(params.empty());
    // The bracket set for the two groups was cleared before the end.
    EXPECT_EQ(device.processor().modeBits.at(9) & 0x04, 0);
}

TEST_F(SetupParasTest, FamilyZeroEarlyEndsInsideTheBracketClearItToo)
{
    // Each case spoils the device once the first write of the run is done.
    struct Case {
        // Shown through SCOPED_TRACE.
        const char *name;
        Word sign;
        // Edits two values so the run writes more than once.
        void (*change)(TKSM_para &);
        const char *doneWrite; // the step text of the first write
        bool failQueries; // else the device turns busy
        TSendResult code;
        bool stop = false; // and the job is asked to stop
    };
    // Timeout case: register 9 drops to 0x00 after the brightness write, so the idle poll before
    // contrast never succeeds. Read case: queries (54) are answered with 2 after the switch-mode
    // write. Stop case: like the first, with a stop request added.
    const Case cases[] = {
        {"idle poll that times out", 0x0080 | 0x2000,
         [](TKSM_para &e) {
             e.Brightness = 31;
             e.Contrast = 32;
         },
         "Modify the brightness of the video processor", false, seKSMBusyErr},
        {"re-read before the crop that fails", 0x0020 | 0x0100,
         [](TKSM_para &e) {
             e.Switch_Effect = !e.Switch_Effect;
             e.Cut_W = 640;
         },
         "Set the switch mode of the video processor", true, seKSMReadErr},
        // The bracket's clearing goes out all the same: a stop ends a job
        // as its own failure does.
        {"stop while it waits for the busy device", 0x0080 | 0x2000,
         [](TKSM_para &e) {
             e.Brightness = 41;
             e.Contrast = 42;
         },
         "Modify the brightness of the video processor", false, seSendError, true},
    };
    useModel(Family0Type, 0, 2);
    // The plain handler answers everything the wrapper does not spoil, and it is restored after
    // the loop.
    const TestDevice::Handler plain = device.handler(0xB0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool spoiled = false;
        // Register 9 is set back to idle for each case, because the busy cases leave it at 0x00.
        device.setReg(9, 0x09);
        // The handler captures spoiled and the case by reference. It fails queries only once
        // spoiled is set and the case asks for it.
        device.setHandler(0xB0, [&spoiled, &c, plain](TestDevice &d, const DeviceRequest &r) {
            if (spoiled && c.failQueries && !r.payload.empty() && r.payload[0] == 54)
                return std::optional<TAnsiCharArray>(TAnsiCharArray{2});
            return plain(d, r);
        });
        onText = [&](const QString &text) {
            // Fires once, on the success text of the case's first write.
            if (!spoiled && text.startsWith(QLatin1String(c.doneWrite)) && text.endsWith(" successfully!")) {
                spoiled = true;
                if (!c.failQueries)
                    device.setReg(9, 0x00);
                if (c.stop)
                    shared.LinkAbortRequest = true;
            }
        };
        TKSM_para edited = deviceSet(69);
        c.change(edited);
        EXPECT_FALSE(run(edited, c.sign));
        // The stop request is shared state and must be cleared before the next case runs.
        shared.LinkAbortRequest = false;
        EXPECT_TRUE(spoiled);
        EXPECT_EQ(link.FSendResult, c.code);
        // Whatever ended the run, the bracket bit is clear.
        EXPECT_EQ(device.processor().modeBits.at(9) & 0x04, 0);
        onText = nullptr;
    }
    device.setHandler(0xB0, plain);
}

TEST_F(SetupParasTest, InterruptionHalfWayIsReportedAsNotCompleted)
{
    useModel(Family0Type, 0, 2);
    TKSM_para edited = deviceSet(69);
    edited.Brightness = 21;
    edited.Contrast = 22;
    edited.Saturation = 23;
    // A stop is requested right after brightness is confirmed. Brightness (5) reaches the device
    // but contrast (6) does not.
    onText = [this](const QString &text) {
        if (text == QStringLiteral("Modify the brightness of the video processor successfully!"))
            shared.LinkAbortRequest = true;
    };
    EXPECT_FALSE(run(edited, 0x0080));
    shared.LinkAbortRequest = false;
    EXPECT_EQ(link.FSendResult, seSendError);
    EXPECT_EQ(lastText(),
              QStringLiteral("Setting video processor parameters failed! Parameters setting not completed!"));
    EXPECT_EQ(word(5), 21);
    EXPECT_NE(word(6), 22);
    EXPECT_TRUE(params.empty());
}

TEST_F(SetupParasTest, ApplyAllStopsAfterTheVersion)
{
    useModel(Family0Type, 0, 2);
    TKSM_para edited = deviceSet(69);
    edited.Brightness = 1;
    // With bApplyAll true, only one request, 0x82, goes out, and the run then ends with a setup
    // error.
    EXPECT_FALSE(run(edited, ParamSetAllGroups, true));
    ASSERT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(device.requests().front().command, 0x82);
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(),
              QStringLiteral("Setting video processor parameters failed! Parameters setting not completed!"));
}

TEST_F(SetupParasTest, FamilyZeroOutputResolution)
{
    useModel(Family0Type, 0, 2);
    // Switched to automatic: the mode alone goes out.
    setWord(17, 1);
    // Word 17 starts at 1 and becomes 0 from ResoOut_Mode false. The edited ordinal 5 is not sent,
    // so word 4 keeps 3.
    setWord(4, 3);
    TKSM_para edited = deviceSet(69);
    edited.ResoOut_Mode = false;
    edited.ResoOut_Ord = 5;
    ASSERT_TRUE(run(edited, 0x0001));
    EXPECT_EQ(singleWrites(), std::vector<Byte>{17});
    EXPECT_EQ(word(17), 0);
    EXPECT_EQ(word(4), 3);

    // Manual with a custom resolution: the record, then a read after the reset.
    device.clearRequests();
    setWord(17, 1);
    // The set is read again from the device, so only the custom resolution differs.
    edited = deviceSet(69);
    edited.ResoOut_Ord = 1;
    edited.ResoOut_L = 1280;
    edited.ResoOut_V = 720;
    edited.ResoOut_Freq = 50;
    ASSERT_TRUE(run(edited, 0x0001));
    // The record goes out as sub-code 83 alone. Words 14, 15 and 16 then hold 1280, 720 and 50.
    EXPECT_EQ(writes(), std::vector<Byte>{83});
    EXPECT_EQ(word(14), 1280);
    EXPECT_EQ(word(15), 720);
    EXPECT_EQ(word(16), 50);
    EXPECT_EQ(lastText(), QStringLiteral("Setting video processor parameters successfully!"));
}

TEST_F(SetupParasTest, FamilyZeroDviInputResolutionGoesOutWithItsRouting)
{
    useModel(Family0Type, 0, 2);
    TKSM_para edited = deviceSet(69);
    // Adding 2 makes the ordinal differ from the device's value.
    edited.ResoIn_DVI_Ord = Word(edited.ResoIn_DVI_Ord + 2);
    ASSERT_TRUE(run(edited, 0x0002 | 0x0004));
    const std::vector<TAnsiCharArray> inputs = payloads(0x86);
    ASSERT_EQ(inputs.size(), 1u);
    // The single 0x86 payload is 0x81 followed by the ordinal's low byte.
    EXPECT_EQ(inputs[0][0], 0x81);
    EXPECT_EQ(inputs[0][1], Byte(edited.ResoIn_DVI_Ord));
    EXPECT_EQ(lastText(), QStringLiteral("Setting video processor parameters successfully!"));
}

// ---- families 1 and 2 -------------------------------------------------------

TEST_F(SetupParasTest, PerWindowCropModelWritesTheWholeSetWhenTheLedSizeChanged)
{
    // Family 1, two windows, with a crop per window.
    useModel(Family1Type, 1, 2, true);
    TKSM_para edited = deviceSet(170);
    edited.LED_W = 1920;
    edited.LED_H = 1080;
    edited.Brightness = 33;
    ASSERT_TRUE(run(edited, ParamSetAllGroups));
    // With the LED size changed, the only write is the whole set as sub-code 87.
    EXPECT_EQ(writes(), std::vector<Byte>{87});
    TAnsiCharArray whole;
    // The expected block is BuildAllParams of the job's final set with 87 in front.
    BuildAllParams(edited, whole);
    whole.insert(whole.begin(), 87);
    const std::vector<TAnsiCharArray> b0 = payloads(0xB0);
    ASSERT_EQ(b0.size(), 3u); // read, block, read
    EXPECT_EQ(b0[1], whole);
    EXPECT_EQ(word(1), 1920);
    EXPECT_EQ(word(2), 1080);
    // Two parameter records arrive, the first flagged bRefreshEnable. No read-back status follows
    // a whole-set write.
    EXPECT_EQ(params.size(), 2u);
    EXPECT_TRUE(params.front().bRefreshEnable);
    EXPECT_FALSE(handedOver);
    EXPECT_EQ(lastText(), QStringLiteral("Setting video processor parameters successfully!"));
}

TEST_F(SetupParasTest, PerWindowCropModelSendsOnlyTheChangedValuesAndHandsOverTheReadBack)
{
    useModel(Family1Type, 1, 2, true);
    TKSM_para edited = deviceSet(170);
    // Adding 7 makes brightness the only difference.
    edited.Brightness = Word(edited.Brightness + 7);
    ASSERT_TRUE(run(edited, ParamSetAllGroups));
    const std::vector<TAnsiCharArray> b0 = payloads(0xB0);
    ASSERT_EQ(b0.size(), 2u);
    // The block carries [87][number 6][value low byte][0].
    EXPECT_EQ(b0[1], (TAnsiCharArray{87, 6, Byte(edited.Brightness), 0}));
    EXPECT_EQ(word(6), edited.Brightness);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].Para, (std::vector<tag_KSMonePara>{{6, edited.Brightness}}));
    // After a change-only write the job hands over read-back settings: enabled, four retries, the
    // special poll interval and the request text.
    ASSERT_TRUE(handedOver);
    EXPECT_TRUE(handedOver->Enable);
    EXPECT_EQ(handedOver->RetryCount, 4);
    EXPECT_EQ(handedOver->IntervalTime, timing.IdlePollIntervalSpecial.load());
    EXPECT_EQ(handedOver->MessageStr, QStringLiteral("Setting video processor parameters"));
    EXPECT_EQ(handedOver->KSM_Type, Family1Type);
    // This path ends with "accomplish!" rather than "successfully!".
    EXPECT_EQ(lastText(), QStringLiteral("Setting video processor parameters accomplish!"));
}

TEST_F(SetupParasTest, WindowThatIsOffIsSwitchedOnBeforeItMoves)
{
    useModel(Family2Type, 2, 2);
    // Word numbers of window 2, indexed by column.
    const auto &w2 = WindowParamNumbers[1];
    setWord(w2[WinCol_Type], 0x0100); // off
    TKSM_para edited = deviceSet(170);
    edited.GetWindow_Paras(1).Win_X = 640;
    edited.GetWindow_Paras(1).Win_W = 320;
    ASSERT_TRUE(run(edited, 0x0002));
    // Sub-code 49 switches the window on first, then the position and size go out as 81.
    // Afterwards the type word reads 0x0900.
    EXPECT_EQ(writes(), (std::vector<Byte>{49, 81}));
    EXPECT_EQ(word(w2[WinCol_Type]), 0x0900);
    EXPECT_EQ(word(w2[WinCol_X]), 640);
    EXPECT_EQ(word(w2[WinCol_W]), 320);
    ASSERT_TRUE(handedOver);
    // Family 2 hands over the plain poll interval; family 1's change-only write hands over the
    // special one.
    EXPECT_EQ(handedOver->IntervalTime, timing.IdlePollInterval.load());
}

TEST_F(SetupParasTest, CropOfTheDevicesSelectedWindowIsWrittenWithItsOwnCommand)
{
    useModel(Family2Type, 2, 2);
    // Window 1 shows source 3, so the crop entry for source 3 is the one written.
    setWord(WindowParamNumbers[0][WinCol_Source], 3);
    TKSM_para edited = deviceSet(170);
    Word W, H, X, Y;
    // GetCropEntry must find an entry for window 0 and source 3 before SetCropEntry changes it.
    ASSERT_TRUE(GetCropEntry(session.CurrentModelRange, edited, 0, 3, W, H, X, Y));
    bool changed = false;
    SetCropEntry(session.CurrentModelRange, edited, 0, 3, 400, 300, 8, 4, changed);
    ASSERT_TRUE(run(edited, 0x0004));
    // Only sub-code 82 goes out, and the reply carries the four crop words.
    EXPECT_EQ(writes(), std::vector<Byte>{82});
    const auto &crop = CropParamNumbers[0][3];
    EXPECT_EQ(word(crop[CropK_W]), 400);
    EXPECT_EQ(word(crop[CropK_H]), 300);
    EXPECT_EQ(word(crop[CropK_X]), 8);
    EXPECT_EQ(word(crop[CropK_Y]), 4);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].Para.size(), 4u);
    ASSERT_TRUE(handedOver);
}

TEST_F(SetupParasTest, CropOfAWindowThatGetsItsSourceInTheBlockFollowsTheBlock)
{
    useModel(Family2Type, 2, 2);
    setWord(WindowParamNumbers[0][WinCol_Source], 0);
    setWord(WindowParamNumbers[1][WinCol_Source], 1);
    TKSM_para edited = deviceSet(170);
    // Window 1 is selected at the start, while source 3, whose crop is edited, is only reached by
    // window 2 through the block.
    ASSERT_EQ(edited.Select_Window, 0);
    edited.GetWindow_Paras(1).Win_Source = 3;
    bool changed = false;
    SetCropEntry(session.CurrentModelRange, edited, 0, 3, 200, 100, 2, 1, changed);
    ASSERT_TRUE(run(edited, ParamSetAllGroups));
    // The block moves window 2 to source 3; then window 2 is selected and its crop written.
    EXPECT_EQ(writes(), (std::vector<Byte>{87, 49, 82}));
    EXPECT_EQ(word(WindowParamNumbers[1][WinCol_Source]), 3);
    // Word 62 reads 1 after the single write 49.
    EXPECT_EQ(word(62), 1);
    EXPECT_EQ(word(CropParamNumbers[0][3][CropK_W]), 200);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->IntervalTime, timing.IdlePollInterval.load());
}

TEST_F(SetupParasTest, CropAfterABlockThatIsNeverReportedDoneIsAFailure)
{
    useModel(Family2Type, 2, 2);
    const QString busyText = QStringLiteral("The video processor is busy, please try again later!");
    const TestDevice::Handler plain = device.handler(0xB0);
    // The device takes the block but never reports it applied: it goes on
    // answering busy, or it is gone (no reply to any poll after the block).
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone" : "busy");
        // Faults and register 9 are reset on each pass, because the gone pass leaves a silence
        // fault on 0xA1.
        device.clearFaults();
        device.setReg(9, 0x09);
        setWord(WindowParamNumbers[0][WinCol_Source], 0);
        setWord(WindowParamNumbers[1][WinCol_Source], 1);
        // When the block (sub-code 87) arrives, register 9 is set to 0x01 instead of SetUp's 0x09.
        // In the gone pass, every later 0xA1 request also goes unanswered.
        device.setHandler(0xB0, [plain, gone](TestDevice &d, const DeviceRequest &r) {
            if (!r.payload.empty() && r.payload[0] == 87) {
                d.setReg(9, 0x01);
                if (gone)
                    d.setFault(0xA1, {.kind = DeviceFault::Silence});
            }
            return plain(d, r);
        });
        device.clearRequests();
        sink.messages.clear();
        // run does not reset handedOver, so it is cleared here.
        handedOver.reset();
        TKSM_para edited = deviceSet(170);
        edited.GetWindow_Paras(1).Win_Source = 3;
        bool changed = false;
        SetCropEntry(session.CurrentModelRange, edited, 0, 3, 200, 100, 2, 1, changed);
        EXPECT_FALSE(run(edited, ParamSetAllGroups));
        // Only the block went out; neither the selection write nor the crop followed.
        EXPECT_EQ(writes(), std::vector<Byte>{87});
        EXPECT_FALSE(handedOver);
        // Silence ends as SeNoAnswer with the crop failure naming HDMI2, and no busy text appears.
        // A device that keeps answering busy ends as seKSMBusyErr.
        if (gone) {
            EXPECT_EQ(link.FSendResult, SeNoAnswer);
            EXPECT_EQ(lastText(), QStringLiteral("Modify the crop parameter of the HDMI2 failed! Please check whether "
                                                 "the serial port is connected to a video processor or restart "
                                                 "the video processor!"));
            EXPECT_FALSE(texts().contains(busyText)) << "silence is never called busy";
        } else {
            EXPECT_EQ(link.FSendResult, seKSMBusyErr);
            EXPECT_EQ(lastText(),
                      QStringLiteral("Setting video processor parameters failed! Parameters setting not completed!"));
        }
    }
}

TEST_F(SetupParasTest, NothingSelectedOnFamiliesOneToThreeOnlyReads)
{
    struct Case {
        Word type, protocol;
        bool perWindowCrop;
        int count;
    };
    // Four models across families 1 to 3, each read with its own word count.
    for (const Case &c : {Case{Family1Type, 1, true, 170}, Case{Family2Type, 2, false, 170},
                          Case{SeparateLedType, 3, false, 188}, Case{0x6152, 3, false, 188}}) {
        SCOPED_TRACE(c.type);
        useModel(c.type, c.protocol, 2, c.perWindowCrop);
        device.clearRequests();
        params.clear();
        handedOver.reset();
        TKSM_para edited = deviceSet(c.count);
        // Brightness differs, but with sign 0 nothing is written and nothing is handed over.
        edited.Brightness = Word(edited.Brightness + 1);
        ASSERT_TRUE(run(edited, 0));
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(params.size(), 1u);
        EXPECT_FALSE(handedOver);
        EXPECT_EQ(lastText(), QStringLiteral("Setting video processor parameters successfully!"));
    }
}

// ---- family 3 ---------------------------------------------------------------

TEST_F(SetupParasTest, SeparateLedListModelSendsTheLedFirstThenEverything)
{
    // Family 3 with a separate LED list and one window.
    useModel(SeparateLedType, 3, 1);
    TKSM_para edited = deviceSet(188);
    edited.LED_W = 2560;
    edited.Contrast = Word(edited.Contrast + 3);
    QStringList texts;
    // Every text is collected so the read-back text can be searched for, not just the last one.
    onText = [&](const QString &text) { texts << text; };
    ASSERT_TRUE(run(edited, ParamSetAllGroups));
    onText = nullptr;
    const QString readBack = QStringLiteral("Setting video processor parameters accomplish! Read-back data");
    // The read-back text continues after this prefix, so only its start is compared.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(readBack); }))
        << texts.join(QLatin1Char('|')).toStdString();
    std::vector<TAnsiCharArray> lists;
    // Every sub-code 49 payload of at least two bytes counts here, including the long lists.
    for (const TAnsiCharArray &p : payloads(0xB0))
        if (p.size() >= 2 && p[0] == 49)
            lists.push_back(p);
    ASSERT_EQ(lists.size(), 2u);
    // The LED list comes first: after 49 and 0xC0 come number 101 with 2560 as the bytes 0x00,
    // 0x0A, then number 102 with LED_H low byte first.
    EXPECT_EQ(lists[0], (TAnsiCharArray{49, 0xC0, 101, 0x00, 0x0A, 102, Byte(edited.LED_H & 0xFF),
                                        Byte(edited.LED_H >> 8)}));
    EXPECT_GT(lists[1].size(), 30u); // every group, not only the contrast
    EXPECT_EQ(word(101), 2560);
    EXPECT_EQ(word(7), edited.Contrast);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(lastText(), QStringLiteral("Setting video processor parameters accomplish!"));
}

// The operator switches to Russian while the job waits for the device to be
// idle before the block of changed values: the block's own texts, the end and
// the request text the read-back is handed read wholly Russian.
TEST_F(SetupParasTest, TextsAfterALanguageSwitchMidStepAreWhollyInTheNewLanguage)
{
    useModel(Family1Type, 1, 2, true);
    TKSM_para edited = deviceSet(170);
    edited.Brightness = Word(edited.Brightness + 7);
    // Wrapping the N_ mark in DeviceText lets the request text follow the current language, which
    // the handover check below relies on.
    requestText = DeviceText(N_("Setting %s parameters")); // as the main window makes it
    // The watch switches to Russian when it sees this wait text and records every later text in
    // watch.after.
    LanguageSwitchWatch watch(QStringLiteral("ru"), [](const QString &text) {
        return text == "Setting video processor parameters, please wait ...";
    });
    onText = [&](const QString &text) { watch.see(text); };

    ASSERT_TRUE(run(edited, ParamSetAllGroups));
    onText = nullptr;
    ASSERT_TRUE(watch.switched);
    ExpectWhollyRussian(watch.after);
    EXPECT_TRUE(watch.after.contains(QStringLiteral("Настройка параметров видеопроцессора, подождите ...")))
        << qPrintable(watch.after.join(QLatin1Char('\n')));
    // The last text is the Russian form of "accomplish!".
    EXPECT_EQ(watch.after.last(), QStringLiteral("Настройка параметров видеопроцессора — выполнено!"));
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->MessageStr(), QStringLiteral("Настройка параметров видеопроцессора"));
}

TEST_F(SetupParasTest, RefusedListWriteIsASetupError)
{
    useModel(SeparateLedType, 3, 1);
    TKSM_para edited = deviceSet(188);
    edited.Contrast = Word(edited.Contrast + 3);
    // In family 3 contrast is word 7, as the LED-list test checks, so the processor refuses the
    // only changed value.
    device.updateProcessor([](ProcessorState &s) { s.refusedParams = {7}; });
    ASSERT_FALSE(run(edited, 0x0010));
    EXPECT_EQ(link.FSendResult, seKSMSetupErr);
    EXPECT_EQ(lastText(),
              QStringLiteral("Setting video processor parameters failed! Parameters setting not completed!"));
    // A refused list write hands over neither read-back settings nor parameters.
    EXPECT_FALSE(handedOver);
    EXPECT_TRUE(params.empty());
}

TEST_F(SetupParasTest, UnreadableDeviceEndsBeforeAnyWrite)
{
    useModel(Family1Type, 1, 2, true);
    TKSM_para edited = deviceSet(170);
    edited.Brightness = 1;
    // Silence on every 0xB0 request makes the first read fail, so nothing is written and the run
    // ends with a read error.
    device.setFault(0xB0, DeviceFault{DeviceFault::Silence});
    ASSERT_FALSE(run(edited, ParamSetAllGroups));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_EQ(lastText(), QStringLiteral("Query video processor parameters failed! Parameters setting not completed!"));
}

TEST_F(SetupParasTest, RegisteredJobRunsOnTheWorkerThreadWithTheStagedSet)
{
    useModel(Family1Type, 1, 2, true);
    TKSM_para edited = deviceSet(170);
    edited.Brightness = Word(edited.Brightness + 5);
    closeLink();
    // A link of its own, so that its serial port is made on the worker thread.
    TCommunication workerLink{shared};
    workerLink.FKSM_Comm_Mode = Serial_connect;
    workerLink.FtagKSMPort.FszComPort = QString::fromStdString(device.ptyPath());
    workerLink.FtagKSMPort.FnCloseWait = 0;
    workerLink.FtagKSMPort.FnPollInterval = 2;
    JobSessionEnabler enabler{session};
    TCommunicateThread worker{shared, &enabler};
    // Registration gives the worker the parameter-set jobs that the SendType_KSM_SetupParas
    // request below needs.
    RegisterParamSetJobs(worker);
    // This handler records only the handover, so params and onText stay unused in this test.
    sink.onMessage = [this](const ReceivedMessage &, const TJobRecord &record) {
        if (const auto *r = RecordOf<tag_ReadBackStatus>(record))
            handedOver = *r;
    };
    workerLink.FSendType = SendType_KSM_SetupParas;
    // The request carries the staged copy of edited and address 1, which comes back in the
    // handover.
    ASSERT_TRUE(worker.SendCommand(workerLink, {.form = RequestForm::ParaSetSign,
                                                .szMessagestr = QStringLiteral("Setting video processor parameters"),
                                                .hdl = hdl(),
                                                .nksmtype = Family1Type,
                                                .nAddress_No = 1,
                                                .nSpecialSign = ParamSetAllGroups,
                                                .ZRA_Paras = CopyParaSet(edited)}));
    QElapsedTimer timer;
    timer.start();
    // Events are processed in 5 ms slices for up to 5000 ms, until the worker reports a finished
    // request.
    while (worker.finishedRequests() == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(worker.finishedRequests(), 1u);
    worker.shutdown();
    EXPECT_EQ(sink.finalResult(), std::optional<TSendResult>(seOK));
    // The brightness change reached word 6 through the worker's own link.
    EXPECT_EQ(word(6), edited.Brightness);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->Address_No, 1);
}

} // namespace
