#include "model/project_text.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Whether the bytes from p to end are UTF-8 as the JSON parser takes it:
// each character in its shortest form, no surrogate halves, nothing past
// U+10FFFF. A string the parser would refuse as UTF-8 is read per byte.
bool parserTakesUtf8(const unsigned char *p, const unsigned char *end)
{
    // Whether the n bytes after p lie in their ranges, the first in
    // [low, high] and the rest continuation bytes.
    auto follows = [&](std::ptrdiff_t n, unsigned char low, unsigned char high) {
        if (end - p <= n || p[1] < low || p[1] > high)
            return false;
        for (std::ptrdiff_t k = 2; k <= n; ++k) {
            if (p[k] < 0x80 || p[k] > 0xBF)
                return false;
        }
        p += n + 1;
        return true;
    };
    while (p < end) {
        const unsigned char c = *p;
        bool ok = true;
        if (c < 0x80)
            ++p;
        else if (c >= 0xC2 && c <= 0xDF)
            ok = follows(1, 0x80, 0xBF);
        else if (c == 0xE0)
            ok = follows(2, 0xA0, 0xBF);
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            ok = follows(2, 0x80, 0xBF);
        else if (c == 0xED)
            ok = follows(2, 0x80, 0x9F);
        else if (c == 0xF0)
            ok = follows(3, 0x90, 0xBF);
        else if (c >= 0xF1 && c <= 0xF3)
            ok = follows(3, 0x80, 0xBF);
        else if (c == 0xF4)
            ok = follows(3, 0x80, 0x8F);
        else
            ok = false;
        if (!ok)
            return false;
    }
    return true;
}

// The text with the strings at spans (begin, end of their contents, in
// order) re-encoded from one character per byte to UTF-8.
QByteArray withSpansReencoded(const QByteArray &bytes, const std::vector<std::pair<std::size_t, std::size_t>> &spans)
{
    std::size_t high = 0;
    for (const auto &[from, to] : spans) {
        for (std::size_t i = from; i < to; ++i)
            high += static_cast<unsigned char>(bytes[qsizetype(i)]) >= 0x80 ? 1 : 0;
    }
    QByteArray text;
    text.reserve(bytes.size() + qsizetype(high));
    std::size_t copied = 0;
    for (const auto &[from, to] : spans) {
        text.append(bytes.constData() + copied, qsizetype(from - copied));
        for (std::size_t i = from; i < to; ++i) {
            const auto c = static_cast<unsigned char>(bytes[qsizetype(i)]);
            if (c < 0x80) {
                text.append(char(c));
            } else {
                text.append(char(0xC0 | (c >> 6)));
                text.append(char(0x80 | (c & 0x3F)));
            }
        }
        copied = to;
    }
    text.append(bytes.constData() + copied, bytes.size() - qsizetype(copied));
    return text;
}

// An object's members as the vector they are kept in.
using MemberVector = TJson::object_t::Container;

// Gives each repeated name of members its first place and its last value,
// as nlohmann's parser does, and drops the later members of that name, in
// time in proportion to the number of members.
void foldRepeatedNames(MemberVector &members)
{
    JsonNameTable names(members, members.size());
    std::vector<bool> dropped;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::size_t first = names.insert(i);
        if (first == i)
            continue;
        members[first].second = std::move(members[i].second);
        dropped.resize(members.size());
        dropped[i] = true;
    }
    if (dropped.empty())
        return;
    // The names are const in place: the members kept are copied over.
    MemberVector kept;
    kept.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!dropped[i])
            kept.emplace_back(members[i].first, std::move(members[i].second));
    }
    members.swap(kept);
}

