// Settings and parameter files: a JSON document read into the program's
// state at start-up, and merged into the device list by the import.

#include "model/device_records.h"
#include "model/json_values.h"
#include "model/ksm_data.h"
#include "model/older_layouts.h"
#include "model/session.h"
#include "model/settings_file.h"
#include "model_setup.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As the file reader takes the bytes.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<TJson> parsed;
    (void)ParseProjectText(bytes, parsed);
    if (!parsed)
        return 0;
    const TJson &json = *parsed;
    // Text the library's own parser takes gives its document, member order
    // and repeated names included.
    const TJson reference = TJson::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (!reference.is_discarded()
        && (reference != json || reference.dump(-1, ' ', true) != json.dump(-1, ' ', true)))
        __builtin_trap();

    TSession session;
    useFuzzModel(session, 1, 2, false);
    SavedLinkSettings link;
    SettingsReadFindings findings;
    (void)ReadSettings(session, &json, {}, link, &findings, QStringLiteral("/nonexistent/fuzz.key"));

    // The import merges into the devices of a fresh list.
    useFuzzModel(session, 1, 2, false);
    Word result = 0;
    int merged = 0;
    (void)ImportDevices(JsonArray(json, "Ksm"), *session.DeviceList, result, &merged);
    ProjectReadTaskLists(JsonArray(json, "KSM_TaskLists"), *session.DeviceList);
    return 0;
}
