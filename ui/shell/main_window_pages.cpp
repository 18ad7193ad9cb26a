// The main window's routines that the function pages carry out: the crop
// section and its EDID follow-up, the crop enable routine and maxima, the
// test pattern, the delay timers' interval, and the buttons of the frame
// that belong to a page's work.

#include "ui/shell/main_window.h"

#include "model/session.h"
#include "ui/layout/layout_page.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/other_page.h"
#include "ui/shell/ribbon.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

void TFKSM_Main::Show_CutSource(TKSM_para &para, const TKSM_para &old_para, bool bCompare, Word winIndex)
{
    const CutSourceView view =
        m_crop->Show_CutSource(para, old_para, bCompare, winIndex, m_input->edidSourceCount());
    m_input->showCutSourceEdid(view);
}

void TFKSM_Main::Init_CutEnable(bool bEnable, Word cutSwitch)
{
    m_crop->Init_CutEnable(bEnable, cutSwitch);
}

void TFKSM_Main::SendSet_Testpattern(Word winIndex, Word pattern)
{
    m_other->SendSet_Testpattern(winIndex, pattern);
}

void TFKSM_Main::Set_CutMaxima(quint32 cutWMax, quint32 cutHMax, qint64 cropXMax, qint64 cropYMax)
{
    m_crop->setCutMaxima(cutWMax, cutHMax, cropXMax, cropYMax);
}

void TFKSM_Main::Init_ChangeDataTime()
{
    const int interval = session().Timing.ParamSetInterval;
    m_effect->setDelayInterval(interval);
    m_input->setDelayInterval(interval);
    m_layout->tmr_WindowSend->setInterval(interval);
}

void TFKSM_Main::Init_EffectEnable(bool flag)
{
    m_effect->Init_EffectEnable(flag);
    m_other->setTestPatternEnabled(flag);
}

void TFKSM_Main::connectPageCommands()
{
    // The "Change" button of the wireless device panel.
    if (auto *wifi = m_ribbon->findChild<QToolButton *>(QStringLiteral("rztb_WIFIScreen")))
        connect(wifi, &QToolButton::clicked, m_other, &OtherPage::rztb_WIFIScreenClick);
}
