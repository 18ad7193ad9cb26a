/*
 * Checks the rules behind the layout area's context menu. popupVisibility decides from the model
 * which items and sub-items exist, and popupState decides for one window, or -1 for an empty spot,
 * which items are enabled and checked. popupClick maps a chosen tag to a local action or to a
 * command for a window. Items are optional values, and an empty one means the item is left as it
 * is.
 */
#include "ui/layout/popup_rules.h"

#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PopupVisibility, ByModel)
{
    // A single image of family 1 hides the order and output items, shows freeze, and aims the
    // bring item at the selected image.
    PopupVisibility v = popupVisibility(layoutRange(1, 1));
    for (int item : {PopupNew, PopupBringFront, PopupSendBack, PopupClose, PopupOutput})
        EXPECT_EQ(v.visible[item], false) << item;
    EXPECT_EQ(v.visible[PopupGraphic], false);
    EXPECT_EQ(v.visible[PopupFreeze], true);
    EXPECT_EQ(v.bringTag, TagSelectWindow);
    EXPECT_EQ(v.bringCaption, "Bring to front(Selected image)");

    tag_KSMRange three = layoutRange(2, 2);
    // Three test patterns give Close plus patterns 1 to 3, the first four of nine entries; with
    // five sources, hot spare entry 5 is DVI1 and entry 6 is blank and hidden.
    three.Range_TestPattern = 3;
    three.Source_ArrayCount = 5;
    for (tag_KSMRangeWindow &w : three.Range_Window)
        w.Win_Rotation = 0;
    v = popupVisibility(three);
    EXPECT_EQ(v.visible[PopupRotation], false) << "no image offers a rotation";
    EXPECT_EQ(v.visible[PopupName], false);
    const std::array<bool, PopupPatternItems> pattern = {true, true, true, true, false, false, false, false, false};
    EXPECT_EQ(v.pattern, pattern) << "Close and patterns 1 to 3";
    EXPECT_EQ(v.hotSpare[5], (PopupSubItem{"DVI1", true}));
    EXPECT_EQ(v.hotSpare[6], (PopupSubItem{"", false}));

    // Family 0 uses the area-front tag, shows the graphic item, hides rotation, and gives hot
    // spare entry 2 a combined caption that is not among the source names.
    v = popupVisibility(layoutRange(0, 2));
    EXPECT_EQ(v.bringTag, TagAreaFront);
    EXPECT_EQ(v.visible[PopupGraphic], true);
    EXPECT_EQ(v.visible[PopupRotation], false);
    EXPECT_EQ(v.hotSpare[2], (PopupSubItem{"CV1 & CV2", true}));

    // The second argument is a mask of the items to compute.
    v = popupVisibility(layoutRange(1, 4), 1u << PopupNew);
    EXPECT_EQ(v.visible[PopupNew], true);
    EXPECT_FALSE(v.visible[PopupFullscreen].has_value()) << "items outside the mask are left";
}

TEST(PopupState, EmptySpotOffersOnlyNewImage)
{
    const tag_KSMRange r = layoutRange(1, 4);
    const TKSM_para p = layoutSet(4, {OpenP123, OpenP123});
    // Window -1 stands for an empty spot, where only New Image is enabled.
    const PopupState s = popupState(p, r, -1, 2);
    EXPECT_EQ(s.winId, -1);
    EXPECT_EQ(s.enabled[PopupNew], true);
    for (int item : {PopupBringFront, PopupSendBack, PopupRotation, PopupHotSpare, PopupFullscreen, PopupClose})
        EXPECT_EQ(s.enabled[item], false) << item;
    EXPECT_FALSE(s.enabled[PopupGraphic].has_value()) << "hidden on this family: left alone";

    const PopupClick click = popupClick(TagNewImage, -1);
    EXPECT_EQ(click.action, PopupClick::Command);
    EXPECT_EQ(click.tag, TagNewImage);
    // A command from an empty spot goes to window 0, while closing with no window does nothing.
    EXPECT_EQ(click.window, 0);
    EXPECT_EQ(popupClick(TagCloseImage, -1).action, PopupClick::Nothing);
}

