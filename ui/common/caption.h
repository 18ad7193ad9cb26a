#pragma once

// The window caption and the program version text it carries. Plain rules,
// no widgets.
//
// The version is the program's file version a.b.c.d (project(VERSION) of the
// build, year first). Its text is "V" and four dot-separated parts: the
// third and fourth digits of a (2026 gives "26"; a below 100 gives an empty
// part), then b, c and d with at least two digits each.

#include "model/translation.h"

#include <QString>

struct tag_KSMRange;

// The main window's title, passed through _() by BuildCaption.
inline constexpr const char *MainWindowTitle = N_("KSM Dododiz");

// The build's version ("2026.12.0.0").
QString ProgramVersion();

// The version text of a file version "a.b.c.d". Missing or unreadable parts
// count as 0, so a program without version information reads V.00.00.00.
QString VersionTextOf(const QString &fileVersion);

// VersionTextOf(ProgramVersion()).
QString ProgramVersionText();

// _(title), two blanks and VersionText; when modelText is not empty two more
// blanks and, in demo mode, _(Demo_Name of range, the current model's record)
// + " ( " + _("Demo mode") + " )", otherwise _(modelText).
QString BuildCaption(const tag_KSMRange &range, const QString &title, const QString &modelText, bool demo);

// BuildCaption(range, title, modelText, demo) + "  --  [" + fileText + "]".
QString BuildCaptionWithFile(const tag_KSMRange &range, const QString &title, const QString &modelText,
                             const QString &fileText, bool demo);
