#include "model/session.h"

#include "model/ksm_data.h"

TSession::TSession() = default;

TSession::~TSession() = default;
