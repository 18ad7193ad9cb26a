// The crop page's display: the crop of an image (Show_CutSource) and the
// edits' maxima when the crop area moves.

#include "ui/pages/crop_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/designed_text.h"
#include "ui/common/list_rules.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/show_controls.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

CutSourceView CropPage::Show_CutSource(TKSM_para &para, const TKSM_para &prevPara, bool bCompare, Word winIndex,
                                       int edidListCount)
{
    const CutSourceView view =
        showCutSource(para, &prevPara, bCompare, winIndex, edits(), cbb_Cut_Window_Source->count(), edidListCount,
                      cut(), m_shell.session().CurrentModelRange);

    // Both texts are composed again in the language of a later switch.
    if (view.windowText)
        setComposedText(edt_Cut_Window, [image = int(winIndex)] { return cropImageText(image); });
    if (view.sourceText)
        setComposedText(edt_Cut_Source,
                        [name = cropSourceOriginalName(cut().selectSource, m_shell.session().CurrentModelRange)] {
                            return _(name);
                        });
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
    const Word family = m_shell.session().CurrentModelRange.KSM_Protocol;
    if (family >= 1 && family <= 3 && cut().cutEnable && view.statusItem) {
        const CropRect shown = edits();
        para.Cut_W = saturatedWord(shown.w);
        para.Cut_H = saturatedWord(shown.h);
        para.Cut_X = saturatedWord(shown.x);
        para.Cut_Y = saturatedWord(shown.y);
    }
    return view;
}

void CropPage::setCutMaxima(std::int64_t wMax, std::int64_t hMax, std::int64_t xMax, std::int64_t yMax)
{
    for (auto [edit, max] : {std::pair{RzSpinEditEx_Cut_Crop_W, wMax}, std::pair{RzSpinEditEx_Cut_Crop_H, hMax},
                             std::pair{RzSpinEditEx_Cut_Crop_X, xMax}, std::pair{RzSpinEditEx_Cut_Crop_Y, yMax}})
    {
        // Copied by name: clang 14 cannot capture a structured binding.
        writeQuietly(edit, [edit = edit, max = max] { edit->setMax(double(max)); });
    }
}

void CropPage::showCutSwitch(Word cutSwitch)
{
    showItem(cbb_Cut_Status, shownItem(cutSwitch, cbb_Cut_Status->count()));
}
