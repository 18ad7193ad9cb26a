/*
 * Turns a Qt window into a WindowCapture of object paths mapped to text descriptions, so tests can
 * compare two states of a window. captureWindow walks the root and all its descendants and keeps
 * widgets and actions that are named or show text of their own. It skips Qt's internal parts and
 * stores describe()'s parts under the path from pathOf. captureCanvas and captureDevices add keys
 * under "canvas" and "devices/". captureMainWindow puts these together, and captureDifferences and
 * capturesAgree report the keys whose values differ.
 */
#include "ui/support/window_capture.h"

#include "model/device_records.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "ui/layout/img_size_move.h"
#include "ui/shell/main_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Controls whose children are Qt's own parts, made when Qt needs them.
bool isLeafControl(const QObject *o)
{
    // Anything below one of these, such as a spin box's line edit or a combo box's popup view, is
    // left out, so a capture does not depend on when Qt builds those parts.
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractSpinBox *>(o)
           || qobject_cast<const QAbstractItemView *>(o) || qobject_cast<const QLineEdit *>(o)
           || qobject_cast<const QLabel *>(o) || qobject_cast<const QAbstractSlider *>(o)
           || qobject_cast<const QAbstractButton *>(o) || qobject_cast<const QTextEdit *>(o)
           || qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QProgressBar *>(o)
           || qobject_cast<const QTabBar *>(o);
}

bool insideLeafControl(const QObject *o, const QObject *root)
{
    // The walk starts at o's parent and stops before root, so a leaf control that is root itself,
    // or above it, does not hide o.
    for (const QObject *p = o->parent(); p && p != root; p = p->parent()) {
        if (isLeafControl(p))
            return true;
    }
    return false;
}

// The object's name, or its class and place among its unnamed siblings of
// that class.
QString segment(const QObject *o)
{
    if (!o->objectName().isEmpty())
        return o->objectName();
    const char *cls = o->metaObject()->className();
    // Only earlier unnamed siblings of the same class count: unnamed children QLabel, QPushButton,
    // QLabel give the second label "QLabel#1". A parentless object is always "#0".
    int place = 0;
    if (const QObject *parent = o->parent()) {
        for (const QObject *sibling : parent->children()) {
            if (sibling == o)
                break;
            if (sibling->objectName().isEmpty() && qstrcmp(sibling->metaObject()->className(), cls) == 0)
                ++place;
        }
    }
    return QStringLiteral("%1#%2").arg(QLatin1String(cls)).arg(place);
}

QString pathOf(const QObject *o, const QObject *root)
{
    // Segments are prepended from o up to just below root, then root's segment goes in front. A
    // button "ok" in an unnamed QGroupBox of a window "main" gives "main/QGroupBox#0/ok", and o ==
    // root gives just "main".
    QStringList parts;
    for (const QObject *p = o; p && p != root; p = p->parent())
        parts.prepend(segment(p));
    parts.prepend(segment(root));
    return parts.join(QLatin1Char('/'));
}

