#include "model/tables.h"

const std::array<QString, 4> LcdLanguageNames = {
    QStringLiteral("English"),
    QStringLiteral("中文"),
    QStringLiteral("русский язык"),
    QStringLiteral("Tiếng việt"),
};

const std::array<QString, 4> SpliceModeNames = {
    QStringLiteral("Cross splicing"),
    QStringLiteral("Vertical splicing"),
    QStringLiteral("Horizontal splicing"),
    QStringLiteral("Copy output"),
};

const std::array<QString, 4> ScheduleRepeatNames = {
    QStringLiteral("Single"),
    QStringLiteral("Per day"),
    QStringLiteral("Per week"),
    QStringLiteral("Per month"),
};

const std::array<QString, 3> ScheduleTaskKinds = {
    QStringLiteral("Mode switch"),
    QStringLiteral("Device output control"),
    QStringLiteral("Source switch"),
};

const std::array<QString, 16> ResolutionNames = {
    QStringLiteral("Custom"),         QStringLiteral("800*600@60Hz"),
    QStringLiteral("1024*768@60Hz"),  QStringLiteral("1280*1024@60Hz"),
    QStringLiteral("1366*768@60Hz"),  QStringLiteral("1440*900@60Hz"),
    QStringLiteral("1600*1200@60Hz"), QStringLiteral("1920*1080@60Hz"),
    QStringLiteral("1920*1200@60Hz"), QStringLiteral("2048*1152@60Hz"),
    QStringLiteral("2304*1024@60Hz"), QStringLiteral("2560*816@60Hz"),
    QStringLiteral("3840*630@60Hz"),  QStringLiteral("1080*1920@60Hz"),
    QStringLiteral("1200*1600@60Hz"), QStringLiteral("1536*1536@60Hz"),
};

const std::array<QString, 4> ColorTempNames = {
    QStringLiteral("Custom"),
    QStringLiteral("Warm"),
    QStringLiteral("Nature"),
    QStringLiteral("Cool"),
};

namespace {

// Input groups of tag_SourceType::sourceImagenum.
enum : Word { DP = 0, HDMI = 1, DVI = 2, VGA = 3, CV = 4, EXT = 5, USB = 6 };
constexpr bool Edid = true;
constexpr bool Crop = true;

tag_SourceType row(const char *name, Word group, bool edid = false, bool crop = false)
{
    return tag_SourceType{QString::fromLatin1(name), group, edid, crop};
}

} // namespace

const std::vector<tag_SourceType> SourceTypes0 = {
    row("DVI", DVI, Edid, Crop), row("HDMI", HDMI, Edid, Crop), row("VGA", VGA, false, Crop),
    row("CV1", CV),              row("CV2", CV),                row("EXT", EXT),
};

const std::vector<tag_SourceType> SourceTypes1 = {
    row("DP1", DP, Edid, Crop),   row("DP2", DP, Edid, Crop),   row("HDMI1", HDMI, Edid, Crop),
    row("HDMI2", HDMI, Edid, Crop), row("DVI1", DVI, Edid, Crop), row("DVI2", DVI, Edid, Crop),
    row("VGA", VGA, false, Crop),
};

const std::vector<tag_SourceType> SourceTypes2 = {
    row("DP1", DP, Edid, Crop),   row("DP2", DP, Edid, Crop),   row("HDMI1", HDMI, Edid, Crop),
    row("HDMI2", HDMI, Edid, Crop), row("DVI", DVI, Edid, Crop), row("EXT", EXT, Edid, Crop),
    row("VGA", VGA, false, Crop),
};

const std::vector<tag_SourceType> SourceTypes3 = {
    row("DP1", DP, Edid, Crop),     row("DP2", DP, Edid, Crop), row("HDMI1", HDMI, Edid, Crop),
    row("HDMI2", HDMI, Edid, Crop), row("DVI", DVI, Edid, Crop), row("EXT", EXT, Edid),
    row("VGA", VGA, false, Crop),   row("CV", CV),              row("empty", EXT),
    row("USB", USB),
};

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

QString resolutionName(int number)
{
    if (number < 1 || number > static_cast<int>(ResolutionNames.size()))
        return QString();
    return ResolutionNames[static_cast<std::size_t>(number - 1)];
}

namespace {

std::vector<tag_ModeType> buildModeTypes()
{
    const QString user = QStringLiteral("User mode");
    const QString fixed = QStringLiteral("Fixed mode");
    std::vector<tag_ModeType> rows;
    for (Word i = 0; i < 8; ++i)
        rows.push_back({0, i, Word(i + 1), QStringLiteral("User mode %1").arg(i + 1), user});
    rows.push_back({1, 8, 0, QStringLiteral("Current mode"), QStringLiteral("Current mode")});
    for (Word i = 0; i < 4; ++i)
        rows.push_back({2, Word(9 + i), Word(i + 1), QStringLiteral("Fixed mode %1").arg(i + 1), fixed});
    for (Word i = 0; i < 8; ++i)
        rows.push_back({0, Word(16 + i), Word(9 + i), QStringLiteral("User mode %1").arg(9 + i), user});
    return rows;
}

} // namespace

const std::vector<tag_ModeType> ModeTypes = buildModeTypes();
