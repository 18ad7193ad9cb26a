// The crop page's handlers: the four commits, the status list, the family-3
// source list, the block send and the enable routine.

#include "ui/pages/crop_page.h"

#include "model/session.h"
#include "model/model_range.h"
#include "ui/pages/page_write.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

CutPageState &CropPage::cut()
{
    // The crop state lives in the shell's state, so other pages and the rules read the same
    // values.
    return m_shell.state().cut;
}

CropRect CropPage::edits() const
{
    return {RzSpinEditEx_Cut_Crop_W->Value(), RzSpinEditEx_Cut_Crop_H->Value(), RzSpinEditEx_Cut_Crop_X->Value(),
            RzSpinEditEx_Cut_Crop_Y->Value()};
}

void CropPage::showEdits(const CropRect &r)
{
    // Quiet writes keep showing a fitted rectangle from running the edits' handlers again.
    setValueQuietly(RzSpinEditEx_Cut_Crop_W, r.w);
    setValueQuietly(RzSpinEditEx_Cut_Crop_H, r.h);
    setValueQuietly(RzSpinEditEx_Cut_Crop_X, r.x);
    setValueQuietly(RzSpinEditEx_Cut_Crop_Y, r.y);
}

void CropPage::setEditLimits(const CropEditLimits &l)
{
    const auto set = [](SpinEdit *edit, std::int64_t min, std::int64_t max) {
        // The int64 limits are converted to double for SpinEdit.
        writeQuietly(edit, [&] { edit->setLimits(double(min), double(max)); });
    };
    set(RzSpinEditEx_Cut_Crop_W, l.wMin, l.wMax);
    set(RzSpinEditEx_Cut_Crop_H, l.hMin, l.hMax);
    set(RzSpinEditEx_Cut_Crop_X, l.xMin, l.xMax);
    set(RzSpinEditEx_Cut_Crop_Y, l.yMin, l.yMax);
}

void CropPage::commit(CropEdit edit)
{
    // With no current page target, a commit neither fits nor stores anything.
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    ShellState &s = m_shell.state();
    // checkCrop fits the typed rectangle into the crop area, stores it for the selected source and
    // may flag m_Cut_Changed; the edits then show the fitted values.
    showEdits(checkCrop(edit, edits(), cut(), s.m_Current_WinNum, target->family, target->edited,
                        s.m_Cut_Changed, m_shell.session().CurrentModelRange));
}

void CropPage::Check_CropW()
{
    commit(CropEdit::W);
}

void CropPage::Check_CropH()
{
    commit(CropEdit::H);
}

void CropPage::Check_CropX()
{
    commit(CropEdit::X);
}

void CropPage::Check_CropY()
{
    commit(CropEdit::Y);
}

void CropPage::cbb_Cut_StatusChange(int item)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    // The rules compute the new status word, its request and the images to redraw; the page only
    // carries the outcome out.
    const CropStatusWrite out =
        cropStatusWrite(item, cbb_Cut_Status->itemText(item), cut(), m_shell.state().m_Current_WinNum, *target,
                        m_shell.session().CurrentModelRange, shellLinkGate(m_shell));
    const auto redraw = [&] {
        for (const int image : out.redraw)
            m_shell.Draw_WindowArea(target->edited, Word(image));
    };
    // In demo mode the word is already stored in both sets, so the controls and the canvas follow
    // at once.
    if (out.action == WriteAction::Demo) {
        Init_CutEnable(m_shell.session().DemoMode, out.enableWord);
        redraw();
        m_shell.Refresh_AfterChange();
    } else if (out.action == WriteAction::Send) {
        // The canvas is drawn first with the staged word.
        redraw();
        // A refused request put the status word back: the canvas follows.
        if (!stageWrite(m_shell, out))
            redraw();
    }
}

void CropPage::cbb_Cut_Window_SourceChange(int item)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    // The source list's item picks the crop source; the status comes from the device set and the
    // rectangle from the edited set.
    const CutSourceListChange change = cutSourceListChange(item, m_shell.state().m_Current_WinNum, target->device,
                                                           target->edited, cut(), m_shell.session().CurrentModelRange);
    // An item naming no source in the crop mask leaves every control as it was.
    if (!change.found)
        return;
    setIndexQuietly(cbb_Cut_Status, change.statusItem);
    setEditLimits(change.limits);
    if (change.edits)
        showEdits(*change.edits);
    // The enabled state follows the device's status word for the chosen source.
    Init_CutEnable(m_shell.state().m_Enabled, change.statusWord);
}

void CropPage::rzbtbtn_Cut_Crop_ParasSetupClick()
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    ShellState &s = m_shell.state();
    // Demo mode stores the rectangle in the device set; otherwise a whole-set or crop request is
    // built when the link allows.
    const WriteOutcome out =
        cropBlockSend(s.m_Current_WinNum, cut(), edits(), *target, s.m_Cut_Changed,
                      m_shell.session().CurrentModelRange, shellLinkGate(m_shell));
    // Only demo mode refreshes here; a sent request is handed to stageWrite, and its result is not
    // used.
    if (out.action == WriteAction::Demo)
        m_shell.Refresh_AfterChange();
    else
        stageWrite(m_shell, out);
}

void CropPage::Init_CutEnable(bool bEnable, Word statusWord)
{
    // Same flags as the name-based routine, set through the member pointers.
    const CutEnables e =
        cutControlsEnabled(bEnable, cut(), m_shell.session().CurrentModelRange.KSM_Protocol, statusWord);
    // The crop image, the crop source text and the source list share one flag.
    for (QWidget *w : std::initializer_list<QWidget *>{edt_Cut_Source, edt_Cut_Window, cbb_Cut_Window_Source})
        w->setEnabled(e.sourceControls);
    cbb_Cut_Status->setEnabled(e.statusList);
    // The four edits and Send open only when cropping is allowed and the status is open.
    for (QWidget *w : std::initializer_list<QWidget *>{RzSpinEditEx_Cut_Crop_W, RzSpinEditEx_Cut_Crop_H,
                                                       RzSpinEditEx_Cut_Crop_X, RzSpinEditEx_Cut_Crop_Y,
                                                       rzbtbtn_Cut_Crop_ParasSetup})
        w->setEnabled(e.cropEdits);
}
