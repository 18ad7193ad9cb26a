/*
 * Checks windowWriteRequest, which turns one window operation on one image into the request a
 * device family takes, or into none when the family or the image does not take it, and
 * changedWindows, which picks what a delayed send writes. Both tests run tables: each row gets a
 * fresh range for its family and a fresh four-image set, calls the function and compares the
 * result. A request is checked by kind and sign and then either by parameter and value or, for
 * whole-set requests, by the set it carries. Rows for one operation on several families show where
 * the numbers differ.
 */
#include "ui/layout/window_requests.h"

#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace {

// One expected outcome; in rows with sent false, only the has-value check runs, so the later
// fields are never read.
struct RequestCase {
    const char *name;
    Word family;
    WindowOp op;
    // Image index, 0 for image 1.
    Word n;
    // The operation's argument, such as the rotation, status, source or hot-spare value.
    Word value;
    bool sent;
    TSendType kind = SendType_KSM_WriteComPara;
    Byte parameter = 0;
    // Only checked for requests that carry one parameter rather than the whole set.
    Word sentValue = 0;
    Word sign = 0;
    // Empty text skips the message check.
    const char *text = "";
};

TEST(WindowWriteRequest, ByFamily)
{
    // Window words: image 2 closed with rotation 1, image 3 closed, image 4 open.
    const Word t3 = 0x0000;
    // Traced rows: f2 closing image 4 turns 0x0801 into 0x0001; f1 black screen turns 0x0801 into
    // 0x0901; f1 freezing image 2 adds its bit to Static_Frame 0x0001, giving 0x0003, while f3
    // with value 0 keeps 0x0001; hot-spare value 5 goes out as 4 on family 3 but as 5 on family 1.
    const RequestCase cases[] = {
        {"f0 open image 2", 0, WindowOp::Open, 1, 0, true, SendType_KSM_WriteComPara, 18, 1, 0,
         "Open the image 2 of the video processor"},
        {"f0 close image 2", 0, WindowOp::Close, 1, 0, true, SendType_KSM_WriteComPara, 18, 0, 0},
        {"f0 close image 3", 0, WindowOp::Close, 2, 0, false},
        {"image 1 is never opened", 1, WindowOp::Open, 0, 0, false},
        {"f1 open image 3", 1, WindowOp::Open, 2, 0, true, SendType_KSM_WriteComPara, 31, Word(t3 | 0x0800), 11},
        {"f3 open image 3", 3, WindowOp::Open, 2, 0, true, SendType_KSM_WriteComPara, 36, Word(t3 | 0x0800), 11},
        {"f2 close image 4", 2, WindowOp::Close, 3, 0, true, SendType_KSM_WriteComPara, 37, 0x0001, 11,
         "Close the image 4 of the video processor"},
        {"f1 black screen", 1, WindowOp::OutputStatus, 3, 1, true, SendType_KSM_WriteComPara, 37, 0x0901, 8,
         "Set the image 4 output status of the video processor to Black screen"},
        {"f0 output status", 0, WindowOp::OutputStatus, 0, 1, false},
        {"f1 rotation keeps the other bits", 1, WindowOp::Rotation, 3, 2, true, SendType_KSM_WriteComPara, 37,
         0x0802, 1, "Set the image 4 rotation type of the video processor to Mirror Vertically"},
        {"f0 rotation", 0, WindowOp::Rotation, 0, 1, false},
        {"f1 freeze image 2", 1, WindowOp::Freeze, 1, 1, true, SendType_KSM_WriteComPara, 61, 0x0003, 1,
         "Open the image 2 static frame of the video processor"},
        {"f3 freeze", 3, WindowOp::Freeze, 1, 0, true, SendType_KSM_WriteComPara, 59, 0x0001, 1},
        {"f3 hot spare none", 3, WindowOp::HotSpare, 0, 0, true, SendType_KSM_WriteComPara, 55, 255, 0,
         "Set the image 1 hotspare of the video processor to None"},
        {"f3 hot spare id 4", 3, WindowOp::HotSpare, 1, 5, true, SendType_KSM_WriteComPara, 56, 4, 0},
        {"f1 hot spare id 4", 1, WindowOp::HotSpare, 1, 5, true, SendType_KSM_WriteComPara, 58, 5, 0,
         "Set the image 2 hotspare of the video processor to DVI1"},
        {"f2 hot spare past the mask", 2, WindowOp::HotSpare, 1, 8, false},
        {"f0 hot spare", 0, WindowOp::HotSpare, 0, 2, true, SendType_KSM_WriteComPara, 42, 2, 0,
         "Set the image 1 hotspare of the video processor to CV1 & CV2"},
        {"f0 source", 0, WindowOp::Source, 1, 2, true, SendType_KSM_WriteComPara, 53, 2, 1,
         "Set the image 2 signal source of the video processor to HDMI1"},
        {"f3 source", 3, WindowOp::Source, 1, 2, true, SendType_KSM_WriteComPara, 29, 2, 0},
        {"f1 select", 1, WindowOp::SelectWindow, 2, 0, true, SendType_KSM_WriteComPara, 62, 2, 0,
         "Switch to Image 3"},
        {"f3 select", 3, WindowOp::SelectWindow, 2, 0, true, SendType_KSM_WriteComPara, 61, 2, 0},
        {"f0 select", 0, WindowOp::SelectWindow, 1, 0, false},
        {"f0 overlay", 0, WindowOp::GraphicStatus, 0, 1, true, SendType_KSM_WriteComPara, 33, 1, 0,
         "Modify the graphic overlay status of the video processor"},
        {"f1 overlay", 1, WindowOp::GraphicStatus, 0, 1, false},
        {"f0 text colour", 0, WindowOp::TextColor, 0, 2, true, SendType_KSM_WriteComPara, 34, 2, 0,
         "Modify the text background color of the graphic overlay"},
        {"f0 full screen image 2", 0, WindowOp::Fullscreen, 1, 0, true, SendType_KSM_SetupParas, 0, 0, 512,
         "Modify the image 2 parameter of the video processor"},
        {"f0 full screen image 3", 0, WindowOp::Fullscreen, 2, 0, true, SendType_KSM_SetupParas, 0, 0, 0},
        {"f1 full screen image 3", 1, WindowOp::Fullscreen, 2, 0, true, SendType_ZRA_Windowparas, 0, 0, 2},
        {"f0 send image 3", 0, WindowOp::SendImage, 2, 0, false},
        {"f0 send image 1", 0, WindowOp::SendImage, 0, 0, true, SendType_KSM_SetupParas, 0, 0, 16},
        {"f0 send all", 0, WindowOp::SendAll, 0, 0, true, SendType_KSM_SetupParas, 0, 0, 528,
         "Modify the parameters of all images of the video processor"},
        {"f2 send all", 2, WindowOp::SendAll, 0, 0, true, SendType_ZRA_Windowparas, 0, 0, 0xFFFF},
        {"f1 delayed image 3", 1, WindowOp::DelayedSend, 2, 0, true, SendType_ZRA_Windowparas, 0, 0, 2,
         "Modify the image 3 parameter of the video processor"},
        {"f0 delayed several", 0, WindowOp::DelayedSend, 0xFFFF, 0, true, SendType_KSM_SetupParas, 0, 0, 528},
        {"family 4", 4, WindowOp::SendAll, 0, 0, false},
    };
    for (const RequestCase &c : cases) {
        const tag_KSMRange r = layoutRange(c.family);
        // Image 4's word 0x0801 is the one the rotation and status rows start from.
        TKSM_para p = layoutSet(4, {OpenP123, 0x0001, t3, 0x0801});
        // Image 1 frozen, so the freeze rows show the other bits kept.
        p.Static_Frame = 0x0001;
        const std::optional<WindowRequest> req = windowWriteRequest(c.op, c.n, c.value, p, r);
        ASSERT_EQ(req.has_value(), c.sent) << c.name;
        if (!req)
            continue;
        EXPECT_EQ(req->kind, c.kind) << c.name;
        EXPECT_EQ(req->sign, c.sign) << c.name;
        // A whole-set request must carry a set equal to p in full; other requests are compared by
        // parameter and value.
        if (req->wholeSet()) {
            ASSERT_TRUE(req->set) << c.name;
            EXPECT_EQ(*req->set, p) << c.name;
        } else {
            EXPECT_EQ(req->parameter, c.parameter) << c.name;
            EXPECT_EQ(req->value, c.sentValue) << c.name;
        }
        if (*c.text) {
            EXPECT_EQ(req->text, c.text) << c.name;
        }
    }
}

