#pragma once

// The one place that gives the worker thread every device job.

class TCommunicateThread;

// Registers the job of every kind that has one; the kinds without a job
// (Wi-Fi module configuration and update, the USB list refresh) stay empty.
void RegisterAllJobs(TCommunicateThread &thread);
