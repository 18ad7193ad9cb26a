#include "ui/support/model_globals_guard.h"

#include "model/catalog.h"
#include "model/globals.h"
#include "model/ksm_data.h"

ModelGlobalsGuard::ModelGlobalsGuard()
    : m_demo(DemoMode), m_type(SelectedModelType),
      m_index(CurrentDeviceIndex), m_devices(std::move(DeviceList))
{
    InstallModelCatalogue(LoadModelCatalogue());
}

ModelGlobalsGuard::~ModelGlobalsGuard()
{
    ReleaseModelCatalogue();
    DeviceList = std::move(m_devices);
    CurrentDeviceIndex = m_index;
    SelectedModelType = m_type;
    DemoMode = m_demo;
}
