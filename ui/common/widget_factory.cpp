/*
 * Builds the controls the windows are made of. Each free builder creates a Qt object under its
 * parent, sets its object name through named and, for controls at designed positions, its
 * rectangle through placed, then hands any non-null text to the designed-text helpers. ToolStrip
 * keeps one horizontal layout that its add methods append to, so buttons line up in call order.
 * ScrollBox watches its content's widget children and resizes the content to reach the lowest
 * shown one. The labelled-row builders pair makeLabel with a control and take both rectangles from
 * one RowGeometry and a top coordinate.
 */
#include "ui/common/widget_factory.h"

#include "ui/common/designed_text.h"
#include "ui/common/selection_mark_button.h"
#include "ui/common/spin_edit.h"
#include "ui/common/track_bar_style.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the same pointer typed as W, so builders can chain named and placed and still return the
// concrete widget type.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The geometry is in the parent's coordinates; no layout moves the control afterwards.
template <class W>
W *placed(W *w, const QRect &geometry)
{
    w->setGeometry(geometry);
    return w;
}

} // namespace

// The layout is installed on the strip here, and addButton and addStretch cast layout() back to
// QHBoxLayout, so it must stay a QHBoxLayout.
ToolStrip::ToolStrip(QWidget *parent) : QFrame(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
}

QToolButton *ToolStrip::addButton(const char *name, const char *text)
{
    return addButton(new QToolButton(this), name, text);
}

QToolButton *ToolStrip::addButton(QToolButton *button, const char *name, const char *text)
{
    // Reparenting first makes the strip own a button built elsewhere even before the layout takes
    // it.
    button->setParent(this);
    named(button, name);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // A null text leaves the button with no text.
    if (text)
        setDesignedText(button, text);
    static_cast<QHBoxLayout *>(layout())->addWidget(button);
    return button;
}

QToolButton *ToolStrip::addDropDownButton(const char *name, const char *text, QMenu *menu,
                                          bool menuOnly)
{
    QToolButton *button = addButton(name, text);
    button->setMenu(menu);
    // With menuOnly a click anywhere on the button opens the menu (InstantPopup); otherwise the
    // button keeps its own click and only its arrow opens the menu (MenuButtonPopup).
    button->setPopupMode(menuOnly ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
    return button;
}

void ToolStrip::addStretch()
{
    // A stretch factor of 1 takes the row's free width, so buttons added after it sit at the right
    // end.
    static_cast<QHBoxLayout *>(layout())->addStretch(1);
}

// The content is created without a parent; setWidget below makes the scroll area take it.
ScrollBox::ScrollBox(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    // The area does not size the content itself; fitContent does, always at the viewport's width,
    // which is why no horizontal bar is needed.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setObjectName(QStringLiteral("content"));
    setWidget(m_content);
    // Watching the content is how each child added later gets watched too (see ChildAdded below).
    m_content->installEventFilter(this);
}

bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_content) {
            auto *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // Only a child's own move, resize, show or hide refits; the content's resize, which
        // fitContent itself causes, is left out.
        if (watched != m_content)
            fitContent();
        break;
    default:
        break;
    }
    // The base result is passed on, so no event is consumed here.
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new viewport size changes both the content's width and its minimum height.
    fitContent();
}

void ScrollBox::fitContent()
{
    // Guards against entering again while the content is being resized.
    if (m_fitting)
        return;
    m_fitting = true;
    int bottom = 0;
    for (QObject *o : m_content->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isHidden())
            bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    const int width = viewport()->width();
    // Four pixels are added below the lowest child, and the height never drops under the
    // viewport's: bottom 126 with a 300-pixel viewport gives 300, bottom 500 gives 504 and the
    // vertical bar scrolls.
    m_content->resize(width, std::max(bottom + 4, viewport()->height()));
    m_fitting = false;
}

QLabel *makeLabel(QWidget *parent, const char *name, const char *text, const QRect &geometry)
{
    auto *label = placed(named(new QLabel(parent), name), geometry);
    if (text)
        setDesignedText(label, text);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const char *text,
                        const QRect &geometry)
{
    auto *button = placed(named(new QPushButton(parent), name), geometry);
    if (text)
        setDesignedText(button, text);
    return button;
}

QCheckBox *makeCheckBox(QWidget *parent, const char *name, const char *text,
                        const QRect &geometry)
{
    auto *box = placed(named(new QCheckBox(parent), name), geometry);
    if (text)
        setDesignedText(box, text);
    return box;
}

QRadioButton *makeRadioButton(QWidget *parent, const char *name, const char *text,
                              const QRect &geometry)
{
    auto *radio = placed(named(new QRadioButton(parent), name), geometry);
    if (text)
        setDesignedText(radio, text);
    return radio;
}

QComboBox *makeList(QWidget *parent, const char *name, std::initializer_list<const char *> items,
                    const QRect &geometry)
{
    auto *list = placed(named(new QComboBox(parent), name), geometry);
    list->setEditable(false);
    // StrongFocus lets the list take the focus by Tab and by click, but not by the wheel.
    list->setFocusPolicy(Qt::StrongFocus);
    if (items.size() > 0)
        setDesignedItems(list, items);
    return list;
}

SpinEdit *makeSpinEdit(QWidget *parent, const char *name, double min, double max,
                       const QRect &geometry)
{
    auto *edit = placed(named(new SpinEdit(parent), name), geometry);
    edit->setLimits(min, max);
    return edit;
}

QGroupBox *makeGroupBox(QWidget *parent, const char *name, const char *title,
                        const QRect &geometry)
{
    auto *group = placed(named(new QGroupBox(parent), name), geometry);
    if (title)
        setDesignedText(group, title);
    return group;
}

