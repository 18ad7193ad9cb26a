// The image layout page's part of showing a parameter set: each image's
// status, output, rotation, hot-spare and freeze lists, and family 0's
// images, graphic overlay and device-wide hot spare.

#include "ui/layout/layout_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/layout/window_controls.h"
#include "ui/common/main_shell.h"
#include "ui/common/show_controls.h"

#include <QComboBox>

#include <algorithm>

// Image 0 has no status list. The rotation buttons follow only when the set holds window n.
void LayoutPage::showImageType(Word n, const TKSM_para &para)
{
    if (n >= 1)
        showImageList(ImageList::Status, n, para);
    showImageList(ImageList::Output, n, para);
    if (n < para.Window_ParaCount())
        Show_WindowRotation(n, para.GetWindow_Paras(n).Win_Type);
}

// hotSpareShown may settle on a different stored value, which is written back into para before the
// list shows its item. A null list or a missing window leaves both alone.
void LayoutPage::showImageHotSpare(Word n, TKSM_para &para)
{
    QComboBox *list = imageList(ImageList::HotSpare, n);
    if (!list || n >= para.Window_ParaCount())
        return;
    const HotSpareShown shown = hotSpareShown(n, para, list->count(), m_shell.session().CurrentModelRange);
    para.GetWindow_Paras(n).Win_HotSpare = shown.stored;
    showItem(list, shown.item);
}

void LayoutPage::showFreeze(const TKSM_para &para)
{
    // The count is clamped to at least 1, so a model count of 0 still shows image 0's freeze list.
    const int images = std::clamp<int>(m_shell.session().CurrentModelRange.Range_WinCount, 1, int(staticLists.size()));
    for (int n = 0; n < images; ++n)
        showImageList(ImageList::Static, Word(n), para);
}

// Image 1's own lists go to their first item, while the device-wide hot spare follows the set.
void LayoutPage::showFamily0Image1(const TKSM_para &para)
{
    showItem(outputLists[0], 0);
    showItem(staticLists[0], 0);
    showItem(hotSpareLists[0], 0);
    showImageList(ImageList::DeviceHotSpare, 0, para);
}

// Image 2's status list follows the set only when the caller says the status is shown.
void LayoutPage::showFamily0Image2(const TKSM_para &para, bool statusShown)
{
    if (statusShown)
        showImageList(ImageList::Status, 1, para);
    showItem(outputLists[1], 0);
    showItem(staticLists[1], 0);
    showItem(hotSpareLists[1], 0);
}

// The graphic switch is reset only with the overlay flag; the device hot spare is always reset.
void LayoutPage::showDeviceGroupsOff(bool graphicOverlay)
{
    if (graphicOverlay)
        showItem(cbb_layout_Graphic_Switch, 0);
    showItem(cbb_layout_Hotspare, 0);
}
