#include "ui/support/model_globals_guard.h"

#include "model/catalog.h"
#include "model/globals.h"
#include "model/ksm_data.h"

ModelGlobalsGuard::ModelGlobalsGuard()
    : m_range(CurrentModelRange), m_demo(DemoMode), m_type(SelectedModelType)
{
    InstallModelCatalogue(LoadModelCatalogue());
}

ModelGlobalsGuard::~ModelGlobalsGuard()
{
    ReleaseModelCatalogue();
    SelectedModelType = m_type;
    DemoMode = m_demo;
    CurrentModelRange = m_range;
}
