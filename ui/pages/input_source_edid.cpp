// The input page's EDID group (protocol families 1 to 3): the source list,
// the limits of its range, the width and height commits and the send.

#include "ui/pages/input_source_page.h"

#include "model/model_range.h"
#include "ui/pages/edid_rules.h"
#include "ui/pages/page_write.h"
#include "ui/common/main_shell.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QPushButton>

namespace {

void setEdidLimits(SpinEdit *w, SpinEdit *h, SpinEdit *rate, const EdidLimits &l)
{
    for (auto [edit, min, max] : {std::tuple{w, l.wMin, l.wMax}, std::tuple{h, l.hMin, l.hMax},
                                  std::tuple{rate, l.rateMin, l.rateMax}}) {
        // Captured as copies: clang 14 cannot capture a structured binding.
        writeQuietly(edit, [edit = edit, min = min, max = max] {
            // Both limits are changed inside writeQuietly, the same quiet path this file uses for
            // the values through setValueQuietly.
            edit->setMax(max);
            edit->setMin(min);
        });
    }
}

} // namespace

void InputSourcePage::Init_EDIDRange(Word position)
{
    // A position with no limits leaves all three edits with their current ranges.
    if (const std::optional<EdidLimits> limits = edidLimitsForPosition(position, m_shell.session().CurrentModelRange))
        setEdidLimits(RzSpinEditEx_EDID_All_W, RzSpinEditEx_EDID_All_H, RzSpinEditEx_EDID_All_Freq, *limits);
}

void InputSourcePage::Show_EDIDParas()
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    // Without a current page target there is no record to read, so nothing is shown.
    if (!target)
        return;
    // Only when showEdidParas returns a timing are the edits written. The values are widened to
    // std::int64_t for setValueQuietly.
    if (const std::optional<EdidTiming> t =
            showEdidParas(cbb_EDID_Source->currentIndex(), target->edited, m_shell.session().CurrentModelRange)) {
        setValueQuietly(RzSpinEditEx_EDID_All_W, std::int64_t(t->w));
        setValueQuietly(RzSpinEditEx_EDID_All_H, std::int64_t(t->h));
        setValueQuietly(RzSpinEditEx_EDID_All_Freq, std::int64_t(t->rate));
    }
}

void InputSourcePage::cbb_EDID_SourceChange(int item)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    // The change is worked out from the selected item, the edited record, the saved cut source and
    // the model range.
    const EdidSourceChange change =
        edidSourceChange(item, target->edited, m_shell.state().cut.edidSource, m_shell.session().CurrentModelRange);
    // The new limits are applied before the entry's values, so those values are written against
    // the new range rather than the old one.
    if (change.limits)
        setEdidLimits(RzSpinEditEx_EDID_All_W, RzSpinEditEx_EDID_All_H, RzSpinEditEx_EDID_All_Freq,
                      *change.limits);
    if (change.entry) {
        setValueQuietly(RzSpinEditEx_EDID_All_W, std::int64_t(change.entry->w));
        setValueQuietly(RzSpinEditEx_EDID_All_H, std::int64_t(change.entry->h));
        setValueQuietly(RzSpinEditEx_EDID_All_Freq, std::int64_t(change.entry->rate));
    }
}

void InputSourcePage::checkEdid(EdidDimension dimension)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    // The three edits are read as they stand, including the read-only rate, and passed on together
    // with m_EDID_Changed.
    const TimingEdits edits{RzSpinEditEx_EDID_All_W->Value(), RzSpinEditEx_EDID_All_H->Value(),
                            RzSpinEditEx_EDID_All_Freq->Value()};
    // The leading :: calls the free function rather than this member of the same name.
    if (const std::optional<EdidTiming> t = ::checkEdid(dimension, cbb_EDID_Source->currentIndex(), edits,
                                                        target->edited, m_shell.state().m_EDID_Changed,
                                                        m_shell.session().CurrentModelRange)) {
        setValueQuietly(RzSpinEditEx_EDID_All_W, std::int64_t(t->w));
        setValueQuietly(RzSpinEditEx_EDID_All_H, std::int64_t(t->h));
        setValueQuietly(RzSpinEditEx_EDID_All_Freq, std::int64_t(t->rate));
    }
}

void InputSourcePage::Check_EDIDW()
{
    // Runs when the width edit is left or Return/Enter is pressed, as wired by connectHandlers.
    checkEdid(EdidDimension::Width);
}

void InputSourcePage::Check_EDIDH()
{
    checkEdid(EdidDimension::Height);
}

void InputSourcePage::rzbtbtn_EDID_All_SetupClick()
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const int item = cbb_EDID_Source->currentIndex();
    // Each edit value goes through saturatedWord to become a Word before being sent.
    const EdidTiming edits{saturatedWord(RzSpinEditEx_EDID_All_W->Value()),
                           saturatedWord(RzSpinEditEx_EDID_All_H->Value()),
                           saturatedWord(RzSpinEditEx_EDID_All_Freq->Value())};
    const WriteOutcome out =
        edidSendWrite(item, cbb_EDID_Source->itemText(item), edits, *target, m_shell.state().m_EDID_Changed,
                      m_shell.session().CurrentModelRange, shellLinkGate(m_shell));
    // In demo mode the shell is refreshed and nothing is staged. Every other outcome is passed to
    // stageWrite.
    if (out.action == WriteAction::Demo)
        m_shell.Refresh_AfterChange();
    else
        stageWrite(m_shell, out);
}

void InputSourcePage::Init_EDIDEnable(bool on)
{
    // One flag covers the list, the three edits and Send alike.
    for (QWidget *w : std::initializer_list<QWidget *>{cbb_EDID_Source, RzSpinEditEx_EDID_All_W,
                                                       RzSpinEditEx_EDID_All_H, RzSpinEditEx_EDID_All_Freq,
                                                       rzbtbtn_EDID_All_Setup})
        w->setEnabled(on);
}

void InputSourcePage::showCutSourceEdid(const CutSourceView &view)
{
    // Only the parts the view carries are written; an absent list item or edit value leaves that
    // widget as it is.
    if (view.edidListItem)
        setIndexQuietly(cbb_EDID_Source, *view.edidListItem);
    SpinEdit *const edits[3] = {RzSpinEditEx_EDID_All_W, RzSpinEditEx_EDID_All_H, RzSpinEditEx_EDID_All_Freq};
    // The index order follows edidEdits: width, height, then rate.
    for (std::size_t i = 0; i < 3; ++i)
        if (view.edidEdits[i])
            setValueQuietly(edits[i], std::int64_t(*view.edidEdits[i]));
}

int InputSourcePage::refillEdidSources(const QStringList &items)
{
    // Returns whatever refillListQuietly returns for the refilled source list.
    return refillListQuietly(cbb_EDID_Source, items);
}

int InputSourcePage::edidSourceCount() const
{
    return cbb_EDID_Source->count();
}
