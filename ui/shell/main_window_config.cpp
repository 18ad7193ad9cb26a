// The main window's model configuration: it hands the pages it owns to one
// PageConfiguration, which does the work.

#include "ui/shell/main_window.h"

#include "ui/shell/client_area.h"
#include "ui/shell/ribbon.h"

PageConfiguration &TFKSM_Main::configuration()
{
    if (!m_configuration)
        m_configuration = std::make_unique<PageConfiguration>(
            *this, ConfiguredPages{*m_led, *m_layout, *m_crop, *m_effect, *m_mode, *m_input,
                                   *m_other, *m_ribbon, *m_client});
    return *m_configuration;
}

void TFKSM_Main::Refresh_ConfigData()
{
    configuration().Refresh_ConfigData();
}

void TFKSM_Main::Init_SourceList(bool withImages)
{
    configuration().Init_SourceList(withImages);
}

void TFKSM_Main::Show_CustomNames(const TKSM_para &para, bool redraw)
{
    configuration().Show_CustomNames(para, redraw);
}
