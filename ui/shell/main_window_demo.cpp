// Demo mode: the Demo menu of the catalogue's demo models, and taking a
// model (or the connected device's data) into demo mode.

#include "ui/shell/main_window.h"

#include "link/prompt_service.h"
#include "model/factory_defaults.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/common/caption.h"
#include "ui/common/current_device.h"
#include "ui/shell/demo_rules.h"
#include "ui/common/designed_text.h"
#include "ui/common/shell_worker.h"
#include "ui/common/slot_guard.h"
#include "ui/shell/status_bar.h"
#include "ui/shell/title_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

void TFKSM_Main::Init_DemoMenu()
{
    m_title->clearDemoItems();
    const std::vector<tag_KSMName> &models = session().DemoModels;
    if (models.empty()) {
        m_title->showDemoButton(false);
        return;
    }
    m_title->showDemoButton(true);
    for (const tag_KSMName &model : models) {
        QAction *item = m_title->addDemoItem(model.KSM_Name.toUtf8().constData(), int(model.KSM_Type));
        const int type = model.KSM_Type;
        connect(item, &QAction::triggered, this, [this, type] { DemoItemClick(type); });
    }
}

void TFKSM_Main::DemoItemClick(int modelType)
{
    runGuarded("DemoItemClick", [&] {
        const DemoChoice choice =
            demoChoice(modelType, session().CurrentModelRange.KSM_Connected, session().DemoMode,
                       session().SelectedModelType, session().CurrentModelRange.Setup_Enable, m_state.m_Enabled);
        switch (choice.step) {
        case DemoStep::LeaveDemo:
            session().DemoMode = false;
            return;
        case DemoStep::Nothing:
            return;
        case DemoStep::EnableOnly:
            Init_Enablechange(session().DemoMode, true);
            return;
        case DemoStep::KeepDevice:
        case DemoStep::LoadModel:
            break;
        }
        if (choice.ask
            && ShowPrompt(hdl(), demoQuestionText(session().CurrentModelRange.KSM_Name), _("Prompt"),
                          PromptIcon::Question, PromptButtons::OkCancel)
                   != PromptAnswer::Ok)
            return;
        // A background read-back would still bring the device's values into
        // the demo's device list: it is stopped first, as a request of the
        // operator stops it.
        stopBackgroundReadBack();
        if (choice.step == DemoStep::KeepDevice)
            keepDeviceInDemo();
        else
            loadDemoModel(Word(modelType));
    });
}

void TFKSM_Main::stopBackgroundReadBack()
{
    m_core->readBackTimer()->stop();
    // Without a window handle a running user job is left alone and nothing
    // is shown; only the read-back is stopped and waited for.
    if (TCommunication *LinkSettings = m_core->linkSettings())
        worker().ArbitrateLink(*LinkSettings, TWindowHandle{}, ptNormal);
}

void TFKSM_Main::keepDeviceInDemo()
{
    session().CurrentModelRange.KSM_Connected = false;
    session().DemoMode = true;
    setCaption(BuildCaption(session(), QString::fromLatin1(MainWindowTitle), session().CurrentModelRange.KSM_Name,
                            session().DemoMode));
    Show_SendCaption();
    Init_Enablechange(session().DemoMode, true);
    m_status->clearMessage();
    if (const TKSM_Data *device = CurrentDevice(session()))
        Show_ModePrompt(device->KSM_FilePara);
    m_state.clearChangeFlags();
}

void TFKSM_Main::loadDemoModel(Word modelType)
{
    LoadModelRange(session(), modelType, 0xFF, true);
    TakeTransferSizes(worker().linkShared(), session().CurrentModelRange);
    if (!session().DemoMode)
        return; // not a catalogue model: the record is reset, the pages stay
    Init_DeviceOptions(Word(session().CurrentDeviceIndex));
    Refresh_ConfigData();
    setCaption(BuildCaption(session(), QString::fromLatin1(MainWindowTitle), session().CurrentModelRange.KSM_Name,
                            session().DemoMode));
    Show_SendCaption();
    ApplyFactoryDefaults(session(), true);
    if (TKSM_Data *device = CurrentDevice(session())) {
        const TKSM_para blank;
        Show_Paras(device->KSM_Para, blank, false);
        device->KSM_FilePara.Assign(device->KSM_Para);
    }
    Init_Enablechange(session().DemoMode, true);
    m_status->clearMessage();
    if (const TKSM_Data *device = CurrentDevice(session()))
        Show_ModePrompt(device->KSM_FilePara);
}
