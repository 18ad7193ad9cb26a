/*
 * Fills the constant tables of tables.h during static initialisation: name arrays indexed by a
 * device value, the four source tables that sourceTypeTable picks from, and the mode table that
 * buildModeTypes builds once. Translatable names are stored in English and marked with N_ so the
 * catalogues carry them; a window translates them only when it shows them. The language names and
 * the resolution timings are stored exactly as shown. The two lookup functions check the range of
 * their argument and give nullptr or an empty text rather than index past a table.
 */
#include "model/tables.h"

#include "model/format_text.h"
#include "model/translation.h"

// Indexed by the device's language value, so reordering these entries changes which name each
// value shows.
const std::array<QString, 4> LcdLanguageNames = {
    QStringLiteral("English"),
    QStringLiteral("中文"),
    QStringLiteral("русский язык"),
    QStringLiteral("Tiếng việt"),
};

const std::array<QString, 4> SpliceModeNames = {
    QString::fromUtf8(N_("Cross splicing")),
    QString::fromUtf8(N_("Vertical splicing")),
    QString::fromUtf8(N_("Horizontal splicing")),
    QString::fromUtf8(N_("Copy output")),
};

const std::array<QString, 4> ScheduleRepeatNames = {
    QString::fromUtf8(N_("Single")),
    QString::fromUtf8(N_("Per day")),
    QString::fromUtf8(N_("Per week")),
    QString::fromUtf8(N_("Per month")),
};

const std::array<QString, 3> ScheduleTaskKinds = {
    QString::fromUtf8(N_("Mode switch")),
    QString::fromUtf8(N_("Device output control")),
    QString::fromUtf8(N_("Source switch")),
};

// Only "Custom" is a word; the timings read the same in every language.
const std::array<QString, 16> ResolutionNames = {
    QString::fromUtf8(N_("Custom")), QStringLiteral("800*600@60Hz"),
    QStringLiteral("1024*768@60Hz"),  QStringLiteral("1280*1024@60Hz"),
    QStringLiteral("1366*768@60Hz"),  QStringLiteral("1440*900@60Hz"),
    QStringLiteral("1600*1200@60Hz"), QStringLiteral("1920*1080@60Hz"),
    QStringLiteral("1920*1200@60Hz"), QStringLiteral("2048*1152@60Hz"),
    QStringLiteral("2304*1024@60Hz"), QStringLiteral("2560*816@60Hz"),
    QStringLiteral("3840*630@60Hz"),  QStringLiteral("1080*1920@60Hz"),
    QStringLiteral("1200*1600@60Hz"), QStringLiteral("1536*1536@60Hz"),
};

const std::array<QString, 4> ColorTempNames = {
    QString::fromUtf8(N_("Custom")),
    QString::fromUtf8(N_("Warm")),
    QString::fromUtf8(N_("Nature")),
    QString::fromUtf8(N_("Cool")),
};

namespace {

// Input groups of tag_SourceType::sourceImagenum.
enum : Word { DP = 0, HDMI = 1, DVI = 2, VGA = 3, CV = 4, EXT = 5, USB = 6 };
// Named true values, so that the rows below read row(name, group, Edid, Crop) rather than bare
// booleans.
constexpr bool Edid = true;
constexpr bool Crop = true;

// The name is stored as Latin-1 English text, which N_ passes through unchanged; edid and crop
// default to false, as in the composite, EXT and USB rows.
tag_SourceType row(const char *name, Word group, bool edid = false, bool crop = false)
{
    return tag_SourceType{QString::fromLatin1(name), group, edid, crop};
}

} // namespace

// The source names are shown through _(), so each is in the catalogues, also
// those that read the same in every language.
const std::vector<tag_SourceType> SourceTypes0 = {
    row(N_("DVI"), DVI, Edid, Crop), row(N_("HDMI"), HDMI, Edid, Crop), row(N_("VGA"), VGA, false, Crop),
    row(N_("CV1"), CV),              row(N_("CV2"), CV),                row(N_("EXT"), EXT),
};

