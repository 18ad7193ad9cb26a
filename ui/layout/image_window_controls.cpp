// The controls that run the image operations: the lists and rotation buttons
// of the layout page, the source buttons and image menu of the source bars,
// the images' "Send" buttons and the canvas title bar's "New image" and
// "Send". A choice that was not carried out (busy link, nothing to change,
// refused) shows the set's value again.

#include "ui/layout/image_windows.h"

#include "link/prompt_service.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/layout/window_controls.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/slot_guard.h"
#include "ui/common/widget_factory.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// Wires each control to the operation it runs. A choice that was not carried out (an operation
// returning false) makes the control show the edited set's value again, so the control never shows
// a value the set does not hold.
void ImageWindows::connectControls(QToolButton *newImage, QToolButton *sendAll)
{
    // index is the chosen item of the list. Each case turns it into an operation on image n, or on
    // the whole device for the last three kinds.
    connect(&m_page, &LayoutPage::imageListChosen, this, [this](ImageList list, Word n, int index) {
        switch (list) {
        case ImageList::Status:
            cbb_layout_WinN_StatusChange(n, index);
            break;
        case ImageList::Output:
            // The list is redisplayed from the edited set whenever the operation returns false
            // (busy link, nothing to change, refused).
            if (!Window_OutputStatus(n, listItemOn(index)))
                showListAgain(list, n);
            break;
        case ImageList::Static:
            if (!Window_FreezeStatus(n, listItemOn(index)))
                showListAgain(list, n);
            break;
        case ImageList::HotSpare:
            // A negative index (no item chosen) is refused before it is converted to Word, and the
            // list then shows the set's value again.
            if (index < 0 || !Window_HotspareSource(n, Word(index)))
                showListAgain(list, n);
            break;
        // Family 0's device-wide lists act on a click (their change handlers are empty).
        case ImageList::DeviceHotSpare:
            // The device-wide hot-spare list runs the per-image operation with n 0, and is
            // redisplayed as image 0's list.
            if (index < 0 || !Window_HotspareSource(0, Word(index)))
                showListAgain(list, 0);
            break;
        case ImageList::GraphicSwitch:
            // The graphic switch and its back colour take no image, so both redisplay with n 0.
            if (index < 0 || !Window_GraphicStatus(Word(index)))
                showListAgain(list, 0);
            break;
        case ImageList::GraphicBackColor:
            if (index < 0 || !Window_TextColor(Word(index)))
                showListAgain(list, 0);
            break;
        }
    });
    // A refused rotation shows image n's rotation buttons again from the edited set's Win_Type.
    // This is skipped without a device or when n is past Window_ParaCount, so GetWindow_Paras is
    // never called out of range.
    connect(&m_page, &LayoutPage::rotationClicked, this, [this](Word n, Word r) {
        if (!Window_Rotation(n, r)) {
            if (const TKSM_Data *device = CurrentDevice(m_shell.session());
                device && n < device->KSM_FilePara.Window_ParaCount())
                Show_WindowRotation(n, device->KSM_FilePara.GetWindow_Paras(n).Win_Type);
        }
    });
    connect(&m_page, &LayoutPage::sendClicked, this, [this](Word n) { rzbtbtn_layout_WinN_ParasSetupClick(n); });
    connect(&m_bars, &SourceBars::sourceButtonClicked, this, [this](Word n, Word k) {
        // The same as for rotation, but the source buttons are shown again from the edited set's
        // Win_Source.
        if (!Window_Source(n, k)) {
            if (const TKSM_Data *device = CurrentDevice(m_shell.session());
                device && n < device->KSM_FilePara.Window_ParaCount())
                Show_WindowSource(n, device->KSM_FilePara.GetWindow_Paras(n).Win_Source);
        }
    });
    // Choosing an image in the source bars' menu makes it the current image, with refresh set.
    connect(&m_bars, &SourceBars::imageItemChosen, this, [this](Word n) { m_shell.Select_CurrentWindow(n, true); });
    // tmr_WindowSendTimer runs on each timeout of the page's send timer.
    connect(m_page.tmr_WindowSend, &QTimer::timeout, this, &ImageWindows::tmr_WindowSendTimer);
    // Either title-bar button may be null, and is then left unconnected.
    if (newImage)
        connect(newImage, &QToolButton::clicked, this, [this] { Window_New(); });
    if (sendAll)
        connect(sendAll, &QToolButton::clicked, this, &ImageWindows::rztb_QMenu_SetupClick);
}

// windowStatusChoice decides from the chosen index, both parameter sets and the model range. Close
// and Open run their operations. Refuse warns and may set the list to a given index. Nothing, like
// a failed operation, shows the list again from the edited set.
void ImageWindows::cbb_layout_WinN_StatusChange(Word n, int index)
{
    runGuarded("cbb_layout_WinN_StatusChange", [&] {
        const TKSM_Data *device = CurrentDevice(m_shell.session());
        // Without a current device the list keeps the index the user chose.
        if (!device)
            return;
        const StatusChoice choice = windowStatusChoice(index, n, device->KSM_Para, device->KSM_FilePara,
                                                         m_shell.session().CurrentModelRange);
        bool done = false;
        switch (choice.action) {
        case StatusChoice::Close:
            done = Window_Close(n);
            break;
        case StatusChoice::Open:
            done = Window_Open(n);
            break;
        case StatusChoice::Refuse:
            // The message comes from the rule, so a refused change is explained before the list
            // moves.
            ShowPrompt(m_shell.hdl(), choice.message, _("Prompt"), PromptIcon::Warning,
                       PromptButtons::Ok);
            // The index is set quietly, so the reset does not fire this handler again. Without a
            // resetIndex the list keeps the refused choice.
            if (QComboBox *list = m_page.imageList(ImageList::Status, n); list && choice.resetIndex)
                setIndexQuietly(list, *choice.resetIndex);
            // Returning here skips showListAgain: the refusal has already set the list as it
            // should be.
            return;
        case StatusChoice::Nothing:
            break;
        }
        if (!done)
            showListAgain(ImageList::Status, n);
    });
}
