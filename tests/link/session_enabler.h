#pragma once

// For a worker without windows: the enable calls change nothing, and the jobs
// it stages copy the session given (model/job_view.h).

#include "link/control_enabler.h"

class JobSessionEnabler : public ControlEnabler
{
public:
    explicit JobSessionEnabler(const TSession &session) : m_session(session) {}

    void DisableAllControls() override {}
    void EnableDeviceControls() override {}
    void EnableLinkControls() override {}
    void ResetReadBackTimer(const tag_ReadBackStatus &) override {}
    const TSession *JobSession() const override { return &m_session; }

private:
    const TSession &m_session;
};
