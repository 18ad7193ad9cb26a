/*
 * Swaps the layout canvas for the embedded USB file-list panel and back, keeps the panel placed
 * over the client area, and rebuilds the canvas with the image areas it showed. Show_USBList makes
 * the panel on the first show that needs it, refreshes it on later shows, and drops it through
 * removeUsbList. removeUsbList clears the dialog slot before it deletes the panel, then shows the
 * client area again and rebuilds the canvas. Refresh_ClientArea rebuilds the canvas from its shown
 * area ids when there is no panel, and otherwise places the panel again. m_usbList is a QPointer,
 * so it reads null once the panel is destroyed.
 */
#include "ui/shell/client_area_layout.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/layout/img_size_move.h"
#include "ui/pages/usb_list_panel.h"
#include "ui/common/caption.h"
#include "ui/shell/client_area.h"
#include "ui/shell/client_area_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/dialog_slots.h"
#include "ui/common/main_shell.h"
#include "ui/shell/ribbon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

namespace {

// The file lists' second column: the list less the number column and this.
constexpr int FileColumnMargin = 20;
// The prompt text keeps this much of its line free on each side.
constexpr int PromptMargin = 12;

} // namespace

ClientAreaLayout::ClientAreaLayout(MainShell &shell, ClientAreaParts parts)
    : m_shell(shell), m_parts(parts)
{
    // The canvas's place stays reserved while the panel lies over it.
    QSizePolicy policy = m_parts.client.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_parts.client.setSizePolicy(policy);
    // PromptMargin keeps 12 pixels of the prompt line free on each side.
    m_parts.client.wrapPrompt(PromptMargin);
}

ClientAreaLayout::~ClientAreaLayout()
{
    // This does nothing when no panel exists, because the QPointer then reads null.
    delete m_usbList;
}

TFKSM_USBList *ClientAreaLayout::usbList() const
{
    return m_usbList;
}

void ClientAreaLayout::Show_USBList(bool usbShown, const TKSM_para &para)
{
    Ribbon &ribbon = m_parts.ribbon;
    // On a model without the USB list, only the plain USB panel follows usbShown, and a panel left
    // over from an earlier model is removed.
    if (!m_shell.session().CurrentModelRange.Range_USBListEnable) {
        ribbon.showUsbListPanel(false);
        if (m_usbList)
            removeUsbList();
        ribbon.showUsbPanel(usbShown);
        return;
    }
    ribbon.showUsbPanel(false);
    ribbon.showUsbListPanel(true);
    const ShellState &state = m_shell.state();
    // The first show that needs the panel makes it with the shell's flags and handle, lays it
    // exactly over the client area and raises it above the other widgets.
    if (usbShown && !m_usbList) {
        auto *panel = new TFKSM_USBList(m_shell, &m_parts.window);
        panel->m_Enabled = state.m_Enabled;
        panel->m_ApplyAll = state.m_ApplyAll;
        panel->m_USBEnabled = state.m_USBEnabled;
        panel->m_Handle = m_shell.hdl();
        ClientArea &client = m_parts.client;
        // mapTo gives the client area's top-left corner in window coordinates, so a client at
        // (240, 90) sized 800x600 yields a panel rectangle of the same position and size.
        panel->setGeometry(QRect(client.mapTo(&m_parts.window, QPoint(0, 0)), client.size()));
        panel->show();
        panel->raise();
        m_usbList = panel;
        // The retained size policy set in the constructor keeps the area's place in the layout
        // while it is hidden.
        client.hide();
        // The worker's enable calls around every job reach the panel while
        // it exists, with the disk state of the device's own set.
        m_shell.dialogs().FKSM_USBList.set(
            panel, panel, [panel, &shell = m_shell](bool bEnable, bool bSetupEnable) {
                const TKSM_Data *device = CurrentDevice(shell.session());
                // The disk value is 0 whenever the controls are disabled or no device is current.
                const Word disk = bEnable && device ? device->KSM_Para.USB_Disk : Word(0);
                panel->Init_Enablechange(bEnable, disk, bSetupEnable);
            });
    } else if (usbShown) {
        // Later shows copy only ApplyAll and USBEnabled; the enabled state goes straight into
        // Init_Enablechange instead.
        m_usbList->m_ApplyAll = state.m_ApplyAll;
        m_usbList->m_USBEnabled = state.m_USBEnabled;
        // The file list is refreshed only when a device is current; the enable and colour updates
        // below run either way.
        if (const TKSM_Data *device = CurrentDevice(m_shell.session()))
            m_usbList->Refresh_FaceDatas(para, device->KSM_USBList);
        m_usbList->Init_Enablechange(state.m_Enabled, para.USB_Disk, m_shell.session().CurrentModelRange.Setup_Enable);
        m_usbList->Init_InterfaceColor(false);
    } else if (m_usbList) {
        removeUsbList();
    }
}

