// The USB player panel after a language switch.

#include "ui/pages/usb_player_bar.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/shell/language_rules.h"
#include "ui/shell/quiet_write.h"

#include <QLineEdit>

void UsbPlayerBar::Refresh_LanguageText(const TKSM_para &edited, const tag_KSMRange &range)
{
    // Only models with Enable_USB redo the status. The text comes from the edited set's USB word.
    if (range.Enable_USB)
        writeQuietly(edt_USB_Status, [&] { edt_USB_Status->setText(languageUsbStatusText(edited.USB_Disk)); });
}
