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

#include <algorithm>
#include <string>

namespace {

// The deepest nesting of arrays and objects the library's parser reaches in
// text, counted without building anything.
struct DepthCount {
    int depth = 0;
    int deepest = 0;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(TJson::number_integer_t) { return true; }
    bool number_unsigned(TJson::number_unsigned_t) { return true; }
    bool number_float(TJson::number_float_t, const std::string &) { return true; }
    bool string(std::string &) { return true; }
    bool binary(TJson::binary_t &) { return true; }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string &) { return true; }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string &, const Exception &)
    {
        return false;
    }
    bool open()
    {
        deepest = std::max(deepest, ++depth);
        return true;
    }
    bool close()
    {
        --depth;
        return true;
    }
};

// The program's reading of bytes against the library's parse of the text
// the program parsed, both ways: what the program takes is the library's
// document, and what it refuses is either refused by the library in the
// same words or refused for a reason of its own that holds.
void compareWithTheLibrary(const QByteArray &bytes, const FileReadResult &read, const std::optional<TJson> &parsed,
                           const SingleByteTexts &singleByte)
{
    const ProjectTextScan scan = ScanProjectText(bytes);
    // Text that is UTF-8 as far as the parser reads is read as it stands.
    if (scan.singleByteStrings.empty() && scan.text != bytes)
        __builtin_trap();
    if (TJson::accept(bytes.cbegin(), bytes.cend()) && !scan.singleByteStrings.empty())
        __builtin_trap();

    // Too deep a document is refused before it is parsed, and only that.
    // (Nor is the library's document of it built: the library copies what it
    // moves in a vector of named members, once per level, on the stack.)
    DepthCount count;
    const bool taken = TJson::sax_parse(scan.text.cbegin(), scan.text.cend(), &count);
    if (count.deepest > ProjectFileMaxDepth ? scan.withinDepth : !scan.withinDepth && taken)
        __builtin_trap();
    if (!scan.withinDepth) {
        if (parsed || !read.detail.startsWith(QLatin1String("arrays and objects nest deeper")))
            __builtin_trap();
        return;
    }

    const TJson reference = TJson::parse(scan.text.cbegin(), scan.text.cend(), nullptr, false);
    if (parsed) {
        // Member order and repeated names included.
        if (reference.is_discarded() || reference != *parsed
            || reference.dump(-1, ' ', true) != parsed->dump(-1, ' ', true))
            __builtin_trap();
        if (std::size_t(singleByte.count) != scan.singleByteStrings.size())
            __builtin_trap();
        return;
    }
    if (read.problem != FileProblem::Damaged || singleByte.any() || taken == reference.is_discarded())
        __builtin_trap();
    if (taken) {
        // Taken by the library: refused only for a root that is no object.
        if (reference.is_object())
            __builtin_trap();
        return;
    }
    // Refused by both: in the library's words, and never for a string that is
    // not UTF-8, since each such string is read per byte.
    std::string words;
    try {
        (void)TJson::parse(scan.text.cbegin(), scan.text.cend());
    } catch (const TJson::exception &e) {
        words = e.what();
    }
    // (What follows "last read" is the text itself, which may say anything.)
    const std::string why = words.substr(0, words.find("; last read:"));
    if (read.detail != QString::fromUtf8(words) || why.find("ill-formed UTF-8") != std::string::npos)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As the file reader takes the bytes.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<TJson> parsed;
    SingleByteTexts singleByte;
    const FileReadResult read = ParseProjectText(bytes, parsed, &singleByte);
    compareWithTheLibrary(bytes, read, parsed, singleByte);
    if (!parsed)
        return 0;
    const TJson &json = *parsed;
    (void)singleByte.shownNames();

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
