#pragma once

// Rules of the main window's result messages: what the status bar shows for a
// message, which open dialogs a job's messages go to, how the job kinds group
// for applying their records, and which results leave the pages as they were.
// Plain rules, no widgets.

#include "model/types.h"
#include "ui/common/status_colour.h"

#include <QString>

#include <vector>

// The alert colour of the status text (0x00BBGGRR).
inline constexpr TColor clRed = 0x000000FF;

// What the status bar shows for one message.
struct StatusView {
    QString text;                                // the message pane, for every message
    StatusColour colour = StatusColour::Unchanged; // of the message pane's font
    bool percentShown = false;
    QString percentText;
    bool progressShown = false;
    int progress = 0;                            // 0 to 100
};

// The view of a message while the link reports result and busy.
StatusView statusViewFor(const tag_SendStatus &status, TSendResult result, bool busy);

// The dialogs that take a job's messages while they are open.
enum class DialogSlotId { Communication, NetConfig, TAKE, Schedule, CustomName, USB };

// The open dialogs a message of the job goes to, in the order it is passed on.
// The background read-back goes to none here (its last read-back status item
// is passed on after the main window showed what it found).
std::vector<DialogSlotId> forwardTargetsFor(TSendType job);

// How the main window applies the records of a job.
enum class JobGroup {
    Connection,  // the device search
    ReadAll,     // parameter read, write of all parameters
    Write,       // one parameter, LED screen, windows, crop, EDID, mode parameter, mode load
    UserModes,   // user-mode read, save, clear
    ReadBack,    // the background read-back
    IPConfig,
    NetSearch,
    Firmware,    // firmware update
    Version,     // version read
    Other,       // everything else: only the final result counts
};

JobGroup jobGroupOf(TSendType job);

// A connection or read ending this way leaves the pages as they were: the
// link, port or model did not come up.
bool leavesPagesAlone(TSendResult result);