void ClientAreaLayout::Refresh_ClientArea(bool settingsVisible, bool themeChanged,
                                          bool languageChanged)
{
    if (!m_usbList) {
        // A new layout of the client area shows the images it showed: no
        // area appears that no display has drawn (the window without a
        // device shows none).
        std::vector<int> shown;
        // The ids are read before deleteAllarea empties the canvas. Without a canvas, shown stays
        // empty, so no area is drawn.
        if (TImgSizeMove *canvas = m_shell.canvas()) {
            for (const areainputrect &area : canvas->areas())
                shown.push_back(area.id);
            canvas->deleteAllarea();
        }
        rebuildCanvas(shown);
        return;
    }
    QWidget &window = m_parts.window;
    // The panel starts at the right edge of the settings pane when that pane is visible, and at
    // the group bar otherwise.
    const QWidget &anchor = settingsVisible ? m_parts.settings : m_parts.groupBar;
    const QRect anchorRect(anchor.mapTo(&window, QPoint(0, 0)), anchor.size());
    const QRect ribbonRect = m_parts.ribbon.pagesRectIn(window);
    m_usbList->setGeometry(embeddedListRect(anchorRect, ribbonRect));
    // The second file-name column gets the list width minus the number column and 20 pixels.
    m_usbList->fitFileNameColumns(FileColumnMargin);
    if (themeChanged)
        m_usbList->Init_InterfaceColor(true);
    if (languageChanged) {
        SwitchLanguage(m_usbList, m_shell.session().SystemSettings.nLanguageID, false);
        // The canvas below the panel keeps its images, captioned in the new
        // language as a start in it would caption them.
        redrawShownAreas();
    }
}

void ClientAreaLayout::redrawShownAreas()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    TImgSizeMove *canvas = m_shell.canvas();
    if (!device || !canvas)
        return;
    std::vector<Word> shown;
    // The ids are copied first, so the drawing loop does not walk the canvas's own area list while
    // Draw_WindowArea works on that canvas.
    for (const areainputrect &area : canvas->areas())
        shown.push_back(Word(area.id));
    for (Word n : shown)
        m_shell.Draw_WindowArea(device->KSM_FilePara, n);
}

void ClientAreaLayout::Show_ModePrompt(const TKSM_para &para)
{
    m_parts.client.showPrompt(modePromptText(m_shell.session().CurrentModelRange, para, m_shell.state().m_USBEnabled));
}

void ClientAreaLayout::removeUsbList()
{
    TFKSM_USBList *panel = m_usbList;
    // The pointer and the slot are emptied before the delete, so the worker's enable call, whose
    // lambda holds the raw panel pointer, no longer reaches a freed panel.
    m_usbList = nullptr;
    m_shell.dialogs().FKSM_USBList.clear();
    delete panel;
    m_parts.client.show();
    m_shell.setCaption(BuildCaption(m_shell.session(), QString::fromLatin1(MainWindowTitle),
                                    m_shell.session().CurrentModelRange.KSM_Name, m_shell.session().DemoMode));
    // No ids are passed here, so every image area of the model is drawn.
    rebuildCanvas();
}

void ClientAreaLayout::rebuildCanvas(const std::optional<std::vector<int>> &shown)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    // The input info is set from the device's file data only when a device is current; the shell's
    // canvas is rebuilt in every case.
    if (device)
        m_shell.Init_InputInfo(device->KSM_FilePara);
    m_shell.rebuildCanvas();
    if (!device)
        return;
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    for (Word n = 0; n < range.Range_WinCount; ++n) {
        // nullopt draws every window. A list draws only the ids in it: {0, 2} with Range_WinCount
        // 4 draws windows 0 and 2. An empty list draws none.
        if (!shown || std::find(shown->begin(), shown->end(), int(n)) != shown->end())
            m_shell.Draw_WindowArea(device->KSM_FilePara, n);
    }
    // With more than one window, the current window's area is brought to the front.
    if (range.Range_WinCount > 1) {
        if (TImgSizeMove *canvas = m_shell.canvas())
            canvas->seteareafront(m_shell.state().m_Current_WinNum);
    }
}
