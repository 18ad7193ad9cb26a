// Settings and parameter files: a JSON document read into the program's
// state at start-up, and merged into the device list by the import.

#include "model/device_records.h"
#include "model/globals.h"
#include "model/json_values.h"
#include "model/ksm_data.h"
#include "model/older_layouts.h"
#include "model/settings_file.h"
#include "model_setup.h"

#include <QByteArray>
#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As the file reader takes the bytes: UTF-8, or one character per byte.
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(bytes);
        if (utf8.hasError())
            bytes = QString::fromLatin1(bytes).toUtf8();
    }
    const TJson json = TJson::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (!json.is_object())
        return 0;

    TSession session;
    useFuzzModel(session, 1, 2, false);
    SavedLinkSettings link;
    SettingsReadFindings findings;
    (void)ReadSettings(&json, {}, link, &findings, QStringLiteral("/nonexistent/fuzz.key"));

    // The import merges into the devices of a fresh list.
    useFuzzModel(session, 1, 2, false);
    Word result = 0;
    int merged = 0;
    (void)ImportDevices(JsonArray(json, "Ksm"), *DeviceList, result, &merged);
    ProjectReadTaskLists(JsonArray(json, "KSM_TaskLists"), *DeviceList);
    return 0;
}
