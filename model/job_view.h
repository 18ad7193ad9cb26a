#pragma once

// What a device job reads of the state the windows own: the capability record
// and the session's device information list with the device the pages show.
//
// The user-interface thread writes the session's CurrentModelRange and
// device lists. A job never reads them while that happens: it works on a copy
// taken when its request was staged, and the copy is taken again from the
// same session in the user-interface thread after every record the job hands
// to a window, since a window may change them while it takes a record (the
// connect job relies on the model loaded for the first version it delivers).
// A worker that serves no session (a job run on its own) works on the record
// of no model.
//
// Code that runs in jobs reads the capability record through
// ActiveModelRange(), the job's copy; the routines that the windows share with
// the jobs take the record as a parameter.

#include "model/model_range.h"
#include "model/types.h"

#include <vector>

struct TSession;

struct TModelView {
    tag_KSMRange range;                   // the session's CurrentModelRange
    std::vector<tag_KSM_Info> deviceInfo; // DeviceInfoList
    int currentDevice = 0;                // CurrentDeviceIndex
    const TSession *session = nullptr;    // copied from; null: none
};

// The capability record and the session's device lists, copied. Call in the
// thread that owns them.
TModelView TakeModelView(const TSession &session);
// The record of no model and no device information, for a worker that serves
// no session.
TModelView TakeModelView();
// The copy taken again from where view was taken.
TModelView TakeModelView(const TModelView &view);

// The view of a job running on the calling thread, or null.
TModelView *ActiveModelView();

// The capability record of the job running on the calling thread; off a job,
// an empty record.
const tag_KSMRange &ActiveModelRange();

// The user modes of the device the pages show: its device information, or
// the model's count when the list has no entry for it. Read from the calling
// thread's view, else from the session; the form without a session has no
// list off a job and counts the record given (the one the caller works on).
Word ActiveUserModeCount(const TSession &session);
Word ActiveUserModeCount(const tag_KSMRange &range);

// Makes view the calling thread's view for the life of the scope.
class TModelViewScope
{
public:
    explicit TModelViewScope(TModelView *view);
    ~TModelViewScope();
    TModelViewScope(const TModelViewScope &) = delete;
    TModelViewScope &operator=(const TModelViewScope &) = delete;

private:
    TModelView *m_previous;
};
