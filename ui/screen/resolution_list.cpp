#include "ui/screen/resolution_list.h"

#include "ui/screen/led_config_rules.h"
#include "ui/shell/list_rules.h"
#include "ui/shell/page_placement.h"

void fillResolutionList(QComboBox *list, const TWordArray &numbers)
{
    const QStringList texts = resolutionListTexts(numbers);
    // Emptying the list drops its selection, so the first item is chosen.
    fillListQuietly(list, texts, heldItem(-1, int(texts.size())));
}
