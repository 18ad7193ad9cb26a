#pragma once

// TSession: the state of one run of the program that the windows share.
//
// One object, made by the session core (ui/shell/session_core.h) when the
// main window is made and freed with it; the pages and dialogs reach it
// through MainShell::session(), the core's start-up and results directly,
// and the model's routines get the parts they read or write as parameters.
// Tests make their own.
//
// Used on the user-interface thread, but for the timings (below): the
// worker thread gets what it needs through the request a window builds and
// the view of the capability record and device information
// (model/job_view.h), copied when the request is made.
//
// Not here: the model catalogue (read by both threads under its lock,
// model/catalog.h), the theme palette in force (read by painting code,
// model/theme_palette.h), the link settings object (the session core's) and
// what the link's users share across threads (link/link_shared.h, the
// worker's).
//
// The members keep the names the program's documents give them.

#include "model/model_range.h"
#include "model/secret_box.h"
#include "model/timing.h"
#include "model/types.h"

#include <QString>
#include <QStringList>

// The declaration alone: the full JSON header is heavy, and only the readers
// and writers of the settings document need it (model/json_values.h).
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

class Tksm;

struct TSession {
    // The settings document and the device list are held through pointers
    // to types declared only; they are made and freed out of line
    // (model/session.cpp).
    TSession();
    ~TSession();
    // One object for the run, neither copied nor moved (its Timing refers
    // to the timings it shares).
    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;

    // Settings and folders.
    // Language and theme, kept in the settings file.
    tag_SysParameter SystemSettings;

    // What the desktop listed at start, and again when a connection, the
    // link dialogs or a refresh asks it.
    QStringList SerialPortNames;
    Ttag_adapterInfos WiredAdapters;
    Ttag_adapterInfos WirelessAdapters;

    QString ExeDir;       // the program's folder, with a closing '/'
    QString SettingsPath; // the settings file, set at start
    QString FirmwareDir;  // ExeDir + "Firmware/"

    // The settings document read at start and written at exit, or the
    // parameter file last imported (a JSON null until read). The pointer is
    // set from construction on, so that the document need not be complete
    // here.
    std::unique_ptr<nlohmann::ordered_json> SettingsJson;
    // The sealed Wi-Fi passwords of the settings file that could not be
    // opened at start: saved back as they were unless others are entered
    // (model/settings_file.h).
    UnopenedSecrets UnopenedPasswords;

    // The program's version as the caption shows it, set at start.
    QString VersionText;

    // Demo mode: the model type of the capability record in force (as loaded
    // from the catalogue, or read from the settings file), and whether the
    // windows show a model without a device, changes applied locally.
    Word SelectedModelType = 0;
    bool DemoMode = false;

    // Devices.
    // The device list; created by the settings reader, freed at shut-down.
    std::unique_ptr<Tksm> DeviceList;
    // The device the pages show, in DeviceList and DeviceInfoList.
    int CurrentDeviceIndex = 0;
    // The background read-back the main window's timer sends.
    tag_ReadBackStatus ReadBackStatus;
    // Per-device information, parallel to DeviceList.
    std::vector<tag_KSM_Info> DeviceInfoList;
    // A reply named an address that no device of the list has.
    bool DeviceMismatch = false;

    // Timings. The timing settings in force: the worker thread reads them
    // while a job runs, through the shared state of the session's links
    // (link/link_shared.h, handed in by the session core), so they are
    // atomic, the one part of the session read off the user-interface
    // thread. They are kept apart and shared (SharedTiming): a worker that a
    // close gave up on (stuck in a system call, left to end with the
    // process) keeps them, and reads live settings after the session has
    // gone. The first theme switch of the session gives them their
    // defaults and sets TimingDefaultsSet (model/timing.h,
    // model/theme_palette.h).
    const std::shared_ptr<TTimingSettings> SharedTiming = std::make_shared<TTimingSettings>();
    TTimingSettings &Timing = *SharedTiming;
    bool TimingDefaultsSet = false;

    // The capability record in force: the record of the current model
    // (model/model_range.h), and the models offered for demo mode, in
    // catalogue order (LoadDemoModels, model/model_ops.h).
    tag_KSMRange CurrentModelRange;
    std::vector<tag_KSMName> DemoModels;
};
