#pragma once

// Saves the process-wide model state a test changes (device list and
// information list, current device, selected type, demo mode) and puts it
// back afterwards, so tests stay independent of their order. The capability
// record is the session's (session()): each test starts with a fresh one.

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
        m_deviceList = std::move(DeviceList);
        m_infoList = DeviceInfoList;
        m_currentIndex = CurrentDeviceIndex;
        m_selectedType = SelectedModelType;
        m_demoMode = DemoMode;

        DeviceList = std::make_unique<Tksm>();
        DeviceInfoList.clear();
        CurrentDeviceIndex = 0;
    }

    void TearDown() override
    {
        DeviceList = std::move(m_deviceList);
        DeviceInfoList = m_infoList;
        CurrentDeviceIndex = m_currentIndex;
        SelectedModelType = m_selectedType;
        DemoMode = m_demoMode;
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
    std::unique_ptr<Tksm> m_deviceList;
    std::vector<tag_KSM_Info> m_infoList;
    int m_currentIndex = 0;
    Word m_selectedType = 0;
    bool m_demoMode = false;
};
