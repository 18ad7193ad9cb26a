#pragma once

// The arithmetic of the user-mode jobs, apart from the link so that tests
// call it directly: the 244-byte block a protocol-family-0 processor stores
// as a user mode, and what a mode switch, save or clear on families 1 to 3
// writes into the two user-mode words.

#include "model/types.h"

#include <optional>

class TKSM_para;

// Family 0: 61 entries of [value LE16][0][0], entry k the parameter number k.
inline constexpr int UserModeBlockEntries = 61;
inline constexpr int UserModeBlockLen = 4 * UserModeBlockEntries;

// The block of a parameter set. A window the set does not have gives zeros.
TAnsiCharArray BuildUserModeBlock(const TKSM_para &para);

// The numbers of the two user-mode words of a protocol family: the first
// (`Usermode`: current mode in the low byte, modes 1 to 8 in bits 8 to 15)
// and the second (`Usermode1`: modes 9 to 16 in bits 0 to 7). None for a
// family without them.
struct TUserModeWords {
    Byte first = 0;
    Byte second = 0;
};
std::optional<TUserModeWords> UserModeWordNumbers(int family);

// Operations of the mode-parameter job.
enum TModeOperation : Word {
    ModeOp_Switch = 0,
    ModeOp_Save = 1,
    ModeOp_Clear = 2,
};

// Mode index c: 0 to 7 user modes 1 to 8, 8 the current mode, 9 to 12 fixed
// modes 1 to 4, 16 to 23 user modes 9 to 16.
inline constexpr Word ModeIndexCurrent = 8;

// The mode number shown to the operator: c + 1 for user modes 1 to 8, c - 7
// for 9 to 16, c - 8 for the fixed modes; 0 for anything else.
int ModeNumberShown(Word c);

// What the job does for an operation on mode c, given the two words as the
// device reported them (wordsKnown false when they could not be read).
struct TModeParaPlan {
    enum Outcome {
        NotSupported,  // the operation does not apply to c
        AlreadyCurrent,// switch to the mode that is current: nothing to write
        ModeEmpty,     // switch to or clear a mode that holds no parameters
        Write,         // write value into the word `number` (after asking, see below)
    };
    enum Question { NoQuestion, AskOverwrite, AskClear };

    Outcome outcome = NotSupported;
    Question question = NoQuestion; // asked before the write; Cancel ends the job
    int modeShown = 0;              // m of the messages
    Byte number = 0;                // word written
    Word value = 0;
    // The words as they are after the write, for the window (when known).
    bool localCopies = false;
    Word first = 0;
    Word second = 0;
};

TModeParaPlan PlanModePara(Word operation, Word c, const TUserModeWords &numbers, bool wordsKnown,
                           Word first, Word second);
