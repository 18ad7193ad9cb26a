#pragma once

// A window that receives job results and drops them: gives a test a live
// handle to pass with requests and to find again in what was staged.

#include "link/result_sink.h"

struct SilentWindow : ResultSink {
    void WMCommunicate(const tag_SendStatus &, const TJobRecord &) override {}
};