const std::vector<tag_SourceType> SourceTypes1 = {
    row(N_("DP1"), DP, Edid, Crop),   row(N_("DP2"), DP, Edid, Crop),   row(N_("HDMI1"), HDMI, Edid, Crop),
    row(N_("HDMI2"), HDMI, Edid, Crop), row(N_("DVI1"), DVI, Edid, Crop), row(N_("DVI2"), DVI, Edid, Crop),
    row(N_("VGA"), VGA, false, Crop),
};

const std::vector<tag_SourceType> SourceTypes2 = {
    row(N_("DP1"), DP, Edid, Crop),   row(N_("DP2"), DP, Edid, Crop),   row(N_("HDMI1"), HDMI, Edid, Crop),
    row(N_("HDMI2"), HDMI, Edid, Crop), row(N_("DVI"), DVI, Edid, Crop), row(N_("EXT"), EXT, Edid, Crop),
    row(N_("VGA"), VGA, false, Crop),
};

// Entry 8, "empty", still has a name and the EXT group with neither flag set, so a source id
// pointing at it resolves like any other.
const std::vector<tag_SourceType> SourceTypes3 = {
    row(N_("DP1"), DP, Edid, Crop),     row(N_("DP2"), DP, Edid, Crop), row(N_("HDMI1"), HDMI, Edid, Crop),
    row(N_("HDMI2"), HDMI, Edid, Crop), row(N_("DVI"), DVI, Edid, Crop), row(N_("EXT"), EXT, Edid),
    row(N_("VGA"), VGA, false, Crop),   row(N_("CV"), CV),              row(N_("empty"), EXT),
    row(N_("USB"), USB),
};

// Callers must test for nullptr, because a Source_List outside 0 to 3 has no table.
const std::vector<tag_SourceType> *sourceTypeTable(int sourceList)
{
    switch (sourceList) {
    case 0: return &SourceTypes0;
    case 1: return &SourceTypes1;
    case 2: return &SourceTypes2;
    case 3: return &SourceTypes3;
    default: return nullptr;
    }
}

// Numbers are 1-based: 1 gives "Custom" and 8 gives index 7, "1920*1080@60Hz"; 0 and 17 fail the
// range test and give an empty text.
QString resolutionName(int number)
{
    if (number < 1 || number > static_cast<int>(ResolutionNames.size()))
        return QString();
    return ResolutionNames[static_cast<std::size_t>(number - 1)];
}

namespace {

// Rows in order: user modes 1 to 8 at device numbers 0 to 7, the current mode at 8, fixed modes 1
// to 4 at 9 to 12, then user modes 9 to 16 at 16 to 23. This leaves 13 to 15 without a row. The
// third value is the number put into the name; for example, device number 17 gets "User mode 10".
std::vector<tag_ModeType> buildModeTypes()
{
    // The names are the English formats filled; a window shows the
    // translated format filled with ModeNameNum (one msgid for all modes).
    const QString user = QString::fromUtf8(N_("User mode"));
    const QString fixed = QString::fromUtf8(N_("Fixed mode"));
    const QString current = QString::fromUtf8(N_("Current mode"));
    // Format fills the %d with the number, giving for example "Fixed mode 3"; the last member of
    // each row keeps the unnumbered kind name.
    const auto named = [](const char *format, Word number) {
        return Format(QString::fromUtf8(format), {number});
    };
    std::vector<tag_ModeType> rows;
    for (Word i = 0; i < 8; ++i)
        rows.push_back({0, i, Word(i + 1), named(N_("User mode %d"), Word(i + 1)), user});
    // The single current-mode row has 0 as its name number and uses the same text for both names.
    rows.push_back({1, 8, 0, current, current});
    for (Word i = 0; i < 4; ++i)
        rows.push_back({2, Word(9 + i), Word(i + 1), named(N_("Fixed mode %d"), Word(i + 1)), fixed});
    for (Word i = 0; i < 8; ++i)
        rows.push_back({0, Word(16 + i), Word(9 + i), named(N_("User mode %d"), Word(9 + i)), user});
    return rows;
}

} // namespace

const std::vector<tag_ModeType> ModeTypes = buildModeTypes();
