// The source bars' part of showing a parameter set.
//
// stub: the image window work's Show_WindowSource; it presses the button and
// leaves the colours until that work lands.

#include "ui/layout/source_bars.h"

#include "model/model_range.h"
#include "ui/layout/window_controls.h"
#include "ui/shell/quiet_write.h"

#include <QToolButton>

void SourceBars::Show_WindowSource(Word n, Word sourceId)
{
    if (n >= buttons.size())
        return;
    const std::optional<int> position = sourceButtonIndex(n, sourceId, CurrentModelRange);
    if (position && *position >= 0 && std::size_t(*position) < buttons[n].size())
        setCheckedQuietly(buttons[n][std::size_t(*position)], true);
}
