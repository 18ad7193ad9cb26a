#pragma once

// The rules of the spin edits (spin_edit.h), as plain functions so that the
// pages and tests use them without a widget.
//
// Limits may be fractional (a catalogue or a computed limit); the whole
// values allowed are ceil(Min) .. floor(Max). When Min lies above Max the
// upper limit wins, so a damaged limit never lets a value past Max.

#include <QString>

#include <cstdint>

// ceil(Min) and floor(Max), in 64 bits (a limit beyond the 64-bit range is
// taken at the end of that range).
std::int64_t spinLowerBound(double min);
std::int64_t spinUpperBound(double max);

// value raised to ceil(Min), then lowered to floor(Max).
std::int64_t clampToLimits(std::int64_t value, double min, double max);

// What typed text means while the operator edits.
struct SpinTextReading {
    enum Kind {
        Empty,   // nothing (or only "-" where negatives are allowed): reads Min
        Number,  // a whole number, possibly below Min (kept until the commit)
        Capped,  // a number above Max: the edit shows Max at once
        Refused, // not a number the edit can take: the keystroke is refused
    } kind = Empty;
    std::int64_t value = 0; // the value the text stands for
};

// Reads text typed into an edit with these limits. Negative numbers are
// accepted only when ceil(Min) is negative; blanks around the text are
// ignored; more than 18 digits count as above Max.
SpinTextReading readSpinText(const QString &text, double min, double max);
