#pragma once

// For a test that puts a model of the embedded catalogue in force: installs
// the catalogue and takes it away when the guard goes. The capability record,
// demo mode, the model type and the devices live in the test's session.

class ModelGlobalsGuard
{
public:
    ModelGlobalsGuard();
    ~ModelGlobalsGuard();
    ModelGlobalsGuard(const ModelGlobalsGuard &) = delete;
    ModelGlobalsGuard &operator=(const ModelGlobalsGuard &) = delete;
};
