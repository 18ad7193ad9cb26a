#pragma once

// The one place that gives the worker thread every device job.

#include <functional>

class TCommunicateThread;

// Registers the job of every kind that has one; the kinds without a job
// (Wi-Fi module configuration and update, the USB list refresh) stay empty.
// markDisconnected goes to the firmware update (RegisterFirmwareJobs).
void RegisterAllJobs(TCommunicateThread &thread, std::function<void()> markDisconnected = {});
