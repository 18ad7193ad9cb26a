#pragma once

// The USB file-list panel (TFKSM_USBList) of models that list the files of
// the USB disk: shown in the main window's client area in place of the
// layout canvas while an image shows the USB source. The main window's
// client-area layout creates, places, refreshes and frees it.
//
// stub: the panel's fields, its parts that the main window places, and the
// methods the main window calls, which record the call in `calls`; the
// lists, the player and the requests arrive with the USB work.

#include "link/result_sink.h"
#include "model/translation.h"
#include "model/types.h"

#include <QWidget>

#include <string>
#include <vector>

class MainShell;
class QFrame;
class QTreeWidget;
class TKSM_para;
class TKSM_USBList;
class ToolStrip;

class TFKSM_USBList : public QWidget, public TranslatableComponent
{
    Q_OBJECT

public:
    explicit TFKSM_USBList(MainShell &shell, QWidget *parent = nullptr);

    // Set by the main window.
    bool m_Enabled = false;
    bool m_ApplyAll = false;
    TWindowHandle m_Handle = 0;
    bool m_USBEnabled = false;

    // The lists, the player state and the caption from a set and the
    // device's file lists.
    void Refresh_FaceDatas(const TKSM_para &para, const TKSM_USBList &list);
    // The enable rules of the panel.
    void Init_Enablechange(bool bEnable, Word nUSB_Disk, bool bSetupEnable);
    // The theme's colours (bAllChange: every control).
    void Init_InterfaceColor(bool bAllChange);
    // The "File name" columns take the list's width less the "Number"
    // column and margin.
    void fitFileNameColumns(int margin);

    void retranslateComponent() override;

    QFrame *rzpnl_USB_Status = nullptr;
    ToolStrip *rztlbr_USB_PlayBar = nullptr;
    QTreeWidget *AdvListView_USB_Video = nullptr;
    QTreeWidget *AdvListView_USB_Picture = nullptr;

    // stub: the methods the main window called, in order.
    std::vector<std::string> calls;
};
