// The other-settings page's boot logo: its type, the picture and its
// preview, and the send of the edited set.

#include "ui/pages/other_page.h"

#include "jobs/logo_image.h"
#include "link/prompt_service.h"
#include "model/session.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/page_files.h"
#include "ui/pages/page_write.h"
#include "ui/common/main_shell.h"
#include "ui/common/shell_environment.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int kGroupEnd = 5; // the group ends 5 pixels below its last panel

} // namespace

// Shows or hides the picture panel and the Open button together, then re-stacks. For custom, the
// send panel moves to 262, one past the file panel's bottom (54 + 208 - 1), and the group becomes
// 262 + 36 + 5 = 303 high. Otherwise the send panel takes the file panel's top, 54, and the group
// becomes 95 high.
void OtherPage::showLogoPanel(bool custom)
{
    rzpnl_Other_LOGO_File->setVisible(custom);
    rzbtbtn_Other_LOGO_Open->setVisible(custom);
    // In the order of use: the picture is chosen before it is sent.
    const int sendTop = custom ? rzpnl_Other_LOGO_File->geometry().bottom() + 1 : rzpnl_Other_LOGO_File->y();
    rzpnl_Other_LOGO_Send->move(rzpnl_Other_LOGO_Send->x(), sendTop);
    rzgrpbx_Other_LOGO->resize(rzgrpbx_Other_LOGO->width(),
                               rzpnl_Other_LOGO_Send->geometry().bottom() + 1 + kGroupEnd);
}

void OtherPage::fillPreview(const QImage &picture)
{
    // The pixmap is at least 1 x 1, so a label not yet sized still gets one. A null picture leaves
    // it all black; otherwise logoDrawRect places the picture within it.
    QPixmap preview(img_Other_LOGO_Custom->size().expandedTo(QSize(1, 1)));
    preview.fill(Qt::black);
    if (!picture.isNull()) {
        QPainter painter(&preview);
        painter.drawImage(logoDrawRect(preview.size(), picture.size()), picture);
    }
    img_Other_LOGO_Custom->setPixmap(preview);
}

void OtherPage::cbb_Other_LOGOTypeChange(int item)
{
    // Without a current device target, nothing changes.
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    // logoTypeChange applies the choice to the edited set and returns whether the custom panel is
    // needed.
    const bool custom = logoTypeChange(item, target->edited);
    showLogoPanel(custom);
    // A switch to custom starts from a black preview. The file box then shows whatever file name
    // the edited set holds now.
    if (custom)
        fillPreview(QImage());
    edt_Other_LOGO_File->setText(target->edited.LOGO_File);
}

void OtherPage::rzbtbtn_Other_LOGO_OpenClick()
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    FileDialogRequest request;
    request.owner = m_shell.hdl();
    // The dialog opens in the Logo folder under the program's folder. Cancelling gives an empty
    // name and ends the handler here.
    request.folder = programFilesFolder(m_shell.session().ExeDir, QStringLiteral("Logo/"));
    request.filter =
        fileDialogFilter(_("Pictures (*.bmp;*.jpg;*.jpeg;*.png)|*.bmp;*.jpg;*.jpeg;*.png"));
    const QString file = m_shell.environment().openFileName(request);
    if (file.isEmpty())
        return;
    QImage picture;
    FileReadResult read;
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    // The picture is loaded with the model's gray type, logo height and logo width.
    const bool loaded = LoadLogoImage(picture, int(range.LOGO_GrayType), file, int(range.LOGO_Image_H),
                                      int(range.LOGO_Image_W), nullptr, &read);
    // logoOpenResult uses the load and read results to decide whether the edited set changed and
    // what warning to give. A changed set whose picture failed to load gets a black preview, and
    // the warning comes after the preview and file box are updated.
    const LogoOpen open = logoOpenResult(file, read, loaded, target->edited);
    if (open.changed) {
        fillPreview(loaded ? picture : QImage());
        edt_Other_LOGO_File->setText(target->edited.LOGO_File);
    }
    if (!open.warning.isEmpty())
        ShowPrompt(m_shell.hdl(), open.warning, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
}

void OtherPage::rzbtbtn_Other_LOGO_SendClick()
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    // The rule gets the type shown, the edited set, the demo flag and the link gate. A warning
    // stops after the prompt; otherwise the result is staged.
    const LogoSend out =
        logoSendWrite(cbb_Other_LOGOType->currentIndex(), target->edited, target->demo, shellLinkGate(m_shell));
    if (out.warning) {
        ShowPrompt(m_shell.hdl(), _(out.warning), _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    stageWrite(m_shell, out);
}
