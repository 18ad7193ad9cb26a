/*
 * Builds the theme's colour table. Each row names controls, either by object name or by a scope
 * such as all combo boxes, and gives them a ControlLook whose fields point at ThemePalette
 * entries. Small builders (bar, toolButton, tabbed, sheet, input) fill the usual field sets, and a
 * row adjusts a copy where a group differs. The table and the dialog looks are built once on first
 * use and kept in function-local statics. The choice-button names are generated on each call and
 * also feed one table row.
 */
#include "ui/common/interface_color_table.h"

#include <algorithm>

namespace {

using P = ThemePalette;

// Expands a %1 pattern over from..to inclusive; a from above to gives an empty list.
// numbered("rztbsht_Win%1_Source", 1, 4) yields rztbsht_Win1_Source through rztbsht_Win4_Source.
QStringList numbered(const char *pattern, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QString::fromLatin1(pattern).arg(i);
    return names;
}

// Turns literal names into QStrings read as Latin-1, keeping their order.
QStringList named(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromLatin1(n);
    return out;
}

ThemeRow row(QStringList names, ControlLook look)
{
    // Every row built here is matched by name; the scope rows are written out directly in
    // buildTable.
    return ThemeRow{ThemeScope::Named, std::move(names), look};
}

// A bar or panel: the text colour and a gradient (Color too when given).
ControlLook bar(ThemeEntry start, ThemeEntry stop, ThemeEntry color = nullptr,
                ThemeEntry frame = nullptr)
{
    // The font is always the text colour; colour and frame stay null when not given, so a bar may
    // set a gradient alone.
    ControlLook l;
    l.font = &P::TextColor;
    l.color = color;
    l.gradientStart = start;
    l.gradientStop = stop;
    l.frame = frame;
    return l;
}

ControlLook toolButton(ThemeEntry start, ThemeEntry stop, ThemeEntry frame, ThemeEntry font = nullptr)
{
    // Tool buttons get selection colours only; the font stays null unless a row passes one.
    ControlLook l;
    l.selectionStart = start;
    l.selectionStop = stop;
    l.selectionFrame = frame;
    l.font = font;
    return l;
}

ControlLook tabbed(ThemeEntry color, ThemeEntry unselected, ThemeEntry frame)
{
    // Every tab control takes the accent for its selected text and SelectedStop for the shadow;
    // callers choose only body, unselected tab and frame.
    ControlLook l;
    l.font = &P::TextColor;
    l.color = color;
    l.unselectedTab = unselected;
    l.frame = frame;
    l.selectedText = &P::AccentColor;
    l.selectionStop = &P::SelectedStop; // the tabs' shadow
    return l;
}

ControlLook sheet(ThemeEntry color)
{
    // The plainest look: text colour plus an optional fill; sheet(nullptr) sets the font alone.
    ControlLook l;
    l.font = &P::TextColor;
    l.color = color;
    return l;
}

// A disabled input's fill sinks into the panel: the palette's disabled
// colour is the edit colour itself in two of the themes, which would paint a
// disabled input exactly like an enabled one.
ControlLook input()
{
    ControlLook l;
    l.font = &P::TextColor;
    l.field = &P::EditColor;
    l.frame = &P::FrameColor;
    l.disabled = &P::PanelColor;
    l.frameVisible = true;
    return l;
}

std::vector<ThemeRow> buildTable()
{
    // Rows are appended in a fixed order, which is the order InterfaceColorTable returns them in.
    std::vector<ThemeRow> t;

    // Menus: the menu styler's colours on every popup menu.
    t.push_back(row(named({"advpmn_UIColor", "advpmn_Communication", "advpmn_Demo", "advpmn_Device",
                           "advpmn_Source", "advpmn_USB_Play", "advpmn_Language", "advpmn_Mode_User",
                           "advpmn_Other_Testpattern"}),
                    menuStylerLook()));

    // Bars and panels.
    t.push_back(row(named({"rzpnl_MainTitle"}), bar(&P::GradientStart, &P::GradientStop)));
    // The tool bars of every page share the main title's gradient.
    t.push_back(row(named({"rztlbr_MTools", "rztlbr_Mmenu", "rztlbr_Paras", "rztlbr_Custom_Name",
                           "rztlbr_Config", "rztlbr_Schedule", "rztlbr_Win_Select", "rztlbr_Win1_Source",
                           "rztlbr_Win2_Source", "rztlbr_Win3_Source", "rztlbr_Win4_Source",
                           "rztlbr_Switch", "rztlbr_USB", "rztlbr_USB_ToolBar", "rztlbr_WIFIScreen",
                           "rztlbr_QMenu"}),
                    bar(&P::GradientStart, &P::GradientStop)));
    // Equal start and stop entries give a flat tool bar colour rather than a gradient.
    t.push_back(row(named({"rztlbr_layout_Win1_rotation", "rztlbr_layout_Win2_Rotation",
                           "rztlbr_layout_Win3_Rotation", "rztlbr_layout_Win4_Rotation"}),
                    bar(&P::ToolbarStart, &P::ToolbarStart)));
    // The user-mode buttons sit on their panel, which is their tool bar.
    t.push_back(row(named({"rztlbr_Mode_Fixed_Field", "rztlbr_Mode_Fixed_Vertical",
                           "rztlbr_Mode_Fixed_Horizontal", "rzpnl_Mode_User_BackGround"}),
                    bar(&P::ToolbarStart, &P::ToolbarStart, &P::PanelColor)));
    // Page backgrounds add a panel colour and a frame to the gradient.
    t.push_back(row(named({"rzpnl_Paras_Background", "rzpnl_Custom_Name_Background",
                           "rzpnl_Config_Background", "rzpnl_Schedule_Background", "rzpnl_Window",
                           "rzpnl_Switch_Background", "rzpnl_USB_Background", "rzpnl_USBList_Background",
                           "rzpnl_WIFIScreen_Background"}),
                    bar(&P::GradientStart, &P::GradientStop, &P::PanelColor, &P::FrameColor)));
    t.push_back(row(named({"rzpnl_Paras_Title", "rzpnl_Custom_Name_Title", "rzpnl_Config_Title",
                           "rzpnl_Schedule_Title", "rzpnl_Switch_Title", "rzpnl_USB_Title",
                           "rzpnl_USBList_Title", "rzpnl_WIFIScreen_Title", "rzpnl_Win_Select",
                           "rzpnl_Win1_Source", "rzpnl_Win2_Source", "rzpnl_Win3_Source",
                           "rzpnl_Win4_Source"}),
                    bar(&P::CaptionStart, &P::CaptionStop)));
    // No colour but a frame: nullptr keeps the colour field unset, so only the caption gradient
    // and the frame apply.
    t.push_back(row(named({"rzpnl_LEDscreen", "rzpnl_Winlayout", "rzpnl_Cut_Title", "rzpnl_Mode",
                           "rzpnl_Effect", "rzpnl_EDID", "rzpnl_VGA", "rzpnl_Other", "rzpnl_Upgrade"}),
                    bar(&P::CaptionStart, &P::CaptionStop, nullptr, &P::FrameColor)));
    // The inner panels are collected in three steps: the Win1 names as written, then the Win2 to
    // Win4 triples generated, then the rest.
    QStringList inner = named({"rzpnl_USB_Status", "rzpnl_LED_Splic_Mode", "rzpnl_LED_Splic_Type",
                               "rzpnl_LED_Screen", "rzpnl_LED_Unvisible", "rzpnl_LED_Setup",
                               "rzpnl_ResoOut_Mode", "rzpnl_ResoOut_Custom", "rzpnl_Win1_output_status",
                               "rzpnl_Win1_Output_Rotation", "rzpnl_Win1_Output_Static"});
    // For n = 2 this adds rzpnl_Win2_Output_Status, rzpnl_Win2_Output_Rotation and
    // rzpnl_Win2_Output_Static; Win1's names differ in case and are listed above.
    for (int n = 2; n <= 4; ++n)
        inner << QStringLiteral("rzpnl_Win%1_Output_Status").arg(n)
              << QStringLiteral("rzpnl_Win%1_Output_Rotation").arg(n)
              << QStringLiteral("rzpnl_Win%1_Output_Static").arg(n);
    inner << named({"rzpnl_Cut_Window", "rzpnl_Cut_Source", "rzpnl_Cut_Window_Source", "rzpnl_Cut_Paras",
                    "rzpnl_Mode_Current", "rzpnl_EDID_Source", "rzpnl_M_EDID_Source", "rzpnl_VGA_Adjust",
                    "rzpnl_ADC", "rzpnl_DDC", "rzpnl_VGA_ADC", "rzpnl_CVBS_ADC", "rzpnl_Other_LOGO_Send",
                    "rzpnl_Other_LOGO_File", "rzpnl_Prompt", "rzpnl_DrawBoard_SizeMove",
                    "rzpnl_Prompt_Message"});
    // The same entry for start, stop and colour paints these panels flat in the panel colour.
    t.push_back(row(inner, bar(&P::PanelColor, &P::PanelColor, &P::PanelColor)));
    t.push_back(row(named({"rzpnl_DrawBoard_Title", "rzgrpbr_SMenu"}),
                    bar(&P::GradientStart, &P::GradientStop, &P::PanelColor)));
    // The look comes from statusBarLook(), so callers outside the table get the same fields.
    t.push_back(row(named({"rzstsbr_Bottom"}), statusBarLook()));
    // Only the text colour is set for the status panes.
    t.push_back(row(named({"rzstspn_CommunicationInfo", "rzstspn_Percent"}), sheet(nullptr)));

    // Tool buttons (the ribbon buttons' font colours follow the page shown).
    // The ribbon button of the page in view asks for the accent.
    ControlLook ribbon = toolButton(&P::SelectedStop, &P::SelectedStart, &P::AccentColor);
    // The ribbon's selection gradient runs SelectedStop to SelectedStart, the reverse of the
    // menus', and is framed in the accent.
    ribbon.selectedText = &P::AccentColor;
    t.push_back(row(named({"rztb_Device", "rztb_Source", "rztb_Option", "rztb_Demon"}), ribbon));
    // These tool buttons use the same reversed selection with a plain frame colour and no selected
    // text.
    t.push_back(row(named({"rztb_MTools_UIColor", "rztb_QMenu_Add", "rztb_QMenu_Setup"}),
                    toolButton(&P::SelectedStop, &P::SelectedStart, &P::FrameColor)));
    // Command tool buttons select with the bar gradient itself.
    t.push_back(row(named({"rztb_Paras_Send", "rztb_Custom_Name", "rztb_Config_Import", "rztb_Config_Export",
                           "rztb_Schedule_Timing", "rztb_Schedule_Task", "rztb_Win_Select",
                           "rztb_Switch_Fast", "rztb_USB_Last", "rztb_USB_Play", "rztb_USB_Next",
                           "rztb_USB_Stop", "rztb_USB_Circle", "rztb_USB_PicTime", "rztb_WIFIScreen",
                           "rztb_Language"}),
                    toolButton(&P::GradientStart, &P::GradientStop, &P::FrameColor)));
    // The chosen one asks for the accent (the pages' resets give it).
    ControlLook choice = toolButton(&P::ButtonSelectStart, &P::ButtonSelectStop, &P::AccentColor);
    // choice is set on this row only in the table.
    choice.choice = true;
    choice.selectedText = &P::AccentColor;
    // The names come from choiceButtonNames(), 72 of them, so this row and any other caller of
    // that function list the same buttons.
    t.push_back(row(choiceButtonNames(), choice));
    // All three selection entries are the panel colour, so the selection of these buttons paints
    // in the panel colour only.
    t.push_back(row(named({"rztb_Mode_Fixed_Field_Other", "rztb_Mode_Fixed_Vertical_Other",
                           "rztb_Mode_Fixed_Horizontal_Other"}),
                    toolButton(&P::PanelColor, &P::PanelColor, &P::PanelColor)));

    // Page controls and tab sheets.
    ControlLook pane = sheet(&P::PanelColor);
    // The main page controls: panel fill, with the flat panel colour as frame.
    pane.frame = &P::PanelFlatColor;
    t.push_back(row(named({"rzpgcntrl_Mmenu", "rzpgcntrl_Settings"}), pane));
    // The image-source pages lie under their bars: the selection's shadow
    // colour, which is the selection colour itself but in the dark theme,
    // where no text would read on that.
    t.push_back(row(named({"rzpgcntrl_Source"}), tabbed(&P::SelectedStop, &P::PanelColor, &P::FrameColor)));
    // The LED pages frame in the panel colour and show unselected tabs in the gradient start.
    t.push_back(row(named({"rzpgcntrl_LED"}), tabbed(&P::PanelColor, &P::GradientStart, &P::PanelColor)));
    t.push_back(row(named({"rzpgcntrl_Winlayout"}), tabbed(&P::PanelColor, &P::ToolbarStart, &P::FrameColor)));
    // These three share one tab look: panel body, unselected tabs in GradientStart, regular frame.
    t.push_back(row(named({"rzpgcntrl_Mode", "rzpgcntrl_Mode_Fixed", "rzpgcntrl_EDID"}),
                    tabbed(&P::PanelColor, &P::GradientStart, &P::FrameColor)));
    // The splicing page control sets nothing but its frame.
    ControlLook splicing;
    splicing.frame = &P::FlatColor;
    t.push_back(row(named({"rzpgcntrl_Splicing"}), splicing));
    // Source and option sheets take only the text colour.
    t.push_back(row(named({"rztbsht_Source", "rztbsht_Option"}), sheet(nullptr)));
    // The four window source sheets sit on SelectedStop, matching the rzpgcntrl_Source body above.
    t.push_back(row(numbered("rztbsht_Win%1_Source", 1, 4), sheet(&P::SelectedStop)));
    t.push_back(row(named({"rztbsht_Splic_Field", "rztbsht_Splic_Vertical", "rztbsht_Splic_Horizontal",
                           "rztbsht_Splic_Copy"}),
                    sheet(&P::ToolbarStart)));
    t.push_back(row(named({"rztbsht_Mode_Fixed_Field", "rztbsht_Mode_Fixed_Vertical",
                           "rztbsht_Mode_Fixed_Horizontal"}),
                    sheet(&P::PanelColor)));

    // The function groups of the group bar.
    t.push_back(row(named({"rzgrp_Funcset", "rzgrp_ParasSet"}), groupLook()));

    // Inputs, buttons and containers.
    t.push_back(ThemeRow{ThemeScope::SettingsSpinEdits, {}, input()});
    // The VGA spin edits get the settings spin-edit look by name.
    t.push_back(row(named({"RzSpinEdit_VGA_X", "RzSpinEdit_VGA_Y"}), input()));
    ControlLook list = input();
    // Combo boxes add the drop-down flag to the input look and are matched by scope, not by names.
    list.dropDownList = true;
    t.push_back(ThemeRow{ThemeScope::ComboBoxes, {}, list});
    ControlLook status = input();
    // Status edits are inputs marked read-only.
    status.readOnly = true;
    t.push_back(row(named({"edt_USB_Status", "edt_layout_Win1_Status", "edt_Cut_Window", "edt_Cut_Source",
                           "edt_Mode_Current", "edt_Upgrade_FileName", "edt_Upgrade_ControllerType",
                           "edt_Upgrade_Version", "edt_Upgrade_CreateTime"}),
                    status));
    ControlLook listBox = input();
    // List boxes leave the disabled fill null, unlike the other inputs.
    listBox.disabled = nullptr;
    t.push_back(row(named({"lst_Mode_User", "lst_Upgrade_VersionList"}), listBox));
    ControlLook radio = sheet(&P::PanelColor);
    // Radio buttons: panel fill, regular frame, and panel colour when disabled.
    radio.frame = &P::FrameColor;
    radio.disabled = &P::PanelColor;
    t.push_back(row(named({"rzrdbtn_Splic_Equal", "rzrdbtn_Splic_Unequal", "rzrdbtn_M_Reso_Auto",
                           "rzrdbtn_M_Reso_User"}),
                    radio));
    ControlLook action = sheet(&P::ButtonColor);
    // Action buttons fill with the button colour and frame with the regular frame colour.
    action.frame = &P::FrameColor;
    QStringList actions = named({"rzbtbtn_LEDscreen", "rzbtbtn_LED_Setup", "rzbtbtn_M_Out_ResoSet",
                                 "rzbtbtn_M_LED_Setup"});
    // Adds rzbtbtn_layout_Win1_ParasSetup through Win4_ParasSetup between the two literal lists.
    actions << numbered("rzbtbtn_layout_Win%1_ParasSetup", 1, 4)
            << named({"rzbtbtn_Cut_Crop_ParasSetup", "rzbtbtn_M_DVI_Setup", "rzbtbtn_M_HDMI_Setup",
                      "rzbtbtn_VGA_Adjust", "rzbtbtn_VGA_DDC", "rzbtbtn_ADC_Check", "rzbtbtn_VGA_ADC_Check",
                      "rzbtbtn_CVBS_ADC_Check", "rzbtbtn_EDID_All_Setup", "rzbtbtn_Other_Factory",
                      "rzbtbtn_Other_LOGO_Open", "rzbtbtn_Other_LOGO_Send", "rzbtbtn_Upgrade_Openfile",
                      "rzbtbtn_Upgrade_CheckVersion", "rzbtbtn_Upgrade_Update", "btn_Other_Testpattern"});
    t.push_back(row(actions, action));
    ControlLook close;
    // Close buttons carry no font entry; fill and frame are both the panel colour.
    close.color = &P::PanelColor;
    close.frame = &P::PanelColor;
    t.push_back(row(named({"rzbtbtn_LEDScreen_Close", "rzbtbtn_Winlayout_Close", "rzbtbtn_Cut_Close",
                           "rzbtbtn_Mode_Close", "rzbtbtn_Effect_Close", "rzbtbtn_EDID_Close",
                           "rzbtbtn_VGA_Close", "rzbtbtn_Other_Close", "rzbtbtn_Upgrade_Close",
                           "rzbtbtn_Upgrade_Single"}),
                    close));
    ControlLook scroll = sheet(&P::PanelColor);
    // Scroll boxes of the settings pages: panel fill and the no-border flag.
    scroll.noBorder = true;
    QStringList scrolls = named({"advscrlbx_LEDscreen"});
    // The four layout scroll boxes are generated; the rest are written out.
    scrolls << numbered("advscrlbx_layout_Win%1", 1, 4)
            << named({"advscrlbx_Cut", "advscrlbx_Mode_Fixed_Field", "advscrlbx_Mode_Fixed_Vertical",
                      "advscrlbx_Mode_Fixed_Horizontal", "advscrlbx_Mode_User", "advscrlbx_Effect",
                      "advscrlbx_EDID_All", "advscrlbx_Other", "advscrlbx_Upgrade"});
    t.push_back(row(scrolls, scroll));
    // The logo box fills with the edit colour and takes the text colour.
    t.push_back(row(named({"scrlbx_Other_LOGO"}), sheet(&P::EditColor)));
    ControlLook host;
    // The picture host sets its fill only, with no font.
    host.color = &P::EditColor;
    t.push_back(row(named({"scrlbx_Picture"}), host));
    ControlLook groupBox = sheet(&P::PanelColor);
    // Settings group boxes by scope: panel fill and a flat-colour frame.
    groupBox.frame = &P::FlatColor;
    t.push_back(ThemeRow{ThemeScope::SettingsGroupBoxes, {}, groupBox});
    return t;
}

} // namespace

