#pragma once

// Saves the process-wide model state a test changes (capability record,
// device list and information list, current device) and puts it back
// afterwards, so tests stay independent of their order. The selected type and
// demo mode are in the test's own session.

#include "model/globals.h"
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
        m_deviceList = std::move(DeviceList);
        m_infoList = DeviceInfoList;
        m_currentIndex = CurrentDeviceIndex;

        CurrentModelRange = tag_KSMRange{};
        DeviceList = std::make_unique<Tksm>();
        DeviceInfoList.clear();
        CurrentDeviceIndex = 0;
    }

    void TearDown() override
    {
        CurrentModelRange = m_range;
        DeviceList = std::move(m_deviceList);
        DeviceInfoList = m_infoList;
        CurrentDeviceIndex = m_currentIndex;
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
    std::unique_ptr<Tksm> m_deviceList;
    std::vector<tag_KSM_Info> m_infoList;
    int m_currentIndex = 0;
};
