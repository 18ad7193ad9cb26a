#pragma once

// What the mode page and the function dialogs are tested with: the named
// test model (pages_fixture.h) of a family, one current device whose two
// sets have the given windows and names, a recording shell, prompts from a
// table, English, and the language put back afterwards.

#include "pages_fixture.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/support/page_checks.h"
#include "ui/support/recording_shell.h"
#include "ui/support/silent_window.h"
#include "ui/support/snapshot.h"
#include "ui/support/table_prompts.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

class DialogTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // The Classical theme's colours, as at every start.
        ApplyTheme(shell.session(), tag_SysParameter{}, false);
        useLanguage(1);
        session().DeviceList = std::make_unique<Tksm>();
        session().DeviceList->AddKSM_Data(TKSM_Data());
        useFamily(1, 2);
    }

    void TearDown() override
    {
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
        PagesTest::TearDown();
    }

    // The language the windows switch to when they are shown.
    void useLanguage(int index)
    {
        shell.sessionState.SystemSettings.nLanguageID = index;
        SwitchLanguage(nullptr, index, false);
    }

    // The named model of the family with `windows` windows; the current
    // device's two sets get that many windows (open) and the names.
    void useFamily(Word family, Word windows)
    {
        useNamedModel(family, windows);
        session().CurrentModelRange.Setup_Enable = true;
        session().CurrentModelRange.KSM_Connected = true;
        TKSM_para set = setWith(windows);
        for (int i = 0; i < set.Window_ParaCount(); ++i)
            set.GetWindow_Paras(i).Win_Type = family == 0 ? 1 : 0x0800;
        device().KSM_Type = 0x1234;
        device().Address_No = 2;
        device().KSM_Para = set;
        device().KSM_FilePara = set;
    }

    TKSM_Data &device() { return session().DeviceList->GetKSM_Datas(0); }
    TKSM_para &edited() { return device().KSM_FilePara; }
    TKSM_para &state() { return device().KSM_Para; }
    std::vector<RecordedRequest> &requests() { return shell.fakeWorker.requests; }

    // Runs `act` once the modal loop a call below starts is running (a
    // dialog's exec, a menu), which act must end.
    static void whenModal(std::function<void()> act)
    {
        QTimer::singleShot(0, qApp, std::move(act));
    }

    ScopedPrompts prompts;
    RecordingShell shell;
    // The pages and dialogs read the recording shell's session.
    TSession &session() override { return shell.sessionState; }
    // The window an opener makes a dialog report to, other than the shell's.
    SilentWindow opener;
};

// A result message as the worker sends it, with or without a record.
struct ResultMessage {
    tag_SendStatus status;
    TJobRecord record;

    static ResultMessage text(const QString &text)
    {
        ResultMessage m;
        m.status.szMessagestr = text;
        return m;
    }
    static ResultMessage item(const TJobRecord &record)
    {
        tag_SendStatus status;
        status.bReadData = true;
        return {status, record};
    }
};
