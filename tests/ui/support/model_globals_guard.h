#pragma once

// For a test that puts a model of the embedded catalogue in force: installs
// the catalogue and keeps what the page tests change of the program-wide
// state (demo mode, model type, device list and current device), giving it
// back when the guard goes. The capability record is the test's session's.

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
    bool m_demo = false;
    Word m_type = 0;
    int m_index = 0;
    std::unique_ptr<Tksm> m_devices;
};
