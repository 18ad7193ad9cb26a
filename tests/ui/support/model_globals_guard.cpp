/*
 * Installs the embedded model catalogue on construction and releases it on destruction.
 */
#include "ui/support/model_globals_guard.h"

#include "model/catalog.h"

ModelGlobalsGuard::ModelGlobalsGuard()
{
    InstallModelCatalogue(LoadModelCatalogue());
}

ModelGlobalsGuard::~ModelGlobalsGuard()
{
    ReleaseModelCatalogue();
}
