#pragma once

// What an operator sees of a window and what it holds, for comparing two
// windows that should look alike (a fresh start and a language switch into
// the same language and state): per object, by its path of object names
// below the root, every text, tooltip, list item, selection, value and
// limit, checked, hidden and enabled state; the layout canvas's screen
// description and image areas; the device list's parameter sets.
//
//   WindowCapture fresh = captureWindow(window.get());
//   ... // another window, switched into the same language
//   EXPECT_TRUE(capturesAgree(fresh, captureWindow(other.get())));

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>

struct TSession;
class QObject;
class TFKSM_Main;
class TImgSizeMove;

using WindowCapture = QMap<QString, QString>;

// Every widget, action and menu below root (root included). Qt's own parts
// of a control (a list's popup, a spin box's editor) are left out; unnamed
// objects count only for what they show.
WindowCapture captureWindow(QObject *root);

// The canvas's screen description, scale, image areas (window, place in
// LED pixels, caption, order) and selection, under "canvas/...".
void captureCanvas(WindowCapture &capture, const TImgSizeMove *canvas);

// The two parameter sets of every device of the session's DeviceList, field
// by field, under "devices/...".
void captureDevices(WindowCapture &capture, const TSession &session);

// The main window, its canvas and the device list together.
WindowCapture captureMainWindow(TFKSM_Main &window);

// One line per entry that differs: "key: first | second" (a missing entry
// reads "(none)").
QStringList captureDifferences(const WindowCapture &first, const WindowCapture &second);

// Success when nothing differs; otherwise the differing lines.
testing::AssertionResult capturesAgree(const WindowCapture &first, const WindowCapture &second);
