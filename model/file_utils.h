#pragma once

// Whole-file reading and the folders that file dialogs start in.

#include "model/types.h"

#include <QString>

// Reads the whole file into data and its length into size. False, with data
// and size untouched, when the file does not exist; a file that exists but
// cannot be read (or is larger than an int can count) throws
// std::runtime_error naming the file.
bool ReadFileBytes(TAnsiCharArray &data, int &size, const QString &fileName);

// The user's desktop folder followed by "/"; text is left as it was when the
// system names no such folder.
void DesktopPath(QString &text);
