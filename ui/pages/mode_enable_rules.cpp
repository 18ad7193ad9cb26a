/*
 * Maps the section switch, demo and fixed-mode flags to the page's enables; disabled leaves
 * everything off and userMenu unset.
 */
#include "ui/pages/mode_enable_rules.h"

ModeEnables modeEnables(bool bEnable, bool demo, bool enableFixmode)
{
    ModeEnables e;
    if (!bEnable)
        return e;
    e.current = true;
    e.user = true;
    e.fixed = !demo && enableFixmode;
    e.userMenu = !demo;
    return e;
}
