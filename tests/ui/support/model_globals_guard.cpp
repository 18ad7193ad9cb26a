#include "ui/support/model_globals_guard.h"

#include "model/catalog.h"
#include "model/ksm_data.h"

ModelGlobalsGuard::ModelGlobalsGuard()
    : m_range(CurrentModelRange)
{
    InstallModelCatalogue(LoadModelCatalogue());
}

ModelGlobalsGuard::~ModelGlobalsGuard()
{
    ReleaseModelCatalogue();
    CurrentModelRange = m_range;
}
