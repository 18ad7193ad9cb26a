/*
 * Constructs and destroys the session here, where the JSON and device-list types are complete.
 */
#include "model/session.h"

#include "model/ksm_data.h"

#include <nlohmann/json.hpp>

TSession::TSession() : SettingsJson(std::make_unique<nlohmann::ordered_json>()) {}

TSession::~TSession() = default;