QString itemsOf(const QAbstractItemView *view)
{
    // Only top-level rows are read: a header line from horizontal header data, then one
    // tab-separated line per row of each cell's display data.
    const QAbstractItemModel *model = view->model();
    // A view without a model yields an empty string, so its part reads "items=".
    if (!model)
        return QString();
    QStringList rows;
    QStringList header;
    for (int c = 0; c < model->columnCount(); ++c)
        header << model->headerData(c, Qt::Horizontal).toString();
    rows << header.join(QLatin1Char('\t'));
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

// What one object shows and holds, as "what=value" parts.
QStringList describe(const QObject *o)
{
    // The casts below are not exclusive, so an object gets parts from every branch it matches, in
    // this order. A QPushButton gets text and checked from the button branch, then tip, hidden and
    // disabled from the widget branch.
    QStringList d;
    const auto add = [&d](const char *what, const QString &value) {
        d << QLatin1String(what) + QLatin1Char('=') + value;
    };
    // Flags are added only when true, so an unchecked, enabled, visible control contributes no
    // flag parts.
    const auto flag = [&d](const char *what, bool value) {
        if (value)
            d << QLatin1String(what);
    };
    if (auto *label = qobject_cast<const QLabel *>(o))
        add("text", label->text());
    if (auto *button = qobject_cast<const QAbstractButton *>(o)) {
        add("text", button->text());
        // Checked is reported only for checkable buttons, so a plain push button never shows it.
        flag("checked", button->isCheckable() && button->isChecked());
    }
    if (auto *group = qobject_cast<const QGroupBox *>(o)) {
        add("title", group->title());
        flag("checked", group->isCheckable() && group->isChecked());
    }
    if (auto *edit = qobject_cast<const QLineEdit *>(o))
        add("text", edit->text());
    if (auto *edit = qobject_cast<const QTextEdit *>(o))
        add("text", edit->toPlainText());
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(o))
        add("text", edit->toPlainText());
    if (auto *list = qobject_cast<const QComboBox *>(o)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        add("items", items.join(QLatin1Char('|')));
        add("index", QString::number(list->currentIndex()));
    }
    // QSpinBox and QDoubleSpinBox also match here, so they get their shown text first and then
    // their range.
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(o))
        add("text", spin->text());
    if (auto *spin = qobject_cast<const QSpinBox *>(o))
        add("range", QStringLiteral("%1..%2").arg(spin->minimum()).arg(spin->maximum()));
    if (auto *spin = qobject_cast<const QDoubleSpinBox *>(o))
        add("range", QStringLiteral("%1..%2").arg(spin->minimum()).arg(spin->maximum()));
    if (auto *slider = qobject_cast<const QAbstractSlider *>(o)) {
        add("value", QString::number(slider->value()));
        add("range", QStringLiteral("%1..%2").arg(slider->minimum()).arg(slider->maximum()));
    }
    // Value 40 in 0..100 showing "40%" gives "progress=40 0..100 40%".
    if (auto *progress = qobject_cast<const QProgressBar *>(o))
        add("progress", QStringLiteral("%1 %2..%3 %4")
                            .arg(progress->value())
                            .arg(progress->minimum())
                            .arg(progress->maximum())
                            .arg(progress->text()));
    if (auto *pages = qobject_cast<const QTabWidget *>(o)) {
        QStringList tabs;
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i) + (pages->isTabVisible(i) ? QString() : QStringLiteral("(hidden)"));
        add("tabs", tabs.join(QLatin1Char('|')));
        add("index", QString::number(pages->currentIndex()));
    }
    if (auto *stack = qobject_cast<const QStackedWidget *>(o))
        add("index", QString::number(stack->currentIndex()));
    if (auto *view = qobject_cast<const QAbstractItemView *>(o))
        add("items", itemsOf(view));
    if (auto *menu = qobject_cast<const QMenu *>(o))
        add("title", menu->title());
    if (auto *action = qobject_cast<const QAction *>(o)) {
        add("text", action->text());
        add("tip", action->toolTip());
        flag("checked", action->isCheckable() && action->isChecked());
        flag("disabled", !action->isEnabled());
        flag("hidden", !action->isVisible());
    }
    // Every widget reaches this branch, so widget parts end with a tip, which may be empty, a
    // title only for top-level windows, then the hidden and disabled flags.
    if (auto *w = qobject_cast<const QWidget *>(o)) {
        add("tip", w->toolTip());
        if (w->isWindow())
            add("title", w->windowTitle());
        flag("hidden", w->isHidden());
        flag("disabled", !w->isEnabled());
    }
    return d;
}

bool isCaptured(const QObject *o)
{
    // Layouts, models, timers and other plain objects are passed over; only widgets and actions
    // get keys.
    return qobject_cast<const QWidget *>(o) || qobject_cast<const QAction *>(o);
}

// Unnamed objects show texts of their own only when they are such controls.
bool showsText(const QObject *o)
{
    return qobject_cast<const QLabel *>(o) || qobject_cast<const QAbstractButton *>(o)
           || qobject_cast<const QGroupBox *>(o) || qobject_cast<const QAction *>(o);
}

} // namespace

WindowCapture captureWindow(QObject *root)
{
    WindowCapture capture;
    // findChildren searches recursively, and root is put in front because it is not among its own
    // children.
    QList<QObject *> objects = root->findChildren<QObject *>();
    objects.prepend(root);
    for (QObject *o : objects) {
        // Root is exempt from the leaf test; any other object under a leaf control counts as one
        // of Qt's own parts.
        if (!isCaptured(o) || (o != root && insideLeafControl(o, root)))
            continue;
        // An unnamed QLabel is still captured, but an unnamed QFrame is not, since it shows no
        // text of its own.
        if (o->objectName().isEmpty() && !showsText(o))
            continue;
        // Qt uses the qt_ prefix for objects it creates itself.
        if (o->objectName().startsWith(QLatin1String("qt_")))
            continue;
        capture.insert(pathOf(o, root), describe(o).join(QStringLiteral("; ")));
    }
    return capture;
}

