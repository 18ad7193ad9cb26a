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

void ImageWindows::connectControls(QToolButton *newImage, QToolButton *sendAll)
{
    for (Word n = 0; n < MaxImageWindows; ++n) {
        if (n >= 1) {
            connect(m_page.statusLists[n - 1], &QComboBox::activated, this,
                    [this, n](int index) { cbb_layout_WinN_StatusChange(n, index); });
        }
        connect(m_page.outputLists[n], &QComboBox::activated, this, [this, n](int index) {
            if (!Window_OutputStatus(n, listItemOn(index)))
                showListAgain(ImageList::Output, n);
        });
        connect(m_page.staticLists[n], &QComboBox::activated, this, [this, n](int index) {
            if (!Window_FreezeStatus(n, listItemOn(index)))
                showListAgain(ImageList::Static, n);
        });
        connect(m_page.hotSpareLists[n], &QComboBox::activated, this, [this, n](int index) {
            if (index < 0 || !Window_HotspareSource(n, Word(index)))
                showListAgain(ImageList::HotSpare, n);
        });
        for (Word r = 0; r < 4; ++r) {
            connect(m_page.rotationButtons[n][r], &QToolButton::clicked, this, [this, n, r] {
                if (!Window_Rotation(n, r)) {
                    if (const TKSM_Data *device = CurrentDevice();
                        device && n < device->KSM_FilePara.Window_ParaCount())
                        Show_WindowRotation(n, device->KSM_FilePara.GetWindow_Paras(n).Win_Type);
                }
            });
        }
        for (Word k = 0; k < 7; ++k) {
            connect(m_bars.buttons[n][k], &QToolButton::clicked, this, [this, n, k] {
                if (!Window_Source(n, k)) {
                    if (const TKSM_Data *device = CurrentDevice();
                        device && n < device->KSM_FilePara.Window_ParaCount())
                        Show_WindowSource(n, device->KSM_FilePara.GetWindow_Paras(n).Win_Source);
                }
            });
        }
        connect(m_bars.imageItems[n], &QAction::triggered, this,
                [this, n] { m_shell.Select_CurrentWindow(n, true); });
        connect(m_page.sendButtons[n], &QPushButton::clicked, this,
                [this, n] { rzbtbtn_layout_WinN_ParasSetupClick(n); });
    }
    // Family 0's device-wide lists act on a click (their change handlers are empty).
    connect(m_page.cbb_layout_Hotspare, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || !Window_HotspareSource(0, Word(index)))
            showListAgain(ImageList::DeviceHotSpare, 0);
    });
    connect(m_page.cbb_layout_Graphic_Switch, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || !Window_GraphicStatus(Word(index)))
            showListAgain(ImageList::GraphicSwitch, 0);
    });
    connect(m_page.cbb_layout_Graphic_BackColor, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || !Window_TextColor(Word(index)))
            showListAgain(ImageList::GraphicBackColor, 0);
    });
    connect(m_page.tmr_WindowSend, &QTimer::timeout, this, &ImageWindows::tmr_WindowSendTimer);
    if (newImage)
        connect(newImage, &QToolButton::clicked, this, [this] { Window_New(); });
    if (sendAll)
        connect(sendAll, &QToolButton::clicked, this, &ImageWindows::rztb_QMenu_SetupClick);
}

void ImageWindows::cbb_layout_WinN_StatusChange(Word n, int index)
{
    runGuarded("cbb_layout_WinN_StatusChange", [&] {
        const TKSM_Data *device = CurrentDevice();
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
            ShowPrompt(m_shell.hdl(), choice.message, _("Prompt"), PromptIcon::Warning,
                       PromptButtons::Ok);
            if (QComboBox *list = m_page.imageList(ImageList::Status, n); list && choice.resetIndex)
                setIndexQuietly(list, *choice.resetIndex);
            return;
        case StatusChoice::Nothing:
            break;
        }
        if (!done)
            showListAgain(ImageList::Status, n);
    });
}
