#pragma once

// Saves the process-wide model state a test changes (the capability record)
// and puts it back afterwards, so tests stay independent of their order. The
// devices, the selected type and demo mode live in the test's own session,
// which starts with an empty device list.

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
        m_range = CurrentModelRange;

        CurrentModelRange = tag_KSMRange{};
        session.DeviceList = std::make_unique<Tksm>();
    }

    void TearDown() override
    {
        CurrentModelRange = m_range;
    }

    // A family 1-3 model with the sources 0..6 (list 1), every one croppable
    // and the first six taking an EDID, and the given window count.
    static void useModel(Word protocol, Word windows, bool perWindowCrop = false)
    {
        applySmallModel(CurrentModelRange, protocol, windows, perWindowCrop);
    }

    TSession session;

private:
    tag_KSMRange m_range;
};
