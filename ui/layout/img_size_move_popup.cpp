// The canvas's popup menu of image commands: built once as the table of
// items below, its items shown by the model, enabled and checked for the
// area under a right press, and its clicks.

#include "ui/layout/img_size_move.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/layout/popup_rules.h"
#include "ui/common/interface_colors.h"
#include "ui/common/slot_guard.h"
#include "ui/common/text_marker.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

// One sub-item: its caption (a translation key, or a name shown as it
// stands) and command tag.
struct PopupSub {
    const char *caption;
    int tag;
    bool translated = true;
};

// One top-level item: caption (null for a separator), tag (-1: none; group
// items have none), sub-items, and whether they are radio items.
struct PopupEntry {
    const char *caption;
    int tag;
    std::vector<PopupSub> subs;
    bool radio = false;
};

const std::array<PopupEntry, PopupItemCount> &popupTable()
{
    static const std::array<PopupEntry, PopupItemCount> table = {{
        {N_("New image"), TagNewImage, {}},
        {nullptr, -1, {}},
        {N_("Bring to front"), TagSelectWindow, {}},
        {N_("Send to back"), TagAreaBack, {}},
        {nullptr, -1, {}},
        {N_("Graphic overlay status"), -1, {{N_("Close"), TagGraphicOff}, {N_("Open"), TagGraphicOn}}, true},
        {N_("Text background color"), -1,
         {{N_("Blue"), TagBackBlue}, {N_("White"), TagBackBlue + 1}, {N_("Black"), TagBackBlue + 2}},
         true},
        {nullptr, -1, {}},
        {N_("Image output control"), -1,
         {{N_("Display signal"), TagSignal}, {N_("Black screen"), TagBlack}}, true},
        {N_("Rotation"), -1,
         {{N_("Normal"), TagRotationNormal},
          {N_("Mirror Horizontally"), TagRotationNormal + 1},
          {N_("Mirror Vertically"), TagRotationNormal + 2},
          {N_("Horizontal and vertical image"), TagRotationNormal + 3}},
         true},
        {N_("Freeze"), -1, {{N_("Close"), TagFreezeOff}, {N_("Open"), TagFreezeOn}}, true},
        // The source names are replaced per model when the menu opens.
        {N_("Hotspare"), -1,
         {{N_("None"), TagHotSpareNone},
          {"DP1", TagHotSpareNone + 1, false},
          {"DP2", TagHotSpareNone + 2, false},
          {"HDMI1", TagHotSpareNone + 3, false},
          {"HDMI2", TagHotSpareNone + 4, false},
          {"DVI1", TagHotSpareNone + 5, false},
          {"DVI2", TagHotSpareNone + 6, false},
          {"VGA", TagHotSpareNone + 7, false}},
         true},
        {N_("Test pattern"), -1,
         {{N_("Close"), TagPatternOff},
          {N_("Pattern 1"), TagPatternOff + 1},
          {N_("Pattern 2"), TagPatternOff + 2},
          {N_("Pattern 3"), TagPatternOff + 3},
          {N_("Pattern 4"), TagPatternOff + 4},
          {N_("Pattern 5"), TagPatternOff + 5},
          {N_("Pattern 6"), TagPatternOff + 6},
          {N_("Pattern 7"), TagPatternOff + 7},
          {N_("Pattern 8"), TagPatternOff + 8}}},
        {nullptr, -1, {}},
        {N_("Image name"), TagImageName, {}},
        {N_("Full screen"), TagFullscreen, {}},
        {nullptr, -1, {}},
        {N_("Close image"), TagCloseImage, {}},
    }};
    return table;
}

// Translated captions go through _(); the hot-spare source names ("DP1" .. "VGA") are flagged
// untranslated and are shown as their Latin-1 text.
QString captionOf(const PopupSub &sub)
{
    return sub.translated ? _(sub.caption) : QString::fromLatin1(sub.caption);
}

// In an exclusive group, checking one item unchecks the others. An absent, negative or too-large
// index changes nothing, so the check left from the previous opening stays. For example, index 4
// on the four rotation items is ignored.
void checkSub(const std::vector<QAction *> &subs, std::optional<int> index)
{
    if (index && *index >= 0 && std::size_t(*index) < subs.size())
        subs[std::size_t(*index)]->setChecked(true);
}

// A missing action or an absent PopupSubItem leaves the item with its previous caption and
// visibility.
void applySubItem(QAction *item, const std::optional<PopupSubItem> &sub)
{
    if (!item || !sub)
        return;
    item->setText(sub->caption);
    item->setVisible(sub->visible);
}

} // namespace

