#pragma once

// For a test that puts a model of the embedded catalogue in force: installs
// the catalogue and keeps what the page tests change of the program-wide
// state (the capability record), giving it back when the guard goes. Demo
// mode, the model type and the devices live in the test's session.

#include "model/model_range.h"

class ModelGlobalsGuard
{
public:
    ModelGlobalsGuard();
    ~ModelGlobalsGuard();
    ModelGlobalsGuard(const ModelGlobalsGuard &) = delete;
    ModelGlobalsGuard &operator=(const ModelGlobalsGuard &) = delete;

private:
    tag_KSMRange m_range;
};
