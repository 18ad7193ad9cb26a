#include "ui/common/status_colour.h"

StatusColour statusColourFor(TSendResult result, bool busy)
{
    // Once the job has ended, any result but success is a failure, whether
    // the link, the device or the model failed: its message is told as one.
    if (!busy && result != seOK)
        return StatusColour::Alert;
    switch (result) {
    case seOK:
    case seOpenCommError:
    case seSendError:
    case seBusy:
    case SeNoAnswer:
    case seAnswerError:
    case seSrcAddrError:
    case seDstAddrError:
    case seVersionError:
    case seSequenceNumberError:
    case seCommandGroupError:
    case seCommandError:
    case seNoneSerialProt:
    case seUnCompatbile:
        return StatusColour::Theme;
    case seKSMTypeErr:
    case seKSMReadErr:
    case seKSMSetupErr:
        return busy ? StatusColour::Alert : StatusColour::Theme;
    default:
        return StatusColour::Unchanged;
    }
}
