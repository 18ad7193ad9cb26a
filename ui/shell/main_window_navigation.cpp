// Moving between the pages: the ribbon buttons, the function group with the
// settings pane and its close buttons, the tab clicks that make an image
// current, the highlight colours, and "Check parameters".

#include "ui/shell/main_window.h"

#include "model/format_text.h"
#include "model/session.h"
#include "model/theme_palette.h"
#include "model/ksm_data.h"
#include "model/translation.h"
#include "ui/layout/layout_page.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/upgrade_page.h"
#include "ui/screen/led_page.h"
#include "ui/common/control_colors.h"
#include "ui/common/current_device.h"
#include "ui/shell/group_bar.h"
#include "ui/shell/navigation_rules.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/shell/ribbon.h"
#include "ui/common/settings_page.h"
#include "ui/common/slot_guard.h"
#include "ui/shell/title_bar.h"

#include <QCheckBox>
#include <QLayout>
#include <QEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <array>

void TFKSM_Main::connectNavigation()
{
    connect(m_title, &TitleBar::sourceClicked, this, &TFKSM_Main::rztb_SourceClick);
    connect(m_title, &TitleBar::optionClicked, this, &TFKSM_Main::rztb_OptionClick);

    using Handler = void (TFKSM_Main::*)();
    const std::array<Handler, FunctionItems.size()> items = {
        &TFKSM_Main::rzgrp_FuncSetItems0Click, &TFKSM_Main::rzgrp_FuncSetItems1Click,
        &TFKSM_Main::rzgrp_FuncsetItems2Click, &TFKSM_Main::rzgrp_FuncSetItems3Click,
        &TFKSM_Main::rzgrp_FuncSetItems4Click, &TFKSM_Main::rzgrp_FuncSetItems5Click,
        &TFKSM_Main::rzgrp_FuncSetItems7Click, &TFKSM_Main::rzgrp_FuncSetItems9Click};
    for (std::size_t i = 0; i < items.size(); ++i) {
        connect(m_groups->funcItem(FunctionItems[i].item), &QToolButton::clicked, this, items[i]);
        auto *page = rzpgcntrl_Settings->findChild<SettingsPage *>(QLatin1String(FunctionItems[i].page));
        connect(page->closeButton(), &QPushButton::clicked, this, &TFKSM_Main::rzbtbtn_LEDScreen_CloseClick);
    }
    connect(m_groups->checkParametersItem(), &QToolButton::clicked, this,
            &TFKSM_Main::rzgrp_ParasSetItems0Click);

    // A tab click on the layout page makes that tab the page's own first
    // (the image it names becomes current); on the other page controls the
    // layout page's tab decides.
    connect(m_layout, &LayoutPage::imageTabClicked, this, [this](int index) {
        m_layout->selectImageTab(index);
        rzpgcntrl_WinlayoutClick();
    });
    for (const char *name : {"rzpgcntrl_LED", "rzpgcntrl_Splicing", "rzpgcntrl_Mode", "rzpgcntrl_Mode_Fixed"}) {
        if (auto *pages = rzpgcntrl_Settings->findChild<QTabWidget *>(QLatin1String(name)))
            connect(pages, &QTabWidget::tabBarClicked, this, [this] { rzpgcntrl_WinlayoutClick(); });
    }

    // A click, a result, demo mode or a language switch may turn the pages;
    // the marks follow every one of them. The tab bars' signals come also
    // while a page control's own signals are blocked.
    connect(rzpgcntrl_Settings->tabBar(), &QTabBar::currentChanged, this, &TFKSM_Main::markShownPages);
    connect(m_ribbon, &Ribbon::pageChanged, this, &TFKSM_Main::markShownPages);
    rzpgcntrl_Settings->installEventFilter(this);
}

