// Settings and parameter files: a JSON document read into the program's
// state at start-up, and merged into the device list by the import.

#include "model/device_records.h"
#include "model/json_values.h"
#include "model/ksm_data.h"
#include "model/older_layouts.h"
#include "model/project_text.h"
#include "model/session.h"
#include "model/settings_file.h"
#include "model_setup.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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

// Where the parser stops at the latest: the first NUL, or the end.
qsizetype parserEnd(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes.size() : nul;
}

// The bytes with each string before parserEnd that is not UTF-8 (Qt's
// judgement, as strict as the parser's: the shortest form, no surrogate half,
// nothing past U+10FFFF) turned into UTF-8 one character per byte, and the
// others as they stand; Changed gets how many were turned. A string runs
// from a quote to the next quote that no backslash escapes, or to
// parserEnd: in text that is JSON these are its strings, member names
// included.
QByteArray eachStringJudgedAlone(const QByteArray &bytes, int &Changed)
{
    const qsizetype end = parserEnd(bytes);
    QByteArray text;
    text.reserve(bytes.size());
    Changed = 0;
    qsizetype i = 0;
    while (i < end) {
        const qsizetype quote = bytes.indexOf('"', i);
        if (quote < 0 || quote >= end) {
            text += bytes.sliced(i, end - i);
            break;
        }
        text += bytes.sliced(i, quote + 1 - i);
        qsizetype to = quote + 1;
        while (to < end && bytes[to] != '"')
            to += bytes[to] == '\\' ? 2 : 1;
        to = std::min(to, end);
        const QByteArrayView contents = QByteArrayView(bytes).sliced(quote + 1, to - quote - 1);
        if (contents.isValidUtf8()) {
            text += contents;
        } else {
            text += QString::fromLatin1(contents).toUtf8();
            ++Changed;
        }
        i = to;
        if (i < end)
            text += bytes[i++];
    }
    return text + bytes.sliced(end);
}

// The program's reading of bytes against the library's parse of what the
// bytes say. Where they are UTF-8 as far as the parser reads (up to the
// first NUL), that is the bytes themselves, and nothing is read per byte.
// Elsewhere each string is judged alone, so a string that is UTF-8 keeps its
// value whatever stands beside it, and one that is not reads one character
// per byte. What the program takes is the library's document, member order
// and repeated names included; what it refuses is refused by the library in
// the same words, or for a reason of the program's own that holds.
void compareWithTheLibrary(const QByteArray &bytes, const FileReadResult &read, const std::optional<TJson> &parsed,
                           const SingleByteTexts &singleByte)
{
    int perByte = 0;
    const QByteArray text =
        QByteArrayView(bytes).first(parserEnd(bytes)).isValidUtf8() ? bytes : eachStringJudgedAlone(bytes, perByte);

    // Too deep a document is refused before it is parsed, and only that.
    // (Nor is the library's document of it built: the library copies what it
    // moves in a vector of named members, once per level, on the stack.)
    DepthCount count;
    const bool taken = TJson::sax_parse(text.cbegin(), text.cend(), &count);
    const bool tooDeep = read.detail.startsWith(QLatin1String("arrays and objects nest deeper"));
    if (count.deepest > ProjectFileMaxDepth ? !tooDeep : tooDeep && taken)
        __builtin_trap();
    if (tooDeep) {
        if (parsed)
            __builtin_trap();
        return;
    }

    const TJson reference = TJson::parse(text.cbegin(), text.cend(), nullptr, false);
    if (parsed) {
        if (reference.is_discarded() || reference != *parsed
            || reference.dump(-1, ' ', true) != parsed->dump(-1, ' ', true))
            __builtin_trap();
        if (singleByte.count != perByte)
            __builtin_trap();
        return;
    }
    if (read.problem != FileProblem::Damaged || singleByte.any())
        __builtin_trap();
    if (!reference.is_discarded()) {
        // Taken by the library: refused only for a root that is no object.
        if (reference.is_object())
            __builtin_trap();
        return;
    }
    std::string words;
    try {
        (void)TJson::parse(text.cbegin(), text.cend());
    } catch (const TJson::exception &e) {
        words = e.what();
    }
    if (read.detail != QString::fromUtf8(words))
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
