// Figure 6: reading settings and parameter files of the largest size taken.
// A file of the program's own kind (many devices with every list filled)
// is the floor; beside it, files of the same size whose objects hold a great
// many short names, at each level a file can carry them. Each is read as at
// start-up (the settings file) and as a parameter import. Before names were
// found through hash tables, 1 MB of short names at the top level took 51 s
// to parse alone on a busy machine; by the square, 8 MB would take near an
// hour.

#include "bench.h"

#include "model/device_records.h"
#include "model/ksm_data.h"
#include "model/parameter_file.h"
#include "model/record_lists.h"
#include "model/session.h"
#include "model/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr Word FileModelType = 1;
// Room left under the size limit for what closes the document.
constexpr qint64 FileTarget = ProjectFileMaxSize - 256;

void fillDevice(TKSM_Data &device, int address, int tasks)
{
    device.KSM_Type = FileModelType;
    device.Address_No = static_cast<Byte>(address);
    TKSM_para &para = device.KSM_Para;
    for (int w = 0; w < 4; ++w) {
        TKSM_para_Window &window = windowAt(para, w);
        window.Win_Custom_Name = QStringLiteral("Window %1").arg(w + 1);
        for (int c = 0; c < 7; ++c)
            cropAt(window, c).Crop_W = static_cast<Word>(100 * c);
    }
    for (int e = 0; e < 6; ++e)
        edidAt(para, e).EDID_W = 1920;
    for (int n = 0; n < 8; ++n) {
        auto source = std::make_unique<TKSM_Custom_Name>();
        source->CustName_ID = static_cast<Word>(n);
        source->CustName_Str = QStringLiteral("Source %1").arg(n);
        para.AddSource_Para(std::move(source));
        auto mode = std::make_unique<TKSM_Custom_Name>();
        mode->CustName_ID = static_cast<Word>(n);
        mode->CustName_Str = QStringLiteral("Mode %1").arg(n);
        para.AddUserMode_Para(std::move(mode));
    }
    for (int t = 0; t < tasks; ++t) {
        auto task = std::make_unique<TKSM_OneTask>();
        task->Task_Number = static_cast<Byte>(t % 8);
        task->Task_DateTime = 45000.5 + t;
        device.KSM_TaskList.AddKSM_Task(std::move(task));
    }
}

std::string programText(int devices, int tasks)
{
    TSession session;
    Tksm list;
    for (int d = 0; d < devices; ++d) {
        auto device = std::make_unique<TKSM_Data>();
        fillDevice(*device, d, tasks);
        list.AddKSM_Data(std::move(device));
    }
    TJson json;
    WriteSettings(session, json, session.SystemSettings, list, SavedLinkSettings(), FileModelType, false, true);
    return json.dump(2, ' ', true);
}

// The program's own kind of file: as many devices with every list filled,
// and as many tasks each, as fit the size.
std::string programFile()
{
    const std::size_t one = programText(1, MaxFileListEntries).size();
    const int devices = std::min<int>(MaxFileDevices, static_cast<int>(FileTarget / qint64(one)));
    std::string text = programText(devices, MaxFileListEntries);
    const int tasks = devices < MaxFileDevices ? MaxFileListEntries
                                               : static_cast<int>(std::size_t(MaxFileListEntries) * FileTarget
                                                                  / qint64(text.size()));
    return tasks == MaxFileListEntries ? text : programText(devices, tasks);
}

// Short names, none of them a name the program reads: "q0", "q1", ...
void appendNames(std::string &text, std::size_t upTo)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (unsigned n = 0; text.size() < upTo; ++n) {
        std::string name;
        for (unsigned v = n;; v /= 36) {
            name.insert(name.begin(), digits[v % 36]);
            if (v < 36)
                break;
        }
        text += (n == 0 ? "\"q" : ",\"q") + name + "\":0";
    }
}

std::string deviceHead(int address)
{
    return "{\"KSM_Type\":" + std::to_string(FileModelType) + ",\"Address_No\":" + std::to_string(address);
}

struct WideCase {
    const char *where;
    std::function<std::string()> text;
};

