// The firmware page's actions: the version query, opening and checking a
// package, the update request and the page's enable rule.

#include "ui/pages/upgrade_page.h"

#include "link/prompt_service.h"
#include "model/session.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/firmware_page_rules.h"
#include "ui/pages/page_files.h"
#include "ui/pages/page_write.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/shell_environment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

void UpgradePage::setUpdateAllowed(bool allowed)
{
    rzbtbtn_Upgrade_Update->setEnabled(allowed);
    chk_Upgrade_ResParas->setChecked(false);
    chk_Upgrade_ResParas->setEnabled(allowed);
}

void UpgradePage::rzbtbtn_Upgrade_CheckVersionClick()
{
    const WriteOutcome out = versionQueryWrite(m_shell.session().DemoMode, shellLinkGate(m_shell));
    if (out.action != WriteAction::Send)
        return;
    lst_Upgrade_VersionList->clear();
    stageWrite(m_shell, out);
}

void UpgradePage::rzbtbtn_Upgrade_OpenfileClick()
{
    // Emptied before the dialog, also when it is then cancelled.
    clearFirmwareTexts(FirmwareFileInfo);
    FileDialogRequest request;
    request.owner = m_shell.hdl();
    request.folder = programFilesFolder(m_shell.session().ExeDir, QStringLiteral("Firmware/Ksm/"));
    request.filter = fileDialogFilter(_("KSM Files(*.ksm)|*.ksm"));
    const QString file = m_shell.environment().openFileName(request);
    if (file.isEmpty())
        return;

    const FirmwareOpenView view = openFirmwarePackage(file, m_shell.session().SelectedModelType, FirmwareFileInfo);
    // A refused file leaves the page as it was: one package's name, type and
    // version stay together.
    if (view.clearEdits) {
        for (QLineEdit *edit : {edt_Upgrade_FileName, edt_Upgrade_ControllerType, edt_Upgrade_Version,
                                edt_Upgrade_CreateTime})
            edit->clear();
        setUpdateAllowed(false);
    } else if (!view.refused) {
        edt_Upgrade_FileName->setText(view.fileName);
        edt_Upgrade_ControllerType->setText(view.controllerType);
        edt_Upgrade_Version->setText(view.version);
        edt_Upgrade_CreateTime->setText(view.createTime);
        setUpdateAllowed(view.updateEnabled);
    }
    if (!view.warning.isEmpty())
        ShowPrompt(m_shell.hdl(), view.warning, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
}

void UpgradePage::rzbtbtn_Upgrade_UpdateClick()
{
    // The file is read here (one local file); the update itself is one job
    // on the worker, and its progress comes back as result messages.
    const FirmwareUpdate out = firmwareUpdateWrite(edt_Upgrade_FileName->text(), chk_Upgrade_ResParas->isChecked(),
                                                   m_shell.session().DemoMode, shellLinkGate(m_shell));
    if (out.action == WriteAction::Send && !stageWrite(m_shell, out))
        return; // refused like a busy link: the buttons keep their state
    if (out.disableUpdate)
        setUpdateAllowed(false);
    if (!out.warning.isEmpty())
        ShowPrompt(m_shell.hdl(), out.warning, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
}

void UpgradePage::applyEnables(bool usable)
{
    const FirmwareEnables e =
        firmwarePageEnables(usable, m_shell.session().DemoMode, edt_Upgrade_ControllerType->text(),
                            m_shell.session().CurrentModelRange.KSM_Name);
    rzbtbtn_Upgrade_Openfile->setEnabled(e.open);
    rzbtbtn_Upgrade_CheckVersion->setEnabled(e.checkVersion);
    rzbtbtn_Upgrade_Update->setEnabled(e.update);
    chk_Upgrade_ResParas->setEnabled(e.update);
}

void UpgradePage::showVersions(const QStringList &lines, const QString &note)
{
    QListWidget *list = lst_Upgrade_VersionList;
    QLabel *prompt = lbl_Upgrade_VersionPrompt;
    list->addItems(lines);
    if (note.isEmpty()) {
        prompt->clear();
        prompt->hide();
        return;
    }
    prompt->setText(note);
    const int width = std::max(0, list->width() - 6);
    prompt->resize(width, std::max(prompt->height(), prompt->heightForWidth(width)));
    prompt->show();
}

void UpgradePage::uncheckRestoreParameters()
{
    setCheckedQuietly(chk_Upgrade_ResParas, false);
}