ControlLook menuStylerLook()
{
    // Popup menus: text colour on the gradient start, with a selection from SelectedStart to
    // SelectedStop framed in the flat colour. The menu row at the top of the table uses this look.
    ControlLook menu;
    menu.font = &P::TextColor;
    menu.color = &P::GradientStart;
    menu.selectionStart = &P::SelectedStart;
    menu.selectionStop = &P::SelectedStop;
    menu.selectionFrame = &P::FlatColor;
    return menu;
}

ControlLook groupLook()
{
    // A selected item lies on the selection colour running into its shadow
    // colour, with a mark in the selection frame colour and the text in the
    // selection font colour where the theme can show them there
    // (markedSelection).
    ControlLook group = sheet(&P::GradientStop);
    group.selectionStart = &P::SelectedStart;
    group.selectionStop = &P::SelectedStop;
    group.selectionFrame = &P::AccentColor;
    group.selectedText = &P::AccentColor;
    // The group's frame reuses SelectedStart.
    group.frame = &P::SelectedStart;
    return group;
}

ControlLook statusBarLook()
{
    // A bar with panel colour and flat panel frame, plus the alerts flag, which
    // dialogLooks().statusBar also sets.
    ControlLook l = bar(&P::GradientStart, &P::GradientStop, &P::PanelColor, &P::PanelFlatColor);
    l.alerts = true;
    return l;
}

