#pragma once

// Copies between the link settings objects and the record the settings file
// reads and writes (model/saved_link_settings.h): start-up reads the file into
// the record and applies it here; the exit save and the export take the record
// from here.

#include "link/link_settings.h"
#include "model/saved_link_settings.h"

// Sets the medium and every stored field of link from saved; everything else
// (baud rate, block sizes, time-outs, sockets, the state of a job) keeps its
// value.
void ApplySavedLinkSettings(TCommunication &link, const SavedLinkSettings &saved);

// The stored fields of link.
SavedLinkSettings SavedLinkSettingsOf(const TCommunication &link);
