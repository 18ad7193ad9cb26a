#include "ui/support/model_globals_guard.h"

#include "model/catalog.h"
#include "model/globals.h"
#include "model/ksm_data.h"

ModelGlobalsGuard::ModelGlobalsGuard()
    : m_range(CurrentModelRange), m_index(CurrentDeviceIndex), m_devices(std::move(DeviceList))
{
    InstallModelCatalogue(LoadModelCatalogue());
}

ModelGlobalsGuard::~ModelGlobalsGuard()
{
    ReleaseModelCatalogue();
    DeviceList = std::move(m_devices);
    CurrentDeviceIndex = m_index;
    CurrentModelRange = m_range;
}