QFrame *makePanel(QWidget *parent, const char *name, const QRect &geometry)
{
    return placed(named(new QFrame(parent), name), geometry);
}

QLabel *makeCaptionPanel(QWidget *parent, const char *name, const char *caption)
{
    auto *label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignCenter);
    // No geometry is set here; only the height is fixed, at 20 pixels.
    label->setFixedHeight(20);
    if (caption)
        setDesignedText(label, caption);
    return label;
}

QLineEdit *makeReadOnlyEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = placed(named(new QLineEdit(parent), name), geometry);
    edit->setReadOnly(true);
    return edit;
}

QListWidget *makeListBox(QWidget *parent, const char *name, const QRect &geometry)
{
    return placed(named(new QListWidget(parent), name), geometry);
}

QSlider *makeTrackBar(QWidget *parent, const char *name, int min, int max, const QRect &geometry)
{
    auto *bar = placed(named(new QSlider(Qt::Horizontal, parent), name), geometry);
    bar->setRange(min, max);
    bar->setFocusPolicy(Qt::StrongFocus);
    // Qt's setStyle does not take ownership, so the style returned by trackBarStyle must outlive
    // the slider.
    bar->setStyle(trackBarStyle());
    return bar;
}

ToolStrip *makeToolStrip(QWidget *parent, const char *name)
{
    return named(new ToolStrip(parent), name);
}

ScrollBox *makeScrollBox(QWidget *parent, const char *name)
{
    return named(new ScrollBox(parent), name);
}

QTabWidget *makePageControl(QWidget *parent, const char *name, bool tabsShown)
{
    auto *pages = named(new QTabWidget(parent), name);
    // Without tabs, document mode drops the tab frame and the hidden bar leaves page changes to
    // code, through setCurrentIndex.
    pages->setDocumentMode(!tabsShown);
    pages->tabBar()->setVisible(tabsShown);
    return pages;
}

QWidget *addTabSheet(QTabWidget *pages, const char *name, const char *caption)
{
    // Created without a parent; addTab reparents the sheet into the tab widget.
    auto *sheet = named(new QWidget, name);
    // The tab starts with empty text; the index addTab returns is how the caption helper finds the
    // tab.
    const int index = pages->addTab(sheet, QString());
    if (caption)
        setDesignedTabText(pages, index, caption);
    return sheet;
}

QMenu *makePopupMenu(QWidget *parent, const char *name)
{
    return named(new QMenu(parent), name);
}

QAction *addMenuItem(QMenu *menu, const char *name, const char *text)
{
    // Parenting the action to the menu makes the menu own it.
    auto *item = named(new QAction(menu), name);
    if (text)
        setDesignedText(item, text);
    menu->addAction(item);
    return item;
}

QAction *addRadioItem(QMenu *menu, QActionGroup *group, const char *name, const char *text)
{
    QAction *item = addMenuItem(menu, name, text);
    item->setCheckable(true);
    // With a QActionGroup's default exclusive setting, checking one item unchecks the others in
    // the group.
    group->addAction(item);
    return item;
}

QTimer *makeDelayTimer(QObject *parent, const char *name, int intervalMs)
{
    auto *timer = named(new QTimer(parent), name);
    timer->setInterval(intervalMs);
    // The timer is not started here: each start() fires timeout once after intervalMs, and
    // starting it again while it runs restarts the delay.
    timer->setSingleShot(true);
    return timer;
}

namespace {

QRect labelRect(int top, const RowGeometry &row)
{
    // The label sits 3 pixels lower and 4 shorter than its control: with the default row and top
    // 40 the label is (10, 43, 170, 22) and the control (185, 40, 145, 26).
    return QRect(row.labelLeft, top + 3, row.labelWidth, row.height - 4);
}

QRect controlRect(int top, const RowGeometry &row)
{
    return QRect(row.controlLeft, top, row.controlWidth, row.height);
}

} // namespace

SpinEdit *makeLabelledSpinEdit(QWidget *parent, const char *labelName, const char *label,
                               const char *editName, int top, double min, double max,
                               const RowGeometry &row)
{
    // The label's pointer is dropped; the parent owns it and labelName identifies it.
    makeLabel(parent, labelName, label, labelRect(top, row));
    return makeSpinEdit(parent, editName, min, max, controlRect(top, row));
}

QComboBox *makeLabelledList(QWidget *parent, const char *labelName, const char *label,
                            const char *listName, std::initializer_list<const char *> items,
                            int top, const RowGeometry &row)
{
    makeLabel(parent, labelName, label, labelRect(top, row));
    return makeList(parent, listName, items, controlRect(top, row));
}

QLineEdit *makeLabelledEdit(QWidget *parent, const char *labelName, const char *label,
                            const char *editName, int top, const RowGeometry &row)
{
    makeLabel(parent, labelName, label, labelRect(top, row));
    return makeReadOnlyEdit(parent, editName, controlRect(top, row));
}

QFrame *makeGroupBarGroup(QWidget *bar, const char *name)
{
    auto *g = named(new QFrame(bar), name);
    g->setFrameShape(QFrame::StyledPanel);
    // This column layout is the one addGroupBarItem reaches through group->layout().
    auto *column = new QVBoxLayout(g);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    return g;
}

QToolButton *addGroupBarItem(QFrame *group, const QString &name, const char *caption)
{
    auto *item = new SelectionMarkButton(SelectionMarkButton::Edge::Left, group);
    item->setObjectName(name);
    item->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Expanding horizontally fills the column's width; the height stays fixed at no less than 30
    // pixels.
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item->setMinimumHeight(30);
    item->setAutoRaise(true);
    item->setCheckable(true);
    if (caption)
        setDesignedText(item, caption);
    // The group must come from makeGroupBarGroup, or layout() has no column to add to.
    group->layout()->addWidget(item);
    return item;
}
