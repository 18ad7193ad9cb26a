#pragma once

// Reading the files the operator hands the program, and the folders that
// file dialogs start in.
//
// Every file from outside (settings and parameter files, firmware packages,
// logo pictures, the key of the saved passwords) is read through
// ReadRegularFile: only a regular file, also behind links, and only up to the
// reader's cap. A pipe would block the reader on opening and a device may
// never end, so neither is ever opened for reading; the kind is looked at
// before opening and again on the opened file, so a file swapped in between
// is refused as well.

#include "model/types.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

// Why a file from outside was not taken.
enum class FileProblem {
    None,
    Missing,    // nothing at that path, or a link that leads nowhere
    NotRegular, // a folder, a pipe, a device or a socket, also behind a link
    TooLarge,   // more bytes than a file of its kind can hold
    Unreadable, // could not be opened or read
    Empty,      // read, but it holds no byte where the reader needs contents
    Damaged,    // read, but its contents are not of the kind the reader takes, or stop short
};

struct FileReadResult {
    FileProblem problem = FileProblem::None;
    qint64 limit = 0; // the reader's cap, for TooLarge
    QString detail;   // the system's or the parser's own words: for the log only
    int code = 0;     // the system's error number, when a call of the system failed
    bool ok() const { return problem == FileProblem::None; }
};

// Whether fileName is a regular file (links followed) of at most maxSize
// bytes, without opening it.
FileReadResult CheckRegularFile(const QString &fileName, qint64 maxSize);

// The whole of fileName into bytes when it is a regular file of at most
// maxSize bytes; bytes is left as it was otherwise.
FileReadResult ReadRegularFile(const QString &fileName, qint64 maxSize, QByteArray &bytes);

// The same into data, with size its length; both are left as they were when
// the file is not read.
FileReadResult ReadFileBytes(TAnsiCharArray &data, int &size, const QString &fileName, qint64 maxSize);

// Copies the regular file from into a new file to, readable by the user
// alone, and onto the disk before it gives success. Nothing is left at to
// when it fails (code then tells why, writeProblemText); an existing to is
// not touched.
FileReadResult CopyRegularFile(const QString &from, const QString &to);

// The name a file that cannot be used is kept under before the program puts
// a new one in its place: Path + ".damaged-" + the date and time.
QString damagedCopyPath(const QString &Path);

// Moves whatever is at from (a file, a folder, a link, a pipe) to the new
// name to, in the same folder, without opening it and never over anything
// already at to; code tells why when it could not be moved.
FileReadResult SetAsideFile(const QString &from, const QString &to);

// Writes all size bytes of data to the open descriptor fd, going on after
// interruptions and partial writes; false on an error (errno tells which).
bool WriteAllTo(int fd, const void *data, std::size_t size);

// One sentence for the operator on why a file was not taken, in the
// interface language ("It is not a regular file."); empty when it was.
QString fileProblemText(const FileReadResult &result);

// Why a file could not be written, from the system's error number: the
// causes an operator can act on (a full disk, no permission) in the
// interface language and in lower case, to stand in parentheses after the
// file's name; the system's own words for the rest.
QString writeProblemText(int code);

// The user's desktop folder followed by "/"; text is left as it was when the
// system names no such folder.
void DesktopPath(QString &text);
