#pragma once

// The text of a settings or parameter file read into its JSON document
// (settings_file.h reads and writes the files themselves).
//
// The program writes its files in ASCII, but files edited by hand or
// written by other versions hold characters as bytes: UTF-8 mostly, a
// single-byte code page in older ones, now and then both, or a stray byte in
// one name. Each string is judged alone: one that is UTF-8 reads as UTF-8,
// one that is not reads one character per byte (Latin-1), as older files
// always did, so a stray byte changes nothing but the string it stands in.
// The parser ends at a NUL outside a string (files padded with NULs load),
// so nothing from there on is looked at.

#include "model/file_utils.h"
#include "model/json_values.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

// The deepest nesting of arrays and objects in a settings or parameter
// file. What the program writes nests seven deep (root, device list,
// device, window list, window, crop list, crop); the rest is room for files
// of other versions.
inline constexpr int ProjectFileMaxDepth = 64;

// The texts of a settings or parameter file that were not UTF-8 and were
// read one character per byte, for the operator to check.
struct SingleByteTexts {
    int count = 0;
    QStringList names;      // the members they stand under, each once, fit to show; at most kShown
    bool moreNames = false; // others stand under further names
    static constexpr int kShown = 8;
    bool any() const { return count > 0; }
    // The names in quotes, separated by commas.
    QString shownNames() const;
};

// What the parser reads of a file's bytes, found in one pass over them.
struct ProjectTextScan {
    QByteArray text; // what the parser reads: the strings read per byte re-encoded to UTF-8
    // Those strings, counted from 0 in the order of the text, names included.
    std::vector<std::size_t> singleByteStrings;
    bool withinDepth = true; // no array or object nests deeper than ProjectFileMaxDepth
};
ProjectTextScan ScanProjectText(const QByteArray &bytes);

// The document in the bytes of a settings or parameter file: Json holds the
// root object, or stays empty with a Damaged result when the text is not
// JSON, nests deeper than ProjectFileMaxDepth (refused before the parser
// builds anything) or its root is not an object. SingleByte, when given,
// gets the strings read one character per byte (ScanProjectText).
FileReadResult ParseProjectText(QByteArray bytes, std::optional<TJson> &Json, SingleByteTexts *SingleByte = nullptr);