// Does nothing once the menu exists, so every entry point calls it first and the menu is built
// lazily. Each row becomes a separator, a plain action, or a sub-menu. For a sub-menu,
// m_popItems[i] holds its menuAction, so hiding or disabling row i covers the whole sub-menu.
void TImgSizeMove::Init_Popmenu()
{
    if (m_popumenu)
        return;
    m_popumenu = new QMenu(this);
    m_popumenu->setObjectName(QStringLiteral("fpopumenu"));
    const auto &table = popupTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PopupEntry &entry = table[i];
        if (!entry.caption) {
            m_popItems[i] = m_popumenu->addSeparator();
            continue;
        }
        if (entry.subs.empty()) {
            QAction *item = m_popumenu->addAction(_(entry.caption));
            item->setData(entry.tag);
            // The lambda hands popmenuclick the action itself, so the click is decided by the tag
            // stored in the action's data.
            connect(item, &QAction::triggered, this, [this, item] { popmenuclick(item); });
            m_popItems[i] = item;
            continue;
        }
        QMenu *sub = m_popumenu->addMenu(_(entry.caption));
        m_popItems[i] = sub->menuAction();
        QActionGroup *group = nullptr;
        if (entry.radio) {
            // The group is parented to the sub-menu and goes with it. Test pattern has no radio
            // flag, so its items are not checkable.
            group = new QActionGroup(sub);
            group->setExclusive(true);
        }
        for (const PopupSub &s : entry.subs) {
            QAction *item = sub->addAction(captionOf(s));
            item->setData(s.tag);
            if (group) {
                item->setCheckable(true);
                group->addAction(item);
            }
            connect(item, &QAction::triggered, this, [this, item] { popmenuclick(item); });
            // The sub-actions are kept in table order, so index j here is entry.subs[j]. The
            // language and state updates rely on that.
            m_popSubItems[i].push_back(item);
        }
    }
    // Stays -1 until Show_PopmenuState records the window under the press; popmenuclick passes it
    // on to popupClick.
    m_PopMenu_WinID = -1;
    // Item 2's tag and caption follow the family from the start.
    const PopupVisibility family = popupVisibility(modelRange(), 1u << PopupBringFront);
    if (family.bringTag)
        m_popItems[PopupBringFront]->setData(*family.bringTag);
    if (family.bringCaption)
        m_popItems[PopupBringFront]->setText(*family.bringCaption);
    // m_popumenu is already set here, so Change_popumenuStyle applies the palette instead of
    // calling back into Init_Popmenu.
    Change_popumenuStyle();
}

void TImgSizeMove::Init_PopmenuVisible(std::uint32_t nType)
{
    Init_Popmenu();
    // nType is a bit mask over row indices. A row whose visible entry is empty keeps its current
    // visibility.
    const PopupVisibility v = popupVisibility(modelRange(), nType);
    for (int i = 0; i < PopupItemCount; ++i) {
        if (v.visible[std::size_t(i)])
            m_popItems[std::size_t(i)]->setVisible(*v.visible[std::size_t(i)]);
    }
    QAction *bring = m_popItems[PopupBringFront];
    if (v.bringTag)
        bring->setData(*v.bringTag);
    if (v.bringCaption)
        bring->setText(*v.bringCaption);
    const std::vector<QAction *> &hotSpare = m_popSubItems[PopupHotSpare];
    for (std::size_t j = 0; j < hotSpare.size() && j < v.hotSpare.size(); ++j)
        applySubItem(hotSpare[j], v.hotSpare[j]);
    // The pattern sub-items are touched only when PopupPattern's bit is set in nType, whereas the
    // hot-spare sub-items above are always updated.
    if ((nType >> PopupPattern) & 1u) {
        const std::vector<QAction *> &patterns = m_popSubItems[PopupPattern];
        for (std::size_t j = 0; j < patterns.size() && j < v.pattern.size(); ++j)
            patterns[j]->setVisible(v.pattern[j]);
    }
}

// If the menu was never built, building it now already uses the current language, so the method
// returns.
void TImgSizeMove::Change_popumenuLanguage()
{
    if (!m_popumenu) {
        Init_Popmenu();
        return;
    }
    const auto &table = popupTable();
    // The list leaves out the separators, Bring to front (its caption can come from the family)
    // and Hotspare (handled below).
    for (int i : {PopupNew, PopupSendBack, PopupGraphic, PopupTextColor, PopupOutput, PopupRotation,
                  PopupFreeze, PopupPattern, PopupName, PopupFullscreen, PopupClose}) {
        const PopupEntry &entry = table[std::size_t(i)];
        m_popItems[std::size_t(i)]->setText(_(entry.caption));
        const std::vector<QAction *> &subs = m_popSubItems[std::size_t(i)];
        for (std::size_t j = 0; j < subs.size() && j < entry.subs.size(); ++j)
            subs[j]->setText(captionOf(entry.subs[j]));
    }
    const PopupVisibility family = popupVisibility(modelRange(), 1u << PopupBringFront);
    if (family.bringCaption)
        m_popItems[PopupBringFront]->setText(*family.bringCaption);
    // The hot-spare sources get their names again when the menu next opens.
    m_popItems[PopupHotSpare]->setText(_(table[PopupHotSpare].caption));
    // Only the "None" sub-item is a translation key; the other hot-spare captions are source names
    // set per model.
    if (!m_popSubItems[PopupHotSpare].empty())
        m_popSubItems[PopupHotSpare][0]->setText(_(table[PopupHotSpare].subs[0].caption));
}

