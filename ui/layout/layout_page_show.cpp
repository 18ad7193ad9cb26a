// The image layout page's part of showing a parameter set: each image's
// status, output, rotation, hot-spare and freeze lists, and family 0's image
// 2, graphic overlay and device-wide hot spare.

#include "ui/layout/layout_page.h"

#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/layout/window_controls.h"
#include "ui/layout/window_limits.h"
#include "ui/shell/list_rules.h"
#include "ui/shell/main_shell.h"
#include "ui/shell/page_placement.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/show_controls.h"
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr Word BlackScreenBit = 0x0100;

int onOffItem(bool on)
{
    return on ? 1 : 0;
}

} // namespace

void LayoutPage::showImageType(Word n, const TKSM_para_Window &window)
{
    if (n >= outputLists.size())
        return;
    if (n >= 1)
        showItem(statusLists[n - 1], onOffItem(IsWindowEnabled(CurrentModelRange, window.Win_Type)));
    showItem(outputLists[n], onOffItem((window.Win_Type & BlackScreenBit) != 0));
    Show_WindowRotation(n, window.Win_Type);
}

void LayoutPage::showImageHotSpare(Word n, TKSM_para_Window &window)
{
    if (n >= hotSpareLists.size())
        return;
    QComboBox *list = hotSpareLists[n];
    const HotSpareShown shown = hotSpareShown(n, window.Win_HotSpare, list->count(), CurrentModelRange);
    window.Win_HotSpare = shown.stored;
    showItem(list, shown.item);
}

void LayoutPage::showFreeze(const TKSM_para &para)
{
    const int images = std::clamp<int>(CurrentModelRange.Range_WinCount, 1, int(staticLists.size()));
    for (int n = 0; n < images; ++n)
        showItem(staticLists[std::size_t(n)], onOffItem((para.Static_Frame >> n) & 1u));
}

void LayoutPage::showFamily0Image1(const TKSM_para &para)
{
    showItem(outputLists[0], 0);
    showItem(staticLists[0], 0);
    showItem(hotSpareLists[0], 0);
    const Word hotSpare = para.Window_ParaCount() > 0 ? para.GetWindow_Paras(0).Win_HotSpare : Word(0);
    showItem(cbb_layout_Hotspare, shownItem(hotSpare, cbb_layout_Hotspare->count()));
}

void LayoutPage::showFamily0Image2(const TKSM_para_Window &window, bool statusShown)
{
    if (statusShown)
        showItem(statusLists[0], onOffItem(window.Win_Type == 1));
    showItem(outputLists[1], 0);
    showItem(staticLists[1], 0);
    showItem(hotSpareLists[1], 0);
}

void LayoutPage::showGraphicSwitch(const TKSM_para &para)
{
    showItem(cbb_layout_Graphic_Switch,
             shownItem(para.Graphic_Switch, cbb_layout_Graphic_Switch->count()));
}

void LayoutPage::showDeviceGroupsOff(bool graphicOverlay)
{
    if (graphicOverlay)
        showItem(cbb_layout_Graphic_Switch, 0);
    showItem(cbb_layout_Hotspare, 0);
}

// --- Routines of the image window work, called by the display -----------------

namespace {

SpinEdit *geometryEdit(const LayoutPage *page, int n, const char *field)
{
    return page->findChild<SpinEdit *>(
        QStringLiteral("RzSpinEditEx_layout_Win%1_%2").arg(n + 1).arg(QLatin1String(field)));
}

EditLimits limitsOf(const SpinEdit *edit)
{
    return {qint64(std::ceil(edit->Min())), qint64(std::floor(edit->Max()))};
}

} // namespace

void LayoutPage::Init_WindowRange(const TKSM_para &para)
{
    // stub: the image edits' limits follow the set's LED size.
    LedLimits &led = m_shell.state().led;
    const WindowRangeFollow follow =
        windowRangeFollow(para, CurrentModelRange, led.m_LED_W_Max, led.m_LED_H_Max);
    led.m_LED_W_Max = follow.ledMaxW;
    led.m_LED_H_Max = follow.ledMaxH;
    if (!follow.rewrite)
        return;
    for (int n = 0; n < follow.images && n < MaxImageWindows; ++n) {
        const WindowEditLimits &l = follow.limits[std::size_t(n)];
        const std::pair<const char *, const EditLimits *> edits[] = {
            {"W", &l.W}, {"H", &l.H}, {"X", &l.X}, {"Y", &l.Y}};
        for (const auto &[field, limits] : edits)
            setLimitsQuietly(geometryEdit(this, n, field), double(limits->max), double(limits->min));
    }
}

bool LayoutPage::Check_WindowParas(TKSM_para &para, const TKSM_para &previous, bool compare,
                                   bool &changed)
{
    // stub: every image's geometry clamped into its edits and shown.
    WindowLimitsTable limits{};
    for (int n = 0; n < MaxImageWindows; ++n)
        limits[std::size_t(n)] = {limitsOf(geometryEdit(this, n, "W")),
                                  limitsOf(geometryEdit(this, n, "H")),
                                  limitsOf(geometryEdit(this, n, "X")),
                                  limitsOf(geometryEdit(this, n, "Y"))};
    const LedLimits &led = m_shell.state().led;
    const CheckWindowsResult result = checkWindowParas(para, previous, compare, limits, CurrentModelRange,
                                                       led.m_LED_W_Max, led.m_LED_H_Max);
    for (int n = 0; n < result.images && n < para.Window_ParaCount(); ++n) {
        const TKSM_para_Window &window = para.GetWindow_Paras(n);
        const WindowEditWrites &writes = result.writes[std::size_t(n)];
        const std::tuple<bool, const char *, Word> fields[] = {
            {writes.X, "X", window.Win_X}, {writes.Y, "Y", window.Win_Y},
            {writes.W, "W", window.Win_W}, {writes.H, "H", window.Win_H}};
        for (const auto &[write, field, value] : fields) {
            if (write)
                setValueQuietly(geometryEdit(this, n, field), std::int64_t(value));
        }
    }
    changed |= result.changed;
    return result.valid;
}

void LayoutPage::Show_WindowRotation(Word n, Word windowType)
{
    // stub: the rotation button of the window word pressed.
    const std::optional<int> button = rotationButtonIndex(windowType);
    if (!button || n >= rztbsht_layout_Win.size())
        return;
    const char *suffixes[4] = {"N", "H", "V", "HV"};
    const QString name = n == 0 ? QStringLiteral("rztb_layout_Win1_rotation_%1").arg(QLatin1String(suffixes[*button]))
                                : QStringLiteral("rztb_layout_Win%1_Rotation_%2")
                                      .arg(n + 1)
                                      .arg(QLatin1String(suffixes[*button]));
    if (auto *pressed = findChild<QToolButton *>(name))
        setCheckedQuietly(pressed, true);
}