std::vector<WideCase> wideCases()
{
    return {
        {"at the top level",
         [] {
             std::string t = "{\"Ksm\":[" + deviceHead(0) + "}],";
             appendNames(t, FileTarget);
             return t + "}";
         }},
        {"in one device entry",
         [] {
             std::string t = "{\"Ksm\":[" + deviceHead(0) + ",";
             appendNames(t, FileTarget);
             return t + "}]}";
         }},
        {"in every device entry",
         [] {
             std::string t = "{\"Ksm\":[";
             const std::size_t share = FileTarget / MaxFileDevices;
             for (int d = 0; d < MaxFileDevices; ++d) {
                 if (d != 0)
                     t += ',';
                 t += deviceHead(d);
                 t += ',';
                 appendNames(t, share * std::size_t(d + 1));
                 t += "}";
             }
             return t + "]}";
         }},
        {"in one window entry",
         [] {
             std::string t = "{\"Ksm\":[" + deviceHead(0) + ",\"Window_Paras\":[{";
             appendNames(t, FileTarget);
             return t + "}]}]}";
         }},
        {"in every task entry",
         [] {
             std::string t = "{\"Ksm\":[" + deviceHead(0) + ",\"KSM_TaskList\":[";
             const std::size_t share = FileTarget / MaxFileListEntries;
             for (int i = 0; i < MaxFileListEntries; ++i) {
                 t += i == 0 ? "{" : ",{";
                 appendNames(t, share * std::size_t(i + 1));
                 t += "}";
             }
             return t + "]}]}";
         }},
        {"in an oldest-layout entry",
         [] {
             std::string t = "{\"Ksm\":[{\"Address_No\":0,\"ksmtype\":" + std::to_string(FileModelType) + ",";
             appendNames(t, FileTarget);
             return t + "}]}";
         }},
    };
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? None : v[v.size() / 2];
}

struct Reading {
    double start = None;
    double import = None;
    bool ok = false;
};

// The file read as at start-up and as an import into a list of six devices
// of the file's model, each the median of three.
Reading readFile(const QString &path)
{
    Reading r;
    bool ok = true;
    std::vector<double> start, import;
    for (int run = 0; run < 3; ++run) {
        TSession session;
        SavedLinkSettings link;
        SettingsStartReport report;
        double t0 = monotonicSeconds();
        LoadSettingsAtStart(session, path, {}, link, report);
        start.push_back(monotonicSeconds() - t0);
        ok = ok && report.file.ok();

        Tksm list;
        for (int d = 0; d < 6; ++d) {
            auto device = std::make_unique<TKSM_Data>();
            device->KSM_Type = FileModelType;
            device->Address_No = static_cast<Byte>(d);
            list.AddKSM_Data(std::move(device));
        }
        TJson document;
        t0 = monotonicSeconds();
        const ImportReport imported = ImportParameterFile(document, path, list, true);
        import.push_back(monotonicSeconds() - t0);
        ok = ok && imported.file.ok();
    }
    r.start = median(start);
    r.import = median(import);
    r.ok = ok;
    return r;
}

bool writeFile(const QString &path, const std::string &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

std::string sizeNote(std::size_t bytes, const Reading &r)
{
    char note[96];
    std::snprintf(note, sizeof note, "%.2f MB%s", double(bytes) / (1024.0 * 1024.0), r.ok ? "" : " NOT READ");
    return note;
}

} // namespace

void runProjectFiles(Table &table)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.sc"));
    table.section("settings and parameter files of 8 MB (median of 3)");

    const std::string plain = programFile();
    writeFile(path, plain);
    const Reading floor = readFile(path);
    for (const bool atStart : {true, false}) {
        Row r;
        r.figure = std::string(atStart ? "settings at start" : "parameter import") + ", the program's own kind";
        r.measured = atStart ? floor.start : floor.import;
        r.note = sizeNote(plain.size(), floor);
        table.add(r);
    }
    for (const WideCase &c : wideCases()) {
        const std::string text = c.text();
        writeFile(path, text);
        const Reading got = readFile(path);
        for (const bool atStart : {true, false}) {
            Row r;
            r.figure = std::string(atStart ? "settings at start" : "parameter import") + ", short names "
                       + c.where;
            r.measured = atStart ? got.start : got.import;
            r.floor = atStart ? floor.start : floor.import;
            // A file of short names holds several times the members of the
            // program's own kind in the same bytes, each a name, a value and
            // a place to keep them; reading it takes some times as long. The
            // square of the members, as before, took hundreds of times.
            r.maxRatio = 10.0;
            r.note = sizeNote(text.size(), got);
            table.add(r);
            std::fprintf(stderr, "  %s  %.3f s\n", r.figure.c_str(), r.measured);
        }
    }
}

} // namespace bench
