// The layout page's image controls shown from a parameter set: the rotation
// buttons and the lists that choose an image property.

#include "ui/layout/layout_page.h"

#include "model/model_range.h"
#include "ui/common/main_shell.h"
#include "ui/layout/pressed_buttons.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"

#include <QComboBox>
#include <QToolButton>

namespace {

// Copies the four button pointers into the list form that the button helpers take.
QList<QToolButton *> buttonList(const std::array<QToolButton *, 4> &buttons)
{
    return {buttons.begin(), buttons.end()};
}

} // namespace

// n is a zero-based image index, and an index outside the images is ignored.
void LayoutPage::Reset_RotationColor(Word n)
{
    if (n < MaxImageWindows)
        resetButtonColors(buttonList(rotationButtons[n]));
}

// rotationButtonIndex turns the window type into the position of the one button shown pressed.
void LayoutPage::Show_WindowRotation(Word n, Word windowType)
{
    if (n < MaxImageWindows)
        showPressedButton(buttonList(rotationButtons[n]), rotationButtonIndex(windowType));
}

// Returns the combo box of one list kind for image n, or nullptr. Status lists exist only for
// images 1 to 3 (zero-based), held at statusLists[n-1]. The device-wide lists ignore n.
QComboBox *LayoutPage::imageList(ImageList list, Word n) const
{
    const bool image = n < MaxImageWindows;
    switch (list) {
    case ImageList::Status: return n >= 1 && n <= 3 ? statusLists[n - 1] : nullptr;
    case ImageList::Output: return image ? outputLists[n] : nullptr;
    case ImageList::Static: return image ? staticLists[n] : nullptr;
    case ImageList::HotSpare: return image ? hotSpareLists[n] : nullptr;
    case ImageList::DeviceHotSpare: return cbb_layout_Hotspare;
    case ImageList::GraphicSwitch: return cbb_layout_Graphic_Switch;
    case ImageList::GraphicBackColor: return cbb_layout_Graphic_BackColor;
    }
    return nullptr;
}

void LayoutPage::showImageList(ImageList list, Word n, const TKSM_para &para)
{
    QComboBox *box = imageList(list, n);
    // Nothing is written when the index is empty or falls past the box's items.
    const std::optional<int> index = imageListIndex(list, n, para, m_shell.session().CurrentModelRange);
    if (box && index && *index < box->count())
        setIndexQuietly(box, *index);
}

void LayoutPage::showImageTab(Word image)
{
    // The tab is switched without emitting the tab widget's change signals.
    writeQuietly(rzpgcntrl_Winlayout, [&] { rzpgcntrl_Winlayout->setCurrentWidget(rztbsht_layout_Win[image]); });
}

int LayoutPage::currentImageTab() const
{
    return rzpgcntrl_Winlayout->currentIndex();
}

// An out-of-range index is ignored. Unlike showImageTab, this write is not quiet, so tab-change
// handlers run.
void LayoutPage::selectImageTab(int index)
{
    if (index >= 0 && index < rzpgcntrl_Winlayout->count())
        rzpgcntrl_Winlayout->setCurrentIndex(index);
}

void LayoutPage::fillHotSpareList(std::size_t image, const QStringList &items)
{
    // The list is refilled without its change signals firing.
    fillListQuietly(hotSpareLists[image], items, -1);
}
