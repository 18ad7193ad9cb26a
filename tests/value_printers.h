#pragma once

// How a failed assertion prints the values it names, for every test
// program (the test entry libraries put this header before each test
// source): a QString as its text rather than its bytes, and a TSendResult,
// a single byte that would print as a character (mostly an unprintable
// one), as its name and number, whether plain or in the atomic that a
// link's shared state holds it in.

#include "model/types.h"

#include <QString>

#include <atomic>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(TSendResult result, std::ostream *out)
{
    static const char *const names[] = {
        "seOK",           "seOpenCommError",       "seSocketError",       "seSendError",    "seBusy",
        "SeNoAnswer",     "seAnswerError",         "seSrcAddrError",      "seDstAddrError", "seVersionError",
        "seSequenceNumberError", "seCommandGroupError", "seCommandError", "seNoneSerialProt", "seUnCompatbile",
        "sePasswordErr",  "seUnableSetup",         "seKSMTypeErr",        "seKSMReadErr",   "seNoFindCascade",
        "seKSMBusyErr",   "seKSMSetupErr",         "seKSMCountErr"};
    const unsigned number = result;
    if (number < sizeof names / sizeof names[0])
        *out << names[number] << " (" << number << ')';
    else
        *out << number;
}

inline void PrintTo(const std::atomic<TSendResult> &result, std::ostream *out)
{
    PrintTo(result.load(), out);
}
