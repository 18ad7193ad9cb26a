// The mode page's part of the device options: how many user modes the
// device has.

#include "ui/pages/mode_page.h"

#include <QToolButton>

namespace {

constexpr int AlwaysShownUserModes = 8;

} // namespace

void ModePage::showUserModeCount(const tag_KSM_Info *entry)
{
    const int count = entry ? entry->User_Count : 0;
    for (int k = AlwaysShownUserModes + 1; k <= int(rztb_Mode_User.size()); ++k)
        rztb_Mode_User[std::size_t(k - 1)]->setVisible(count >= k);
    fitUserModePanel(entry);
}
