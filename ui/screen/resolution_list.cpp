/*
 * Drives the resolution combo boxes through the rules of resolution_list_rules, writing quietly so
 * the list's handler does not run.
 */
#include "ui/screen/resolution_list.h"

#include "ui/screen/resolution_list_rules.h"
#include "ui/screen/led_config_rules.h"
#include "ui/common/list_rules.h"
#include "ui/common/page_placement.h"
#include "ui/common/show_controls.h"
#include "ui/common/quiet_write.h"

#include <QComboBox>

void fillResolutionList(QComboBox *list, const TWordArray &numbers)
{
    const QStringList texts = resolutionListTexts(numbers);
    // Emptying the list drops its selection, so the first item is chosen.
    fillListQuietly(list, texts, heldItem(-1, int(texts.size())));
}

void showResolutionByName(QComboBox *list, Word &number)
{
    const PresetShow shown = presetItemFor(number, listItems(list));
    setIndexQuietly(list, shown.item);
    // number changes only when item 0 is selected and its text names a resolution.
    if (shown.storeNumber)
        number = *shown.storeNumber;
}
