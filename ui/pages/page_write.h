#pragma once

// What a page handler does around a write rule (param_writes.h): it takes the
// current device's two copies and the model's family as the rule's target,
// lets the rule ask for the link through the shell, and stages the request
// the rule returns. A request the worker refuses (it already holds one, for
// instance when a delay timer fired while another write waited for the link)
// is told like a busy link, and the value the rule stored is put back, so the
// edited copy never holds a value that was neither sent nor saved.
//
// Every page of the main window goes this one way; no widgets here.

#include "ui/common/param_writes.h"

#include <optional>

class MainShell;
struct TSession;

// The current device's copies, the family of CurrentModelRange and DemoMode,
// all of the shell's session; none when there is no current device (nothing
// is stored or sent then).
std::optional<PageTarget> currentPageTarget(MainShell &shell);

// The link check of the rules: the shell's RequestLinkAccess for its handle.
LinkGate shellLinkGate(MainShell &shell);

// Stages the request of a Send outcome for the current device, with the
// shell's handle and apply-to-all flag. A refused request has the outcome's
// stored field put back. True only when staged; false for every other action.
bool stageWrite(MainShell &shell, const WriteOutcome &out);
