#pragma once

// Designed texts: the English captions, list items, hints and tab texts a
// window is built with. Each is written through _() and its English original
// is kept on the control, so that the window can be put into another
// language later (retranslateDesignedTexts) without rebuilding it. Call
// sites mark the literals with N_() (text_marker.h) for the extractor.
//
//   setDesignedText(button, N_("Send"));
//   setDesignedItems(list, {N_("Close"), N_("Open")});
//   setDesignedHint(button, N_("Last song"));
//   setDesignedTabText(pages, 0, N_("Image 1"));
//
// A retranslation rewrites a text only while the control still shows what
// the helper last wrote: a caption the program has changed since (a send
// button reading "Save", a list refilled from the model) is left to the code
// that changed it, which repairs it after the switch.
//
// Texts set as they stand (language names of the language menu) use the
// control's own setter and are not kept.
//
// Composed texts: a text the program builds from data through _() ("Image
// 2", a mode's name, a picture size) is written with setComposedText and
// the routine that builds it, which keeps its data; a retranslation builds
// it again in the new language, again only while the control still shows
// what it last wrote.
//
//   setComposedText(edit, [n] { return Format(_("Image %d"), {n}); });

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QComboBox;
class QObject;
class QTabWidget;
class QWidget;

// The text of a button, label, group box title, line edit, action or menu.
void setDesignedText(QObject *control, const char *english);
void setDesignedHint(QWidget *control, const char *english);
void setDesignedItems(QComboBox *list, std::initializer_list<const char *> english);
void setDesignedItems(QComboBox *list, const QStringList &english);
void setDesignedTabText(QTabWidget *pages, int index, const char *english);
// The text of a button, label, group box title, line edit, action or menu,
// built by compose now and at every retranslation.
void setComposedText(QObject *control, std::function<QString()> compose);

// The English originals kept on a control (empty when none).
QString designedText(const QObject *control);
QString designedHint(const QObject *control);
QStringList designedItems(const QObject *list);

// Geometry that follows texts (caption_room.h): fit runs now and again at
// every retranslation of a root holding owner, after all texts below that
// root are in the new language; fits run in the order of their owners.
void setTextFit(QObject *owner, std::function<void()> fit);

// Every designed and composed text of root and of the objects below it,
// again through _(), then every text fit below root.
void retranslateDesignedTexts(QObject *root);
