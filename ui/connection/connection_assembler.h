#pragma once

// Building the system's view of the connected processors from the records of
// one search: the session's device list, per-device information list and
// mismatch flag, and the capability record of the model. The connection
// dialog feeds it every result message of a search, its own and the ones the
// main window forwards, and applies the answers to its controls.
//
// Runs on the user-interface thread, inside the worker's delivery of each
// message; the records are used during the call only.

#include "link/result_sink.h"
#include "model/types.h"

#include <QString>
#include <QStringList>

#include <array>

struct TSession;

// The "Address" label, address list and "Apply to all device" box of one
// medium's panel after a search. The box is always unticked.
struct AddressControls {
    bool visible = false;         // label and list shown
    QStringList items;            // the cascade addresses, in device order
    int selected = -1;            // the selected item, -1 for none
    bool listEnabled = false;
    bool applyAllVisible = false;
};

// What the dialog does when a search ends.
struct SearchEnd {
    KSM_Comm_Mode medium = Serial_connect;        // the medium of this search
    std::array<AddressControls, 3> addressControls; // by KSM_Comm_Mode
    bool noDevice = false;      // nobody answered at address 1: the model now reads "Unconnected"
    QString statusText;         // not empty: replaces the status pane's text
    bool close = false;         // a close was put off and may happen now
};

// The answer to one result message.
struct AssemblerStep {
    bool modelLoaded = false;   // kind 0: the capability record is the new model's
    bool searchEnded = false;   // kind 11: `end` holds the answer
    SearchEnd end;
};

// The session's capability record stops naming a model: not connected, model
// name "Unconnected". Demo mode keeps its model. True when it changed
// something.
bool markModelUnconnected(TSession &session);

class ConnectionAssembler
{
public:
    // The session whose demo mode and model type the first device's model
    // sets, and into which the device list is built; it outlives the
    // assembler.
    explicit ConnectionAssembler(TSession &session) : m_session(session) {}

    // A search started here: no mismatch yet, no device seen yet. A search
    // the assembler did not see start (one the main window passes on after
    // its first records) is taken as it comes, without the no-device rule.
    void startSearch();

    // One result message of a search; std::monostate for a status message.
    // Only records of the connection job (sendType) are taken.
    // closeRequested: closing the dialog was refused while the search ran.
    AssemblerStep take(TSendType sendType, const TJobRecord &record, bool closeRequested);

    // The device at address 1 answered during the running search.
    bool firstDeviceSeen() const { return m_firstSeen; }

private:
    void takeFirstDevice(const tag_KSMVersion &version);
    void takeCascadedDevice(const tag_KSMVersion &version);
    void takeDeviceInfo(const tag_KSM_Info &info);
    SearchEnd endSearch(bool closeRequested);

    TSession &m_session;
    bool m_firstSeen = false;
    bool m_started = false; // startSearch was called for the running search
};
