// The crop page's display: the crop of an image (Show_CutSource) and the
// panels and limits a model gives the page.

#include "ui/pages/crop_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

CutSourceView CropPage::Show_CutSource(TKSM_para &para, const TKSM_para &prevPara, bool bCompare, Word winIndex,
                                       int edidListCount, Word &edidSource)
{
    m_cut.edidSource = edidSource;
    const CutSourceView view = showCutSource(para, &prevPara, bCompare, winIndex, edits(),
                                             cbb_Cut_Window_Source->count(), edidListCount, m_cut, CurrentModelRange);
    edidSource = m_cut.edidSource;

    if (view.windowText)
        edt_Cut_Window->setText(*view.windowText);
    if (view.sourceText)
        edt_Cut_Source->setText(*view.sourceText);
    if (view.sourceListItem)
        setIndexQuietly(cbb_Cut_Window_Source, *view.sourceListItem);
    if (view.statusItem)
        setIndexQuietly(cbb_Cut_Status, *view.statusItem);
    if (view.limits)
        setEditLimits(*view.limits);
    SpinEdit *const fields[4] = {RzSpinEditEx_Cut_Crop_W, RzSpinEditEx_Cut_Crop_H, RzSpinEditEx_Cut_Crop_X,
                                 RzSpinEditEx_Cut_Crop_Y};
    for (std::size_t i = 0; i < 4; ++i)
        if (view.edits[i])
            setValueQuietly(fields[i], std::int64_t(*view.edits[i]));

    // The edits keep a value inside their limits; the set's mirror of the
    // rectangle takes what they show.
    const Word family = CurrentModelRange.KSM_Protocol;
    if (family >= 1 && family <= 3 && m_cut.cutEnable && view.statusItem) {
        const CropRect shown = edits();
        para.Cut_W = saturatedWord(shown.w);
        para.Cut_H = saturatedWord(shown.h);
        para.Cut_X = saturatedWord(shown.x);
        para.Cut_Y = saturatedWord(shown.y);
    }
    return view;
}

void CropPage::showPanels(const tag_KSMRange &range)
{
    auto *window = findChild<QFrame *>(QStringLiteral("rzpnl_Cut_Window"));
    auto *source = findChild<QFrame *>(QStringLiteral("rzpnl_Cut_Source"));
    auto *windowSource = findChild<QFrame *>(QStringLiteral("rzpnl_Cut_Window_Source"));
    auto *paras = findChild<QFrame *>(QStringLiteral("rzpnl_Cut_Paras"));
    const auto below = [](QWidget *w, const QWidget *above) { w->move(w->x(), above->y() + above->height()); };
    // The first panel shown starts where the page's first panel does.
    const int firstTop = 5;
    const auto first = [firstTop](QWidget *w) { w->move(w->x(), firstTop); };

    const Word family = range.KSM_Protocol;
    if (family == 0) {
        for (QFrame *p : {paras, window, source, windowSource})
            p->hide();
        paras->show();
        // Panels that stack from the top close up over the hidden ones.
        first(paras);
    } else if (family <= 3) {
        paras->hide();
        if (range.Range_WinCropEnable) {
            windowSource->hide();
            window->show();
            source->show();
            paras->show();
            first(window);
            below(source, window);
            below(paras, source);
        } else if (family != 3) {
            window->hide();
            windowSource->hide();
            source->show();
            paras->show();
            first(source);
            below(paras, source);
        } else {
            window->hide();
            source->hide();
            windowSource->show();
            paras->show();
            first(windowSource);
            below(paras, windowSource);
        }
    }

    // The edits' first limits, Max then Min; the crop source sets them again.
    const auto limit = [](SpinEdit *edit, double max, double min) {
        writeQuietly(edit, [&] {
            edit->setMax(max);
            edit->setMin(min);
        });
    };
    limit(RzSpinEditEx_Cut_Crop_W, range.Range_Cut_W_Max, range.Range_Cut_W_Min);
    limit(RzSpinEditEx_Cut_Crop_H, range.Range_Cut_H_Max, range.Range_Cut_H_Min);
    limit(RzSpinEditEx_Cut_Crop_X, range.Range_Cut_X_Max, range.Range_Cut_X_Min);
    limit(RzSpinEditEx_Cut_Crop_Y, range.Range_Cut_Y_Max, range.Range_Cut_Y_Min);
    cutStateForModel(m_cut, cbb_Cut_Window_Source->currentIndex(), range);
}
