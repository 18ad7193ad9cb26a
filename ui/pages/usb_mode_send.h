#pragma once

// The USB play-mode choice as the player bar and the file-list panel send
// it: one place for the store-and-put-back around the request.

#include "link/result_sink.h"
#include "ui/pages/usb_rules.h"

class RequestHelper;
class TKSM_Data;

// Sends plan for device with the edited set's USB word set to mode while
// the request is staged. When no request went out the edited word gets its
// old value back. Returns whether the request went out.
bool sendUsbMode(RequestHelper &requests, const SendPlan &plan, TKSM_Data &device, UsbMode mode, bool applyAll,
                 TWindowHandle resultWindow, TWindowHandle promptOwner);
