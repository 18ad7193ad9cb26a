#pragma once

// Date-times in their stored form: a count of days since 1899-12-30 with the
// time of day as the fraction (64-bit floating point). Tasks, files and device
// commands keep this form; everything that needs calendar fields converts here,
// and only here.

#include <QDate>
#include <QDateTime>
#include <QTime>

using TDateTime = double;

// The day that the count 0 stands for.
QDate dayCountEpoch();

// Wall-clock date and time to a day count. The time zone of a QDateTime is
// ignored: the count holds local wall-clock fields, as the device does.
// An invalid date gives 0 (the epoch).
TDateTime dateTimeToDayCount(const QDateTime &dateTime);
TDateTime dateTimeToDayCount(const QDate &date, const QTime &time = QTime(0, 0));

// A day count to wall-clock fields, rounded to the millisecond. Counts below
// zero follow the stored convention: the whole part counts days back from the
// epoch and the fraction, taken as positive, is the time of day (-1.25 is
// 1899-12-29 06:00). A count that is not finite or lies outside the calendar
// Qt knows gives an invalid result.
QDate dayCountToDate(TDateTime count);
QTime dayCountToTime(TDateTime count);
QDateTime dayCountToDateTime(TDateTime count);

// The current local date and time as a day count.
TDateTime nowDayCount();