void captureCanvas(WindowCapture &capture, const TImgSizeMove *canvas)
{
    // A null canvas still leaves a "canvas" key, so a capture with a canvas and one without it
    // differ visibly.
    if (!canvas) {
        capture.insert(QStringLiteral("canvas"), QStringLiteral("(none)"));
        return;
    }
    const tinputinfo &info = canvas->finputinfo();
    QStringList outputs;
    // Each rectangle is written Left,Top,Right,Bottom, and the rectangles are joined by spaces
    // inside the brackets.
    for (const TRect &r : info.inputrect)
        outputs << QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    capture.insert(QStringLiteral("canvas/screen"),
                   QStringLiteral("%1x%2 mode %3 outputs %4 manual %5 [%6] smallest %7x%8")
                       .arg(info.basicwidth)
                       .arg(info.basicheight)
                       .arg(info.inputmode)
                       .arg(info.outcount)
                       .arg(info.manualrect)
                       .arg(outputs.join(QLatin1Char(' ')))
                       .arg(info.areaminw)
                       .arg(info.areaminh));
    capture.insert(QStringLiteral("canvas/scale"), QString::number(canvas->fscale()));
    const AreaList &areas = canvas->areas();
    capture.insert(QStringLiteral("canvas/areas"), QString::number(areas.count()));
    // Area keys follow list position from canvas/area0 upward, so reordering areas changes the
    // values under existing keys.
    for (int i = 0; i < areas.count(); ++i) {
        const areainputrect &a = areas.at(i);
        const TRect &r = a.originalrect;
        capture.insert(QStringLiteral("canvas/area%1").arg(i),
                       QStringLiteral("window %1 at %2,%3,%4,%5 mirror %6 colour %7 caption %8")
                           .arg(a.id)
                           .arg(r.Left)
                           .arg(r.Top)
                           .arg(r.Right)
                           .arg(r.Bottom)
                           .arg(a.mirrormode)
                           .arg(a.backcolor)
                           .arg(a.msg));
    }
    capture.insert(QStringLiteral("canvas/selected"), QString::number(areas.selected()));
}

void captureDevices(WindowCapture &capture, const TSession &session)
{
    // Without a device list nothing is added, and no devices/ keys appear.
    if (!session.DeviceList)
        return;
    // The file writer stores a device's device-state set: each set is
    // written as the set of a device of its own.
    Tksm sets;
    sets.KSM_DatasClear();
    // Each device is added twice, first unchanged and then as a copy whose KSM_Para is assigned
    // from KSM_FilePara, so one writer serializes both.
    for (int i = 0; i < session.DeviceList->KSM_DataCount(); ++i) {
        const TKSM_Data &device = session.DeviceList->GetKSM_Datas(i);
        sets.AddKSM_Data(device);
        TKSM_Data edited(device);
        edited.KSM_Para.Assign(device.KSM_FilePara);
        sets.AddKSM_Data(edited);
    }
    TJson array = TJson::array();
    ProjectWriteDevices(array, sets);
    // The parsing below expects each flattened key to begin with '/' and the entry index, as in
    // "/3/name".
    const TJson flat = array.flatten();
    for (auto it = flat.begin(); it != flat.end(); ++it) {
        // Entries 2i and 2i+1 are device i's device-state and edited sets.
        QString key = QString::fromStdString(it.key());
        // "/3/name" gives slash 2 and entry 3, so it becomes "devices/1/edited/name".
        const int slash = key.indexOf(QLatin1Char('/'), 1);
        const int entry = key.mid(1, slash - 1).toInt();
        key = QStringLiteral("devices/%1/%2%3")
                  .arg(entry / 2)
                  .arg(entry % 2 ? QStringLiteral("edited") : QStringLiteral("device"))
                  .arg(key.mid(slash));
        // Values are kept as dumped JSON text, so a string keeps its quotes and cannot match a
        // number that looks the same.
        capture.insert(key, QString::fromStdString(it.value().dump()));
    }
}

WindowCapture captureMainWindow(TFKSM_Main &window)
{
    // The menus tick their items as they drop down: as the operator sees them.
    window.rztb_LanguageDropDown();
    window.rztb_MTools_UIColorDropDown();
    // The canvas and device keys go into the map the widget walk returned, so one comparison
    // covers all three.
    WindowCapture capture = captureWindow(&window);
    captureCanvas(capture, window.canvas());
    captureDevices(capture, window.session());
    return capture;
}

QStringList captureDifferences(const WindowCapture &first, const WindowCapture &second)
{
    // Keys from both captures are merged and sorted, and a key missing on one side reads "(none)"
    // there. Key "a" held only by first with value "x" gives "a: x | (none)".
    QStringList keys = first.keys();
    for (const QString &key : second.keys()) {
        if (!first.contains(key))
            keys << key;
    }
    keys.sort();
    const QString none = QStringLiteral("(none)");
    QStringList lines;
    for (const QString &key : keys) {
        const QString a = first.value(key, none);
        const QString b = second.value(key, none);
        if (a != b)
            lines << key + QStringLiteral(": ") + a + QStringLiteral(" | ") + b;
    }
    return lines;
}

testing::AssertionResult capturesAgree(const WindowCapture &first, const WindowCapture &second)
{
    // As an AssertionResult, EXPECT_TRUE(capturesAgree(a, b)) prints the number of differences and
    // each differing line when it fails.
    const QStringList lines = captureDifferences(first, second);
    if (lines.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << lines.size() << " differences:\n"
                                       << lines.join(QLatin1Char('\n')).toStdString();
}
