/*
 * Rules without widgets: whether a page still holds an unsent edit, and the send buttons' caption
 * by mode.
 */
#include "ui/shell/refresh_rules.h"

#include "ui/common/shell_state.h"
#include "ui/common/text_marker.h"

bool holdsUnsavedEdits(const ShellState &state, Word family)
{
    return state.m_LED_Changed || state.m_Cut_Changed != 0 || state.m_EDID_Changed != 0
           || state.m_Win_Changed != 0 || (family == 0 && state.m_Reso_Changed);
}

const char *sendButtonCaption(bool demo)
{
    return demo ? N_("Save") : N_("Send");
}
