#pragma once

// The group bar on the left of the main window (rzgrpbr_SMenu): the
// parameter group rzgrp_ParasSet with its item "Check parameters"
// (rzgrp_ParasSetItems0) and the function group rzgrp_Funcset whose items
// open the pages of the settings pane. The function items are named after
// their click handlers: rzgrp_FuncSetItems0, rzgrp_FuncSetItems1,
// rzgrp_FuncsetItems2 (sic), rzgrp_FuncSetItems3 .. rzgrp_FuncSetItems9;
// items 6 and 8 are hidden.
//
// An item has a selected state (the page in view) and a font colour, which
// carries the highlight: the item of the page shown asks for
// ThemeAccentColor, the others for ThemeTextColor (selection_mark_button.h
// draws it where it reads).
//
// The bar has its designed width, and is wider where a caption, in English
// or in the language shown, needs it, so that every caption has room on both
// sides inside its group's box.

#include <QFrame>

#include <array>

class QToolButton;

class GroupBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int FuncItemCount = 10;

    explicit GroupBar(QWidget *parent = nullptr);

    QToolButton *checkParametersItem() const { return m_check; }
    QToolButton *funcItem(int index) const { return m_items.at(std::size_t(index)); }

    // Selects one function item (-1: none).
    void selectFuncItem(int index);
    int selectedFuncItem() const;

    // Every function item in ThemeTextColor.
    void Reset_GroupItemColor();

    static constexpr int DesignedWidth = 180;
    // The room beside the widest caption, on each side, inside its box.
    static constexpr int CaptionRoom = 12;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QToolButton *m_check = nullptr;
    std::array<QToolButton *, FuncItemCount> m_items{};
};
