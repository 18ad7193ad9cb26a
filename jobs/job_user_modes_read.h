#pragma once

// Reading the parameters stored in one user mode of a device, for the
// user-mode page. Families 1 to 3 first read the two validity words of the
// modes and skip the read of a mode that holds nothing; family 0 reads the
// mode's flash slot.

#include "link/communicate_thread.h"

// Parameter numbers of the two validity words: the first holds modes 9 to 16
// (mode numbers 16 to 23) in bits 0 to 7, the second modes 1 to 8 (mode
// numbers 0 to 7) in bits 8 to 15.
struct TUserModeValidity {
    Word firstNumber = 17;
    Word secondNumber = 18;
};
TUserModeValidity UserModeValidityNumbers(int protocol);

// The mode index families 1 to 3 read for mode number m: m for 0 to 7,
// m - 8 for 16 to 23, and 0 for any other number.
Byte UserModeIndex(Byte modeNumber);

// Whether the validity words mark mode number m as holding parameters. A
// number outside both ranges is looked up as mode index 0.
bool UserModeStored(Byte modeNumber, Word firstWord, Word secondWord);

// SendType_KSM_ReadModeUser; the mode number is ctx.nksm_addr.
bool JobReadModeUser(TJobContext &ctx);
