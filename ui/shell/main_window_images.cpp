// The main window's image windows: the part that owns them, the canvas's
// reports connected to it, and the routines of other sections it calls.

#include "ui/shell/main_window.h"

#include "model/ksm_data.h"
#include "ui/layout/canvas_panel.h"
#include "ui/layout/image_windows.h"
#include "ui/layout/layout_page.h"
#include "ui/layout/source_bars.h"
#include "ui/shell/client_area.h"
#include "ui/common/current_device.h"
#include "ui/shell/ribbon.h"

#include <QScrollArea>
#include <QToolButton>

void TFKSM_Main::buildImageWindows()
{
    m_windows = new ImageWindows(*this, *m_layout, m_ribbon->sources(), m_client->newImageButton(),
                                 m_client->sendAllButton(), this);
    TCanvasPanel *panel = &m_client->canvasHost();
    // A new area may be drawn while the current device's edited set has a
    // closed image left.
    panel->setEditedParaAccessor([this]() -> const TKSM_para * {
        const TKSM_Data *device = CurrentDevice(session());
        return device ? &device->KSM_FilePara : nullptr;
    });
    panel->setModelRange(&session().CurrentModelRange);
    connect(panel, &TCanvasPanel::areaSelect, this, &TFKSM_Main::WMAreaSelect);
    connect(panel, &TCanvasPanel::areaChange, this, &TFKSM_Main::WMAreaChange);
    connect(panel, &TCanvasPanel::areaCommand, this, &TFKSM_Main::WMAreaCommand);
}

void TFKSM_Main::themeImageWindows()
{
    // The source and rotation buttons of every image in the text colour.
    m_windows->resetButtonColors();
}

void TFKSM_Main::retranslateImageWindows()
{
    // The canvas's menu is re-captioned by the repair after the switch, for
    // models that have images.
    m_windows->retranslate();
}

void TFKSM_Main::WMAreaSelect(int id, int button)
{
    m_windows->WMAreaSelect(id, button);
}

void TFKSM_Main::WMAreaChange(int status, const TAreaChangeInfo &info)
{
    m_windows->WMAreaChange(status, info);
}

void TFKSM_Main::WMAreaCommand(int tag, int winId)
{
    m_windows->WMAreaCommand(tag, winId);
}

void TFKSM_Main::Select_CurrentWindow(Word index, bool refreshCrop)
{
    m_windows->Select_CurrentWindow(index, refreshCrop);
}

void TFKSM_Main::Draw_WindowArea(const TKSM_para &para, Word index)
{
    m_windows->Draw_WindowArea(para, index);
}

void TFKSM_Main::Init_WindowOutRange(const TKSM_para &para, quint32 outW, quint32 outH)
{
    m_layout->Init_WindowOutRange(para, outW, outH);
}

void TFKSM_Main::Init_WindowEnable(bool bEnable)
{
    m_layout->Init_WindowEnable(bEnable);
    // The canvas and its title bar follow the same flag.
    m_client->setCanvasEnabled(bEnable);
}

void TFKSM_Main::Init_Win2SourceEnable(const TKSM_para &para)
{
    m_ribbon->sources().Init_Win2SourceEnable(session().CurrentModelRange, para);
}

