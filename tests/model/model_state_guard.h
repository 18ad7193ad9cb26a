#pragma once

// Gives each test a session of its own (session()), which starts with an
// empty device list and a fresh capability record, so tests stay independent
// of their order. A fixture whose windows have a session of their own (a
// recording shell's) hands that one out instead.

#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/session.h"
#include "small_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ModelStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session().DeviceList = std::make_unique<Tksm>();
    }

    // The session the test runs; a fixture whose windows have a session of
    // their own (a recording shell's) hands that one out.
    virtual TSession &session() { return m_session; }

    // A family 1-3 model with the sources 0..6 (list 1), every one croppable
    // and the first six taking an EDID, and the given window count.
    void useModel(Word protocol, Word windows, bool perWindowCrop = false)
    {
        applySmallModel(session().CurrentModelRange, protocol, windows, perWindowCrop);
    }

private:
    TSession m_session;
};