TEST(PopupState, Family0OverlayLocksTheOrderItems)
{
    const tag_KSMRange r = layoutRange(0, 2);
    TKSM_para p = layoutSet(2, {1, 1});
    // With the family 0 graphic overlay on, New and both order items are locked, and the checked
    // back colour and graphic values come from the set.
    p.Graphic_Switch = 1;
    p.Graphic_BackColor = 2;
    const PopupState s = popupState(p, r, 0, 1);
    EXPECT_EQ(s.enabled[PopupNew], false);
    EXPECT_EQ(s.enabled[PopupBringFront], false);
    EXPECT_EQ(s.enabled[PopupSendBack], false);
    EXPECT_EQ(s.enabled[PopupTextColor], true);
    EXPECT_EQ(s.backColorChecked, 2);
    EXPECT_EQ(s.graphicChecked, 1);
    EXPECT_EQ(s.enabled[PopupClose], false) << "image 1 cannot be closed";
}

TEST(PopupState, HotSpareEntriesFollowTheImageMask)
{
    tag_KSMRange r = layoutRange(1, 2);
    // With mask bits 1 and 4, the sub-menu lists DP2, then DVI1, then a blank item. Win_HotSpare
    // holds the source id plus one, so 5 means source 4, which is expected at item index 2.
    r.Range_Window[1].Win_Hotspare_Source = (1u << 1) | (1u << 4);
    TKSM_para p = layoutSet(2, {OpenP123, OpenP123});
    p.GetWindow_Paras(1).Win_HotSpare = 4 + 1; // entry 4's id
    PopupState s = popupState(p, r, 1, 2, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(s.hotSpare[1], (PopupSubItem{"DP2", true}));
    EXPECT_EQ(s.hotSpare[2], (PopupSubItem{"DVI1", true}));
    EXPECT_EQ(s.hotSpare[3], (PopupSubItem{"", false}));
    EXPECT_EQ(s.hotSpareChecked, 2) << "the third item of the sub-menu";
    EXPECT_EQ(s.enabled[PopupFullscreen], false) << "already fills the screen";
    EXPECT_EQ(s.enabled[PopupClose], true);

    // Source 3 lies outside the mask, so nothing is checked, and a window smaller than the screen
    // can be made full screen.
    p.GetWindow_Paras(1).Win_HotSpare = 3 + 1; // outside the mask
    s = popupState(p, r, 1, 2);
    EXPECT_EQ(s.hotSpareChecked, 0);
    EXPECT_EQ(s.enabled[PopupFullscreen], true);
}

TEST(PopupState, RotationAndOutputOfTheImage)
{
    tag_KSMRange r = layoutRange(3, 2);
    r.Range_Window[1].Win_Rotation = 0b0101;
    // The type word of image 2 is expected to yield rotation 2 and output 1, Static_Frame bit 1
    // marks it frozen, and rotation mask 0101 shows items 0 and 2.
    TKSM_para p = layoutSet(2, {OpenP123, OpenP123 | 0x0102});
    p.Static_Frame = 0x0002;
    const PopupState s = popupState(p, r, 1, 2);
    EXPECT_EQ(s.rotationVisible, (std::array<std::optional<bool>, 4>{true, false, true, false}));
    EXPECT_EQ(s.rotationChecked, 2);
    EXPECT_EQ(s.outputChecked, 1);
    EXPECT_EQ(s.freezeChecked, 1);
    EXPECT_EQ(s.enabled[PopupNew], false) << "as many areas as images";
}

TEST(PopupClick, LocalAndSentCommands)
{
    // Area front and back are handled locally; any other tag becomes a command carrying the tag
    // and the window.
    EXPECT_EQ(popupClick(TagAreaFront, 2).action, PopupClick::AreaFront);
    EXPECT_EQ(popupClick(TagAreaBack, 2).action, PopupClick::AreaBack);
    const PopupClick c = popupClick(7, 1);
    EXPECT_EQ(c.action, PopupClick::Command);
    EXPECT_EQ(c.tag, 7);
    EXPECT_EQ(c.window, 1);
}

} // namespace