TEST(WindowWriteRequest, ImagesTheSetLacksSendNothing)
{
    const TKSM_para p = layoutSet(2, {OpenP123, OpenP123});
    // Indexes 2 and 7 lie past the set's two images, and both give no request.
    EXPECT_FALSE(windowWriteRequest(WindowOp::Rotation, 2, 1, p, layoutRange(1)));
    EXPECT_FALSE(windowWriteRequest(WindowOp::Open, 7, 0, p, layoutRange(1)));
}

struct TimerCase {
    const char *name;
    Word family;
    // Applied to fresh copies of the edited and device sets before changedWindows runs.
    std::function<void(TKSM_para &edited, TKSM_para &device)> change;
    // nullopt means no delayed write; a single changed image gives its index, several give 0xFFFF.
    std::optional<Word> sign;
};

TEST(ChangedWindows, WhichImagesTheDelayedSendWrites)
{
    const TimerCase cases[] = {
        {"nothing", 1, [](TKSM_para &, TKSM_para &) {}, std::nullopt},
        {"only image 3 moved", 1, [](TKSM_para &e, TKSM_para &) { e.GetWindow_Paras(2).Win_X = 7; }, 2},
        {"images 1 and 2 moved", 0,
         [](TKSM_para &e, TKSM_para &) {
             e.GetWindow_Paras(0).Win_Y = 7;
             e.GetWindow_Paras(1).Win_H = 7;
         },
         0xFFFF},
        {"image 2 drawn anew with its old geometry", 1,
         [](TKSM_para &e, TKSM_para &d) {
             // Image 2 was closed on the device and the edited set opens it with unchanged
             // geometry; the open alone counts as a change.
             d.GetWindow_Paras(1).Win_Type = 0;
             e.GetWindow_Paras(1).Win_Type = OpenP123;
         },
         1},
        {"closed on the device, only geometry changed", 1,
         [](TKSM_para &e, TKSM_para &d) {
             // Closed in both sets, so the width edit gives no write.
             d.GetWindow_Paras(1).Win_Type = 0;
             e.GetWindow_Paras(1).Win_Type = 0;
             e.GetWindow_Paras(1).Win_W = 900;
         },
         std::nullopt},
        {"an image the device lacks is skipped", 1,
         [](TKSM_para &e, TKSM_para &d) {
             // Image 4 is gone from the device set, so its edit in the edited set is skipped.
             d.DeleteWindow_Paras(3);
             e.GetWindow_Paras(3).Win_W = 900;
         },
         std::nullopt},
    };
    for (const TimerCase &c : cases) {
        // Family 0 marks an open image with 1, the others with OpenP123; family 0 also gets a
        // two-image range.
        const Word open = c.family == 0 ? 1 : OpenP123;
        TKSM_para edited = layoutSet(4, {open, open, open, open});
        TKSM_para device = edited;
        c.change(edited, device);
        EXPECT_EQ(changedWindows(edited, device, layoutRange(c.family, c.family == 0 ? 2 : 4)), c.sign) << c.name;
    }
}

} // namespace