void TImgSizeMove::Change_popumenuStyle()
{
    // Init_Popmenu ends by calling this method, so the early return does not leave the new menu
    // unstyled.
    if (!m_popumenu) {
        Init_Popmenu(); // styles the new menu
        return;
    }
    // The menu and its sub-menus are windows of their own: they take the
    // colours of the main window's menus explicitly.
    const QPalette styler = menuStylerPalette(CurrentTheme);
    m_popumenu->setPalette(styler);
    // Separators and plain actions have no menu(), so only the sub-menus get the palette here.
    for (QAction *item : m_popItems) {
        if (item && item->menu())
            item->menu()->setPalette(styler);
    }
}

// Collects the edited set, the selected area's id and original rect, and the area count;
// popupState turns them into enabled rows, checks and hot-spare captions. It also records winId
// for the next click.
void TImgSizeMove::Show_PopmenuState()
{
    Init_Popmenu();
    // A default-constructed set stands in when editedPara() returns null, so popupState always
    // receives a set.
    static const TKSM_para blank;
    const TKSM_para *edited = editedPara();
    const TKSM_para &para = edited ? *edited : blank;
    const int index = m_areas.selected();
    // With no selected area, the id is -1 and the rect stays a null QRect.
    const int id = m_areas.isIndex(index) ? m_areas.at(index).id : -1;
    QRect rect;
    if (m_areas.isIndex(index)) {
        const TRect &r = m_areas.at(index).originalrect;
        rect = QRect(r.Left, r.Top, r.width(), r.height());
    }
    const PopupState s = popupState(para, modelRange(), id, m_areas.count(), rect);
    m_PopMenu_WinID = s.winId;
    for (std::size_t i = 0; i < s.enabled.size(); ++i) {
        if (s.enabled[i])
            m_popItems[i]->setEnabled(*s.enabled[i]);
    }
    checkSub(m_popSubItems[PopupGraphic], s.graphicChecked);
    checkSub(m_popSubItems[PopupTextColor], s.backColorChecked);
    checkSub(m_popSubItems[PopupOutput], s.outputChecked);
    const std::vector<QAction *> &rotation = m_popSubItems[PopupRotation];
    // Rotation visibility is applied before the check, so the checked item is chosen among the
    // items as shown.
    for (std::size_t i = 0; i < rotation.size() && i < s.rotationVisible.size(); ++i) {
        if (s.rotationVisible[i])
            rotation[i]->setVisible(*s.rotationVisible[i]);
    }
    checkSub(rotation, s.rotationChecked);
    checkSub(m_popSubItems[PopupFreeze], s.freezeChecked);
    const std::vector<QAction *> &hotSpare = m_popSubItems[PopupHotSpare];
    for (std::size_t j = 0; j < hotSpare.size() && j < s.hotSpare.size(); ++j)
        applySubItem(hotSpare[j], s.hotSpare[j]);
    checkSub(hotSpare, s.hotSpareChecked);
}

void TImgSizeMove::popmenuclick(const QAction *item)
{
    runGuarded("popmenuclick", [&] {
        // The tag stored at build time and the window recorded at opening decide the click
        // together; popupClick maps them to one of four actions.
        const PopupClick click = popupClick(item->data().toInt(), m_PopMenu_WinID);
        switch (click.action) {
        case PopupClick::AreaFront: seteareafront(click.window); break;
        case PopupClick::AreaBack: seteareaback(click.window); break;
        case PopupClick::Command: emit areaCommand(click.tag, click.window); break;
        case PopupClick::Nothing: break;
        }
    });
}

void TImgSizeMove::openPopup(const QPoint &globalPos)
{
    // Reached from a mouse handler: a failure leaves the menu closed.
    runGuarded("Show_PopmenuState", [&] {
        Show_PopmenuState();
        m_popumenu->popup(globalPos);
    });
}

void TImgSizeMove::contextMenuEvent(QContextMenuEvent *event)
{
    // A right press has opened the menu already; the menu key opens it for
    // the selected area.
    event->accept();
    // A mouse-reason event is skipped because the right press has already opened the menu.
    // Accepting the event keeps it from reaching the parent.
    if (event->reason() != QContextMenuEvent::Mouse)
        openPopup(event->globalPos());
}