bool TFKSM_Main::eventFilter(QObject *watched, QEvent *event)
{
    // The settings pane shown or closed by the program.
    if (watched == rzpgcntrl_Settings
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        markShownPages();
    return QWidget::eventFilter(watched, event);
}

void TFKSM_Main::markShownPages()
{
    // A closed pane shows no page: no item is selected, and the last page's
    // item keeps its colour.
    const QWidget *page = rzpgcntrl_Settings->isHidden() ? nullptr : rzpgcntrl_Settings->currentWidget();
    const int item = page ? functionItemOfPage(page->objectName()) : -1;
    if (m_groups->selectedFuncItem() != item)
        m_groups->selectFuncItem(item);
    if (item >= 0 && fontColorOf(m_groups->funcItem(item)) != ThemeAccentColor) {
        Reset_GroupItemColor();
        setFontColor(m_groups->funcItem(item), ThemeAccentColor);
    }

    const RibbonButton button = m_ribbon->showsOptionPage() ? RibbonButton::Option : RibbonButton::Source;
    if (!m_title->ribbonButtonDown(button))
        m_title->pressRibbonButton(button);
    if (m_title->ribbonButtonColour(button) != ThemeAccentColor) {
        Reset_ToolbarColor();
        m_title->colourRibbonButton(button, ThemeAccentColor);
    }
}

void TFKSM_Main::rztb_SourceClick()
{
    Reset_ToolbarColor();
    m_title->colourRibbonButton(RibbonButton::Source, ThemeAccentColor);
    m_ribbon->showSourcePage();
}

void TFKSM_Main::rztb_OptionClick()
{
    Reset_ToolbarColor();
    m_title->colourRibbonButton(RibbonButton::Option, ThemeAccentColor);
    m_ribbon->showOptionPage();
}

void TFKSM_Main::showFunctionPage(int item, QWidget *page)
{
    runGuarded("rzgrp_FuncSetItemsClick", [&] {
        Reset_GroupItemColor();
        setFontColor(m_groups->funcItem(item), ThemeAccentColor);
        if (rzpgcntrl_Settings->isHidden()) {
            rzpgcntrl_Settings->show();
            // The client area gives up the pane's width before it is laid
            // out again.
            layout()->activate();
            Refresh_ClientArea(true, false, false);
        }
        rzpgcntrl_Settings->setCurrentWidget(page);
        if (item == FirmwareItem)
            m_upgrade->uncheckRestoreParameters();
    });
}

void TFKSM_Main::rzgrp_FuncSetItems0Click()
{
    showFunctionPage(0, m_led);
}

void TFKSM_Main::rzgrp_FuncSetItems1Click()
{
    showFunctionPage(1, m_layout);
}

void TFKSM_Main::rzgrp_FuncsetItems2Click()
{
    showFunctionPage(2, m_crop);
}

void TFKSM_Main::rzgrp_FuncSetItems3Click()
{
    showFunctionPage(3, m_effect);
}

void TFKSM_Main::rzgrp_FuncSetItems4Click()
{
    showFunctionPage(4, m_mode);
}

void TFKSM_Main::rzgrp_FuncSetItems5Click()
{
    showFunctionPage(5, m_input);
}

void TFKSM_Main::rzgrp_FuncSetItems7Click()
{
    showFunctionPage(7, m_other);
}

void TFKSM_Main::rzgrp_FuncSetItems9Click()
{
    showFunctionPage(FirmwareItem, m_upgrade);
}

void TFKSM_Main::rzbtbtn_LEDScreen_CloseClick()
{
    runGuarded("rzbtbtn_LEDScreen_CloseClick", [&] {
        // The items keep their colours: the last page stays marked.
        m_groups->selectFuncItem(-1);
        rzpgcntrl_Settings->hide();
        layout()->activate();
        Refresh_ClientArea(false, false, false);
    });
}

void TFKSM_Main::rzpgcntrl_WinlayoutClick()
{
    runGuarded("rzpgcntrl_WinlayoutClick", [&] {
        const int image = m_layout->currentImageTab();
        if (image >= 0 && image < 4)
            Select_CurrentWindow(Word(image), true);
    });
}

void TFKSM_Main::Reset_ToolbarColor()
{
    m_title->colourButtons(ThemeTextColor);
}

void TFKSM_Main::Show_GroupItemColor()
{
    const QWidget *page = rzpgcntrl_Settings->currentWidget();
    const int item = page ? functionItemOfPage(page->objectName()) : -1;
    if (item >= 0)
        setFontColor(m_groups->funcItem(item), ThemeAccentColor);
}

void TFKSM_Main::rzgrp_ParasSetItems0Click()
{
    runGuarded("rzgrp_ParasSetItems0Click", [&] {
        TKSM_Data *device = CurrentDevice(session());
        if (!device)
            return;
        if (session().DemoMode) {
            // Commits are in both sets already: what was changed on the
            // pages without being committed is dropped.
            const TKSM_para blank;
            Show_Paras(device->KSM_Para, blank, false);
            device->KSM_FilePara.Assign(device->KSM_Para);
            Init_Enablechange(session().DemoMode, true);
            return;
        }
        requests().sendToDevice(SendType_KSM_ReadParas,
                                DeviceText(N_("Query %s parameters")), hdl(),
                                *device, m_state.m_ApplyAll);
    });
}
