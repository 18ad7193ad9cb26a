#pragma once

// Where the function pages' file dialogs start and what they offer: the
// program's folders (firmware packages, boot-logo pictures) and the filter
// texts the translations carry in the "Name|patterns" form. No widgets.

#include <QString>

// The folder of the program's own files for a subfolder such as
// "Firmware/Ksm/" or "Logo/": beside the program (programFolder, the
// session's ExeDir, ends in '/') when it is there, else in the user's data
// folder of the program (which may not exist either; the dialog then starts
// where the desktop puts it).
QString programFilesFolder(const QString &programFolder, const QString &subfolder);

// A "Name|*.a;*.b|Name 2|*.c" filter as the file dialogs take it:
// "Name (*.a *.b);;Name 2 (*.c)". Patterns a name shows in brackets of its
// own ("KSM Files(*.ksm)") give way to the patterns given; a text without
// "|" is taken as it stands.
QString fileDialogFilter(const QString &pairs);