// A member name from a file, fit to stand in a message: what does not print
// shows as a replacement character, and a long name is cut.
QString shownName(const std::string &name)
{
    constexpr qsizetype kLongest = 40;
    QString shown = QString::fromStdString(name);
    if (shown.size() > kLongest)
        shown = shown.left(shown.at(kLongest - 1).isHighSurrogate() ? kLongest - 1 : kLongest) + QChar(0x2026);
    for (QChar &c : shown) {
        if (!c.isPrint() && !c.isSurrogate())
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

// Builds the document exactly as nlohmann's own parser does: members in the
// order of the text, and a repeated name keeps its first place and takes the
// later value. Its parser looks every new name up among all the members
// before it, though, so an object of many members took the square of their
// number (an 8 MB file of short names held the window for minutes). Here a
// name is looked for among the first few members only; an object that grows
// past them has its repeated names folded once it closes.
class DocumentBuilder
{
public:
    using number_integer_t = TJson::number_integer_t;
    using number_unsigned_t = TJson::number_unsigned_t;
    using number_float_t = TJson::number_float_t;
    using string_t = TJson::string_t;
    using binary_t = TJson::binary_t;

    // Single lists the strings read one character per byte (ScanProjectText);
    // Told, when given, gets the members they stand under.
    DocumentBuilder(TJson &root, const std::vector<std::size_t> &single, SingleByteTexts *told)
        : m_root(root), m_single(single), m_told(told && !single.empty() ? told : nullptr)
    {
    }

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(number_integer_t value) { return put(value); }
    bool number_unsigned(number_unsigned_t value) { return put(value); }
    bool number_float(number_float_t value, const string_t & /*text*/) { return put(value); }
    bool string(string_t &value)
    {
        if (m_told && readPerByte())
            tell(m_standing.empty() ? std::string() : m_standing.back());
        return put(value);
    }
    bool binary(binary_t &value) { return put(std::move(value)); }

    bool start_object(std::size_t /*size*/)
    {
        m_open.push_back(place(TJson::value_t::object));
        if (m_told)
            m_standing.emplace_back();
        return true;
    }
    bool start_array(std::size_t /*size*/)
    {
        m_open.push_back(place(TJson::value_t::array));
        if (m_told)
            m_standing.push_back(m_standing.empty() ? std::string() : m_standing.back());
        return true;
    }
    bool end_object()
    {
        MemberVector &members = membersOf(*m_open.back());
        if (members.size() > kScannedMembers)
            foldRepeatedNames(members);
        m_open.pop_back();
        if (m_told)
            m_standing.pop_back();
        return true;
    }
    bool end_array()
    {
        m_open.pop_back();
        if (m_told)
            m_standing.pop_back();
        return true;
    }

    bool key(string_t &name)
    {
        if (m_told) {
            m_standing.back() = name;
            if (readPerByte())
                tell(name);
        }
        MemberVector &members = membersOf(*m_open.back());
        if (members.size() < kScannedMembers) {
            for (auto &member : members) {
                if (member.first == name) {
                    m_member = &member.second;
                    return true;
                }
            }
        }
        m_member = &members.emplace_back(name, nullptr).second;
        return true;
    }

    template <typename Exception>
    bool parse_error(std::size_t /*position*/, const std::string & /*token*/, const Exception &error)
    {
        throw error;
    }

private:
    // Objects up to this size are searched member by member as each name
    // comes: most objects of a real file are small.
    static constexpr std::size_t kScannedMembers = 16;

    static MemberVector &membersOf(TJson &object) { return *object.get_ptr<TJson::object_t *>(); }

    // Whether the string the parser gives now, names included, is one that
    // was read per byte: the parser gives them in the order of the text.
    bool readPerByte()
    {
        const bool perByte = m_nextSingle < m_single.size() && m_single[m_nextSingle] == m_strings;
        if (perByte)
            ++m_nextSingle;
        ++m_strings;
        return perByte;
    }

    // A file may hold a great many such strings under a few names: each
    // name is made fit to show once.
    void tell(const std::string &name)
    {
        ++m_told->count;
        if (m_told->moreNames || std::find(m_toldNames.begin(), m_toldNames.end(), name) != m_toldNames.end())
            return;
        if (m_toldNames.size() < std::size_t(SingleByteTexts::kShown)) {
            m_toldNames.push_back(name);
            m_told->names << shownName(name);
        } else {
            m_told->moreNames = true;
        }
    }

    template <typename Value>
    bool put(Value &&value)
    {
        place(std::forward<Value>(value));
        return true;
    }

    // Where a value goes: the root, the end of the open array, or the
    // member whose name came last.
    template <typename Value>
    TJson *place(Value &&value)
    {
        if (m_open.empty()) {
            m_root = TJson(std::forward<Value>(value));
            return &m_root;
        }
        TJson &container = *m_open.back();
        if (container.is_array()) {
            TJson::array_t &elements = *container.get_ptr<TJson::array_t *>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *m_member = TJson(std::forward<Value>(value));
        return m_member;
    }

    TJson &m_root;
    std::vector<TJson *> m_open;
    TJson *m_member = nullptr;

    const std::vector<std::size_t> &m_single;
    SingleByteTexts *m_told = nullptr; // null: nothing to tell
    std::size_t m_strings = 0;         // strings given so far
    std::size_t m_nextSingle = 0;      // the first of m_single still to come
    // For each open array and object, the member name its strings stand
    // under: an object's last name, the name of the member an array is.
    std::vector<std::string> m_standing;
    std::vector<std::string> m_toldNames; // the names told, as read
};

} // namespace

ProjectTextScan ScanProjectText(const QByteArray &bytes)
{
    ProjectTextScan scan;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t strings = 0;
    int depth = 0;
    // Brackets inside strings do not count, nor does a quote after a
    // backslash end one. For text that is JSON up to where the parser stops,
    // the count is the depth the parser reaches, so nothing deeper is ever
    // built.
    std::size_t i = 0;
    while (i < size && data[i] != 0) {
        const unsigned char c = data[i];
        if (c == '"') {
            const std::size_t from = i + 1;
            std::size_t to = from;
            bool escaped = false;
            for (; to < size && data[to] != 0; ++to) {
                if (escaped)
                    escaped = false;
                else if (data[to] == '\\')
                    escaped = true;
                else if (data[to] == '"')
                    break;
            }
            if (!parserTakesUtf8(data + from, data + to)) {
                spans.emplace_back(from, to);
                scan.singleByteStrings.push_back(strings);
            }
            ++strings;
            i = to < size && data[to] == '"' ? to + 1 : to;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > ProjectFileMaxDepth) {
                scan.withinDepth = false;
                break;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // More closed than opened: the parser stops there.
            --depth;
        }
        ++i;
    }
    scan.text = spans.empty() || !scan.withinDepth ? bytes : withSpansReencoded(bytes, spans);
    return scan;
}

FileReadResult ParseProjectText(QByteArray bytes, std::optional<TJson> &Json, SingleByteTexts *SingleByte)
{
    Json.reset();
    if (SingleByte)
        *SingleByte = SingleByteTexts();
    // Copying, comparing and writing a document recurse once per level: a
    // small file nested some ten thousand deep overflows the stack. A real file
    // nests a few levels, so deeper text is refused before it is parsed.
    const ProjectTextScan scan = ScanProjectText(bytes);
    if (!scan.withinDepth)
        return {FileProblem::Damaged, 0,
                QStringLiteral("arrays and objects nest deeper than %1 levels").arg(ProjectFileMaxDepth)};
    try {
        TJson parsed;
        SingleByteTexts told;
        DocumentBuilder builder(parsed, scan.singleByteStrings, SingleByte ? &told : nullptr);
        TJson::sax_parse(scan.text.cbegin(), scan.text.cend(), &builder);
        if (!parsed.is_object())
            return {FileProblem::Damaged, 0, QStringLiteral("the document is not an object")};
        Json = std::move(parsed);
        if (SingleByte)
            *SingleByte = std::move(told);
    } catch (const TJson::exception &e) {
        return {FileProblem::Damaged, 0, QString::fromUtf8(e.what())};
    }
    return {};
}

QString SingleByteTexts::shownNames() const
{
    QStringList quoted;
    quoted.reserve(names.size() + 1);
    for (const QString &name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    if (moreNames)
        quoted << QString(QChar(0x2026));
    return quoted.join(QStringLiteral(", "));
}
