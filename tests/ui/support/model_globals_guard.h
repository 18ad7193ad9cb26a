#pragma once

// For a test that puts a model of the embedded catalogue in force: installs
// the catalogue and keeps what the page tests change of the program-wide
// state (capability record, device list and current device), giving it back
// when the guard goes. Demo mode and the model type are in the test's session.

#include "model/model_range.h"

#include <memory>

class Tksm;

class ModelGlobalsGuard
{
public:
    ModelGlobalsGuard();
    ~ModelGlobalsGuard();
    ModelGlobalsGuard(const ModelGlobalsGuard &) = delete;
    ModelGlobalsGuard &operator=(const ModelGlobalsGuard &) = delete;

private:
    tag_KSMRange m_range;
    int m_index = 0;
    std::unique_ptr<Tksm> m_devices;
};