const DialogLooks &dialogLooks()
{
    // Built once by the lambda on the first call; a function-local static is initialised a single
    // time, even with concurrent callers.
    static const DialogLooks looks = [] {
        DialogLooks l;
        // Dialog fields set the same four entries as input(), but not frameVisible.
        l.field.font = &P::TextColor;
        l.field.field = &P::EditColor;
        l.field.disabled = &P::PanelColor;
        l.field.frame = &P::FrameColor;
        // Dialog buttons fill with the tool bar start colour.
        l.button.font = &P::TextColor;
        l.button.color = &P::ToolbarStart;
        l.button.frame = &P::FrameColor;
        l.panel.font = &P::TextColor;
        l.panel.color = &P::PanelColor;
        // The dialog status bar sets only font, gradient and alerts, without the colour and frame
        // that statusBarLook() adds.
        l.statusBar.font = &P::TextColor;
        l.statusBar.gradientStart = &P::GradientStart;
        l.statusBar.gradientStop = &P::GradientStop;
        l.statusBar.alerts = true;
        // The page item of a dialog's group bar and the buttons marking the
        // medium in use: their font colour is their Part's.
        l.markedItems.selectionStart = &P::SelectedStart;
        l.markedItems.selectionStop = &P::SelectedStop;
        l.markedItems.selectionFrame = &P::AccentColor;
        l.markedItems.selectedText = &P::AccentColor;
        return l;
    }();
    return looks;
}

