/*
 * Checks the rules under the mode page: which request each family sends for a user-mode read,
 * setup, save or clear, and which parameter a fixed mode is written to. It also covers when the
 * listing is emptied and how granted and demo actions edit the Usermode and Usermode1 words.
 * Finally it checks how those words become pressed buttons, sheet choices and current-mode text.
 * Modes 0–7 and 16–23 are user modes (buttons 1–8 and 9–16), 8 is the current mode and 9–12 are
 * fixed modes 1–4. Usermode's low byte holds the current mode and its high byte the stored bits of
 * slots 0–7, while Usermode1 holds those of slots 8–15.
 */
#include "ui/pages/mode_rules.h"

#include "model/ksm_para.h"

#include <gtest/gtest.h>

namespace {

// One expected plan: ordinal, value and sign are the numbers sent, and para says which parameter
// set goes with the request.
struct RequestCase {
    Word family;
    UserModeOp op;
    Word mode;
    TSendType kind;
    SendForm form;
    Byte ordinal;
    Word value;
    Word sign;
    ParaSource para;
    const char *status;
};

TEST(ModeRequest, FollowsTheFamilyTable)
{
    const RequestCase cases[] = {
        // User mode 12 is mode number 19; families 1 to 3 read it by number.
        {1, UserModeOp::Read, 19, SendType_KSM_ReadModeUser, SendForm::Ordinal, 19, 0, 0,
         ParaSource::None, "Query the parameters of the user mode 12"},
        {3, UserModeOp::Read, 19, SendType_KSM_ReadModeUser, SendForm::Ordinal, 19, 0, 0,
         ParaSource::None, "Query the parameters of the user mode 12"},
        // Family 0 reads user mode 3 by number + 1.
        {0, UserModeOp::Read, 2, SendType_KSM_ReadModeUser, SendForm::Ordinal, 3, 0, 0,
         ParaSource::None, "Query the parameters of the user mode 3"},
        {0, UserModeOp::Setup, 2, SendType_ZRB_Setupmode, SendForm::Ordinal, 3, 0, 0,
         ParaSource::None, "Set the mode of the video processor to user mode 3"},
        {0, UserModeOp::Save, 2, SendType_ZRB_SaveMode, SendForm::ParaSetSign, 0, 0, 3,
         ParaSource::DeviceState, "Save the parameters of video processor to the user mode 3"},
        {0, UserModeOp::Clear, 2, SendType_ZRB_Clearmode, SendForm::Ordinal, 3, 0, 0,
         ParaSource::None, "Clear the parameters of the user mode 3"},
        {2, UserModeOp::Setup, 17, SendType_ZRA_Modepara, SendForm::ValueSign, 0, 17, 0,
         ParaSource::None, "Set the mode of the video processor to user mode 10"},
        {3, UserModeOp::Save, 5, SendType_ZRA_Modepara, SendForm::ValueSign, 0, 5, 1,
         ParaSource::None, "Save the parameters of video processor to the user mode 6"},
        {1, UserModeOp::Clear, 23, SendType_ZRA_Modepara, SendForm::ValueSign, 0, 23, 2,
         ParaSource::None, "Clear the parameters of the user mode 16"},
    };
    // Family 0 uses the ZRB requests with the mode plus one (mode 2 → 3), and its save carries the
    // device state with that number as sign. Families 1 to 3 send setup, save and clear as one
    // mode-parameter request whose value is the mode and whose sign is 0, 1 or 2. Each status
    // names the user mode as slot + 1.
    for (const RequestCase &c : cases) {
        const std::optional<SendPlan> plan = modeRequest(c.family, c.op, c.mode);
        ASSERT_TRUE(plan) << c.family << " " << c.mode;
        EXPECT_EQ(plan->kind, c.kind) << c.status;
        EXPECT_EQ(plan->form, c.form) << c.status;
        EXPECT_EQ(plan->ordinal, c.ordinal) << c.status;
        EXPECT_EQ(plan->value, c.value) << c.status;
        EXPECT_EQ(plan->sign, c.sign) << c.status;
        EXPECT_EQ(plan->para, c.para) << c.status;
        EXPECT_EQ(plan->status, QString::fromLatin1(c.status));
    }
}

TEST(ModeRequest, NothingForUnknownFamiliesOrNumbersThatAreNoUserMode)
{
    EXPECT_FALSE(modeRequest(4, UserModeOp::Read, 3));
    // 8 is the current mode, 9 to 15 are no user mode, and 24 up to 255 lie past the last one.
    for (Word mode : {8, 9, 12, 13, 15, 24, 255})
        for (Word family : {0, 1, 3})
            EXPECT_FALSE(modeRequest(family, UserModeOp::Setup, mode)) << family << " " << mode;
}

TEST(FixedModeRequest, WritesTheModeNumberToTheFamilysParameter)
{
    const std::optional<SendPlan> p12 = fixedModeRequest(1, 10);
    ASSERT_TRUE(p12);
    // Family 1 writes fixed mode 2, number 10, to parameter 18 with sign 0.
    EXPECT_EQ(*p12, writePlan(18, 10, 0,
                                   "Set the mode of the video processor to Fixed mode 2"));
    EXPECT_EQ(fixedModeRequest(2, 10)->ordinal, 18);
    EXPECT_EQ(fixedModeRequest(3, 12)->ordinal, 54);
    EXPECT_EQ(fixedModeRequest(3, 12)->value, 12);
    // Family 0 and unknown family 4 have no fixed-mode parameter, and 8 and 13 lie outside fixed
    // modes 9 to 12.
    EXPECT_FALSE(fixedModeRequest(0, 10));
    EXPECT_FALSE(fixedModeRequest(4, 10));
    EXPECT_FALSE(fixedModeRequest(3, 8));
    EXPECT_FALSE(fixedModeRequest(3, 13));
}

TEST(UserModeAction, EmptiesTheListingAsEachFamilyDoes)
{
    // Families 1 to 3 empty the listing before a clear even asks for the link.
    UserModeAction a = userModeAction(2, UserModeOp::Clear, 3);
    // emptyListing empties the listing at once, while emptyListingOnSend empties it only once a
    // request goes out. Family 0 empties later than families 1 to 3, and a family 3 read empties
    // on send.
    EXPECT_TRUE(a.emptyListing);
    EXPECT_TRUE(a.request);
    a = userModeAction(0, UserModeOp::Clear, 3);
    EXPECT_FALSE(a.emptyListing);
    EXPECT_TRUE(a.emptyListingOnSend);
    a = userModeAction(3, UserModeOp::Read, 16);
    EXPECT_TRUE(a.emptyListingOnSend);
    a = userModeAction(3, UserModeOp::Save, 16);
    EXPECT_FALSE(a.emptyListing || a.emptyListingOnSend);
    // A save leaves the listing alone.
    EXPECT_TRUE(a.request);
}

TEST(ModeEdits, GrantedRequestsEditTheWordsOnFamiliesOneToThree)
{
    TKSM_para p;
    p.Usermode = 0x0008;
    p.Usermode1 = 0;
    // Mode 17 is slot 9, bit 1 of Usermode1, and the low byte becomes 17.
    EXPECT_TRUE(applyModeEdit(1, UserModeOp::Save, 17, p));
    EXPECT_EQ(p.Usermode1, 0x0002);
    EXPECT_EQ(p.Usermode, 17);
    // Mode 4 on family 3 sets high-byte bit 4 (0x10) and makes 4 current: 0x1004.
    EXPECT_TRUE(applyModeEdit(3, UserModeOp::Save, 4, p));
    EXPECT_EQ(p.Usermode, 0x1004);
    // Clearing the current mode leaves no stored mode current.
    EXPECT_TRUE(applyModeEdit(2, UserModeOp::Clear, 4, p));
    EXPECT_EQ(p.Usermode, 0x0008);
    EXPECT_TRUE(applyModeEdit(2, UserModeOp::Setup, 17, p));
    EXPECT_EQ(p.Usermode, 17);
    // Clearing a mode that isn't current only drops its bit; mode 16 is slot 8, bit 0 of
    // Usermode1, which isn't set, so 0x0002 stays.
    EXPECT_TRUE(applyModeEdit(2, UserModeOp::Clear, 16, p));
    EXPECT_EQ(p.Usermode, 17) << "another mode stays current";
    EXPECT_EQ(p.Usermode1, 0x0002);

    const TKSM_para before = p;
    // Family 0, a read, and mode 9, a fixed mode, each edit nothing and return false.
    EXPECT_FALSE(applyModeEdit(0, UserModeOp::Save, 4, p));
    EXPECT_FALSE(applyModeEdit(1, UserModeOp::Read, 4, p));
    EXPECT_FALSE(applyModeEdit(1, UserModeOp::Save, 9, p));
    EXPECT_EQ(p, before);
}

TEST(ModeEdits, DemoEditsBothSets)
{
    TKSM_para edited, device;
    edited.Usermode = device.Usermode = 0x0008;
    edited.Usermode1 = device.Usermode1 = 0;

    // Family 0: "Setup user mode" changes no field.
    applyDemoModeEdit(0, UserModeOp::Setup, 3, edited, device);
    EXPECT_EQ(edited, device);
    EXPECT_EQ(edited.Usermode, 0x0008);

    // Save sets the slot's bit and makes it current in both sets.
    applyDemoModeEdit(0, UserModeOp::Save, 3, edited, device);
    EXPECT_EQ(edited.Usermode, 0x0803);
    EXPECT_EQ(device.Usermode, 0x0803);
    // Mode 20 is slot 12, bit 4 of Usermode1 (0x0010); the high byte keeps slot 3's bit, so
    // Usermode reads 0x0814.
    applyDemoModeEdit(1, UserModeOp::Save, 20, edited, device);
    EXPECT_EQ(edited.Usermode, 0x0814);
    EXPECT_EQ(edited.Usermode1, 0x0010);
    EXPECT_EQ(device.Usermode1, 0x0010);

    // Setup on families 1 to 3 makes the mode current in both.
    applyDemoModeEdit(2, UserModeOp::Setup, 3, edited, device);
    EXPECT_EQ(device.Usermode, 0x0803);

    // Clearing the current mode sets the low byte to 8.
    applyDemoModeEdit(3, UserModeOp::Clear, 3, edited, device);
    EXPECT_EQ(edited.Usermode, 0x0008);
    EXPECT_EQ(device.Usermode, 0x0008);
    // Mode 20 isn't current, so only its Usermode1 bit is cleared in both sets.
    applyDemoModeEdit(3, UserModeOp::Clear, 20, edited, device);
    EXPECT_EQ(edited.Usermode1, 0);
    EXPECT_EQ(device.Usermode1, 0);

    const TKSM_para before = edited;
    // A read is no edit, even in demo mode.
    applyDemoModeEdit(1, UserModeOp::Read, 3, edited, device);
    EXPECT_EQ(edited, before);
}

TEST(ModeDisplay, ButtonsAndSlots)
{
    // userModeSlot maps modes 0–7 to slots 0–7 and 16–23 to 8–15; userModeOfButton maps buttons
    // 1–8 to modes 0–7 and 9–16 to 16–23.
    EXPECT_EQ(userModeSlot(7), 7);
    EXPECT_EQ(userModeSlot(16), 8);
    EXPECT_EQ(userModeSlot(23), 15);
    EXPECT_FALSE(userModeSlot(8));
    EXPECT_FALSE(userModeSlot(24));
    EXPECT_EQ(userModeOfButton(1), 0);
    EXPECT_EQ(userModeOfButton(9), 16);
    EXPECT_EQ(userModeOfButton(16), 23);
    EXPECT_FALSE(userModeOfButton(17));
    EXPECT_FALSE(userModeOfButton(0));

    // The pressed button is the low byte's slot + 1 (0x05 → 6; 0x13 = 19 → 12), whatever the high
    // byte. Mode 8, fixed modes and family 0 give 0.
    EXPECT_EQ(userModeButtonDown(0x0F05, true), 6);
    EXPECT_EQ(userModeButtonDown(0x0013, true), 12);
    EXPECT_EQ(userModeButtonDown(0x0013, false), 0) << "family 0 shows no pressed button";
    EXPECT_EQ(userModeButtonDown(0x0008, true), 0);
    EXPECT_EQ(userModeButtonDown(0x000A, true), 0);
}

TEST(ModeDisplay, FixedModeFamilyAndPressedButton)
{
    const struct {
        Word deviceMode, usermode;
        FixedModeView view;
    } cases[] = {
        {4, 0x000A, {FixedFamily::Field, 2}},
        {1, 0x0009, {FixedFamily::Field, 1}},
        {3, 0x010C, {FixedFamily::Horizontal, 4}},
        {2, 0x000B, {FixedFamily::Vertical, 3}},
        {7, 0x000B, {FixedFamily::Vertical, 3}},
        // Mode 8 presses the invisible button, which releases the four.
        {4, 0x0008, {FixedFamily::Field, 0}},
        {1, 0x0003, {FixedFamily::Field, 0}},
        {1, 0x000D, {FixedFamily::Field, 0}},
    };
    // deviceMode picks the family, and the low byte minus 8 picks the button when the low byte
    // lies in 9 to 12, otherwise 0.
    for (const auto &c : cases)
        EXPECT_EQ(fixedModeView(c.deviceMode, c.usermode), c.view) << c.deviceMode << " " << c.usermode;
}

TEST(ModeDisplay, CurrentModeNames)
{
    EXPECT_EQ(currentModeText(0x0305).text, "User mode 6");
    EXPECT_EQ(currentModeText(0x0011).text, "User mode 10");
    EXPECT_EQ(currentModeText(0x000A).text, "Fixed mode 2");
    EXPECT_EQ(currentModeText(0x0008).text, "Current mode");
    // A number the table lacks shows as the current mode and is kept as 8.
    const CurrentModeText unknown = currentModeText(0x010E);
    EXPECT_EQ(unknown.text, "Current mode");
    EXPECT_EQ(unknown.usermode, 0x0108);
    EXPECT_EQ(currentModeText(0x0305).usermode, 0x0305);
}

TEST(ModeShown, TheModePageShowsAModeTheTableHasElseTheCurrentMode)
{
    struct Case {
        const char *what;
        Word usermode;
        bool fixedModes;
        QString text;
        Word kept;
        std::optional<bool> fixedSheet;
    };
    const Case cases[] = {
        {"a user mode", 0x0305, true, "User mode 6", 0x0305, false},
        {"a fixed mode", 0x000A, true, "Fixed mode 2", 0x000A, true},
        {"the current mode leaves the sheet", 0x0008, true, "Current mode", 0x0008, std::nullopt},
        {"no such mode becomes the current mode", 0x0041, true, "Current mode", 0x0008, false},
        {"the high byte is kept", 0x0241, false, "Current mode", 0x0208, false},
        {"a fixed mode without fixed modes", 0x000A, false, "Current mode", 0x0008, false},
        {"a user mode without fixed modes", 0x0011, false, "User mode 10", 0x0011, false},
    };
    for (const Case &c : cases) {
        // fixedSheet is true for a fixed mode, false for a user mode or an unknown number, and
        // empty for the current mode 8, which leaves the sheet as it is. With fixed modes off, a
        // fixed number counts as unknown and becomes 8, keeping the high byte.
        const ModeShown shown = modeShown(c.usermode, c.fixedModes);
        EXPECT_EQ(shown.text, c.text) << c.what;
        EXPECT_EQ(shown.usermode, c.kept) << c.what;
        EXPECT_EQ(shown.fixedSheet, c.fixedSheet) << c.what;
    }
}

} // namespace
