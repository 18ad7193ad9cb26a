#pragma once

// The client area of the main window beside the pages: on models whose
// device lists the files of its USB disk, the USB file-list panel
// (TFKSM_USBList) takes the place of the layout canvas while an image shows
// the USB source (Show_USBList), and is placed again when the window or the
// settings pane changes, or the canvas rebuilt (Refresh_ClientArea: with
// the image areas it showed, no more and no fewer); and the prompt line
// under the canvas (Show_ModePrompt).
//
// The main window owns one; the panel exists only between the show that
// needs it and the show that no longer does. Removing it always brings the
// canvas back, rebuilt with every image area drawn again.

#include "model/types.h"

#include <QPointer>

#include <optional>
#include <vector>

class ClientArea;
class MainShell;
class QWidget;
class Ribbon;
class TFKSM_USBList;
class TKSM_para;

struct ClientAreaParts {
    QWidget &window;   // the main window: the panel's parent
    Ribbon &ribbon;    // its two USB panels; its right edge bounds the panel
    ClientArea &client; // pnl_Client_Background
    QWidget &settings; // rzpgcntrl_Settings
    QWidget &groupBar; // rzgrpbr_SMenu
};

class ClientAreaLayout
{
public:
    ClientAreaLayout(MainShell &shell, ClientAreaParts parts);
    ~ClientAreaLayout();

    void Show_USBList(bool usbShown, const TKSM_para &para);
    void Refresh_ClientArea(bool settingsVisible, bool themeChanged, bool languageChanged);
    void Show_ModePrompt(const TKSM_para &para);

    // The embedded panel (FKSM_USBList), or null.
    TFKSM_USBList *usbList() const;

private:
    void removeUsbList();
    // The images the canvas shows, drawn again from the edited set.
    void redrawShownAreas();
    // The canvas from the current device's edited set, with the images of
    // `shown` drawn (window ids; none given: every image).
    void rebuildCanvas(const std::optional<std::vector<int>> &shown = std::nullopt);

    MainShell &m_shell;
    ClientAreaParts m_parts;
    QPointer<TFKSM_USBList> m_usbList;
};