const std::vector<ThemeRow> &InterfaceColorTable()
{
    // Built on the first call; later calls return a reference to the same vector.
    static const std::vector<ThemeRow> table = buildTable();
    return table;
}

bool groupBoxTakesFont(const QString &name)
{
    // False for any name starting rzgrpbx_layout_ and for rzgrpbx_Cut_Paras exactly:
    // rzgrpbx_layout_Win1 gets no font, while rzgrpbx_Cut_Paras_Extra does.
    return !name.startsWith(QLatin1String("rzgrpbx_layout_")) && name != QLatin1String("rzgrpbx_Cut_Paras");
}

QStringList choiceButtonNames()
{
    // Four families in order: 4 windows x 7 sources (28), 4 windows x 4 rotations (16), 3
    // fixed-mode families x 4 (12), then 16 user modes, 72 names in all.
    QStringList names;
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= 7; ++k)
            names << QStringLiteral("rztb_Win%1_Source%2").arg(n).arg(k);
    for (int n = 1; n <= 4; ++n) {
        // Window 1's rotation names use a lowercase rotation and the others use Rotation:
        // rztb_layout_Win1_rotation_HV but rztb_layout_Win3_Rotation_HV.
        const QString prefix = n == 1 ? QStringLiteral("rztb_layout_Win1_rotation_")
                                      : QStringLiteral("rztb_layout_Win%1_Rotation_").arg(n);
        for (const char *suffix : {"N", "V", "H", "HV"})
            names << prefix + QLatin1String(suffix);
    }
    // For example rztb_Mode_Fixed_Vertical_3.
    for (const char *family : {"Field", "Vertical", "Horizontal"})
        for (int k = 1; k <= 4; ++k)
            names << QStringLiteral("rztb_Mode_Fixed_%1_%2").arg(QLatin1String(family)).arg(k);
    // rztb_Mode_User_1 through rztb_Mode_User_16.
    names << numbered("rztb_Mode_User_%1", 1, 16);
    return names;
}

int fittedGroupWidth(int pageWidth)
{
    // The page width less a margin of 24 and ScrollBarAllowance, clamped so that a page too narrow
    // for both gives 0 rather than a negative width.
    return std::max(0, pageWidth - 24 - ScrollBarAllowance);
}
