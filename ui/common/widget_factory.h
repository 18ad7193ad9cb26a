#pragma once

// Builders of the controls the windows are made of. Each sets the control's
// object name (the name the design gives it, which tests find it by) and its
// designed text through the text helper (designed_text.h); call sites mark
// texts with N_(). Controls inside pages are placed at designed positions
// (geometry in pixels of their parent), because the page rules move and
// stack them by Top and Height; only the frame around the pages uses layouts.
//
// Conventions the later pages rely on:
// - "Shown" means the control's own flag: use !isHidden() (or
//   isVisibleTo(parent)), never isVisible(), which is false on a hidden page.
// - Tool bars are ToolStrips (a row that closes up over hidden buttons, so
//   hiding a button is plain hide()); a button's drop-down menu opens from
//   the button; "OnDropDown" is the menu's aboutToShow.
// - Page controls are QTabWidgets (also the tab-less ones: their tab bar is
//   hidden); a tab sheet is the tab's page widget, named after the sheet.
// - Drop-down lists never accept typed text; they are QComboBoxes whose
//   handlers use activated (the operator's choice) or currentIndexChanged.
// - Delay timers are single-shot QTimers, created stopped.

#include <QFrame>
#include <QRect>
#include <QScrollArea>

#include <initializer_list>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;
class SpinEdit;

// A tool bar: a row of tool buttons.
class ToolStrip : public QFrame
{
    Q_OBJECT

public:
    explicit ToolStrip(QWidget *parent = nullptr);
    // A tool button with its text beside its (optional) picture.
    QToolButton *addButton(const char *name, const char *text);
    // The same for a button made elsewhere (a tool button of a kind of its
    // own); the strip takes it.
    QToolButton *addButton(QToolButton *button, const char *name, const char *text);
    // A button whose drop-down menu opens from its arrow (and from the
    // button when it has no click of its own).
    QToolButton *addDropDownButton(const char *name, const char *text, QMenu *menu,
                                   bool menuOnly);
    void addStretch();
};

// A scroll box: its content widget holds controls at designed positions and
// grows to the lowest of its shown children, so a long page scrolls.
class ScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollBox(QWidget *parent = nullptr);
    QWidget *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitContent();

    QWidget *m_content;
    bool m_fitting = false;
};

QLabel *makeLabel(QWidget *parent, const char *name, const char *text, const QRect &geometry);
QPushButton *makeButton(QWidget *parent, const char *name, const char *text,
                        const QRect &geometry);
QCheckBox *makeCheckBox(QWidget *parent, const char *name, const char *text,
                        const QRect &geometry);
QRadioButton *makeRadioButton(QWidget *parent, const char *name, const char *text,
                              const QRect &geometry);
// A drop-down list with its designed items, item 0 selected.
QComboBox *makeList(QWidget *parent, const char *name, std::initializer_list<const char *> items,
                    const QRect &geometry);
SpinEdit *makeSpinEdit(QWidget *parent, const char *name, double min, double max,
                       const QRect &geometry);
QGroupBox *makeGroupBox(QWidget *parent, const char *name, const char *title,
                        const QRect &geometry);
QFrame *makePanel(QWidget *parent, const char *name, const QRect &geometry);
// A title panel: a row that carries a caption, centred, above a tool bar.
QLabel *makeCaptionPanel(QWidget *parent, const char *name, const char *caption);
QLineEdit *makeReadOnlyEdit(QWidget *parent, const char *name, const QRect &geometry);
QListWidget *makeListBox(QWidget *parent, const char *name, const QRect &geometry);
QSlider *makeTrackBar(QWidget *parent, const char *name, int min, int max,
                      const QRect &geometry);
ToolStrip *makeToolStrip(QWidget *parent, const char *name);
ScrollBox *makeScrollBox(QWidget *parent, const char *name);
QTabWidget *makePageControl(QWidget *parent, const char *name, bool tabsShown);
// A tab sheet named name, with its caption (may be null for none).
QWidget *addTabSheet(QTabWidget *pages, const char *name, const char *caption);
QMenu *makePopupMenu(QWidget *parent, const char *name);
QAction *addMenuItem(QMenu *menu, const char *name, const char *text);
// A radio item: one checked at a time within group.
QAction *addRadioItem(QMenu *menu, QActionGroup *group, const char *name, const char *text);
QTimer *makeDelayTimer(QObject *parent, const char *name, int intervalMs);

// A group of a group bar (a framed column of items) and one item of it: a
// checkable flat button filling the column's width, which marks its
// selection along its left edge (selection_mark_button.h).
QFrame *makeGroupBarGroup(QWidget *bar, const char *name);
QToolButton *addGroupBarItem(QFrame *group, const QString &name, const char *caption);

// Rows of a group box or panel: a label and its control on one line.
struct RowGeometry {
    int labelLeft = 10;
    int labelWidth = 170;
    int controlLeft = 185;
    int controlWidth = 145;
    int height = 26;
};
SpinEdit *makeLabelledSpinEdit(QWidget *parent, const char *labelName, const char *label,
                               const char *editName, int top, double min, double max,
                               const RowGeometry &row = RowGeometry());
QComboBox *makeLabelledList(QWidget *parent, const char *labelName, const char *label,
                            const char *listName, std::initializer_list<const char *> items,
                            int top, const RowGeometry &row = RowGeometry());
QLineEdit *makeLabelledEdit(QWidget *parent, const char *labelName, const char *label,
                            const char *editName, int top, const RowGeometry &row = RowGeometry());
