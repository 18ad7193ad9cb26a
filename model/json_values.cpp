/*
 * Reads typed values out of parsed JSON objects, with a default for each member that is absent,
 * null or of the wrong kind. Lookups go through member for a plain object, or through JsonMembers.
 * For objects of kIndexedFrom members or more, JsonMembers builds a JsonNameTable once, so each
 * later find is a hash probe instead of a search over the members. Integers are cut to their low
 * 32 bits, then to a Word or Byte.
 */
#include "model/json_values.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Objects of a real file have at most some hundred members: those are
// searched member by member.
constexpr std::size_t kIndexedFrom = 256;

// A null member counts as absent, so every reader returns its default for it.
const TJson *usable(const TJson *value)
{
    return value && !value->is_null() ? value : nullptr;
}

const TJson *member(const TJson &Obj, const char *Name)
{
    if (!Obj.is_object())
        return nullptr;
    const auto it = Obj.find(Name);
    return it == Obj.end() ? nullptr : usable(&*it);
}

std::int32_t intOf(const TJson *value, std::int32_t Default)
{
    if (!value)
        return Default;
    // Wider numbers keep their low 32 bits, as a 32-bit reader would see them.
    if (value->is_number_integer())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->get<std::int64_t>()));
    if (value->is_number_unsigned())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->get<std::uint64_t>()));
    // A float is truncated toward zero first: 3.9 reads as 3 and -3.9 as -3. A value of 9e18 or
    // more in size, or one that is not finite, lies outside the 64-bit range and gives the
    // default.
    if (value->is_number_float()) {
        const double d = std::trunc(value->get<double>());
        if (!std::isfinite(d) || std::fabs(d) >= 9.0e18)
            return Default;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(d)));
    }
    // A Boolean is no number: the format writes its Booleans as -1 and 0 and
    // reads them with JsonBoolDef, so true in a number's place is a wrong type.
    return Default;
}

bool boolOf(const TJson *value, bool Default)
{
    if (!value)
        return Default;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_integer())
        return value->get<std::int64_t>() != 0;
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>() != 0;
    // Any nonzero number reads as true, which matches the format's -1 for true. A string, array or
    // object gives the default.
    if (value->is_number_float())
        return value->get<double>() != 0.0;
    return Default;
}

QString strOf(const TJson *value, const QString &Default)
{
    if (!value || !value->is_string())
        return Default;
    return QString::fromStdString(value->get_ref<const std::string &>());
}

const TJson *arrayOf(const TJson *value)
{
    return value && value->is_array() ? value : nullptr;
}

Word lowWord(std::int32_t value)
{
    return static_cast<Word>(static_cast<std::uint32_t>(value));
}

Byte lowByte(std::int32_t value)
{
    return static_cast<Byte>(static_cast<std::uint32_t>(value));
}

} // namespace

// ------------------------------------------------------------ name table

JsonNameTable::JsonNameTable(const Members &members, std::size_t Capacity) : m_members(members)
{
    // At most half full, so a search ends soon at an empty slot.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(Capacity * 2, 2));
    m_table.resize(size);
    // size is a power of two, so hash & m_mask picks a slot. For example, Capacity 300 gives 1024
    // slots.
    m_mask = size - 1;
}

// Linear probing: starting at the hash's slot, the search steps on, wrapping at the end, until it
// meets an empty slot or one with the same hash and name. As JsonMembers builds the table, at
// least half the slots stay empty, so the loop ends.
std::size_t JsonNameTable::slotOf(std::string_view Name, std::uint32_t hash) const
{
    std::size_t at = hash & m_mask;
    while (m_table[at].position != kEmpty
           && (m_table[at].hash != hash || std::string_view(m_members[m_table[at].position].first) != Name))
        at = (at + 1) & m_mask;
    return at;
}

namespace {

std::uint32_t hashOf(std::string_view Name)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(Name));
}

} // namespace

std::size_t JsonNameTable::find(std::string_view Name) const
{
    const Slot &slot = m_table[slotOf(Name, hashOf(Name))];
    return slot.position == kEmpty ? npos : slot.position;
}

// A name already present keeps its first position, and that position is returned. Of two members
// with the same name, find therefore gives the one inserted first.
std::size_t JsonNameTable::insert(std::size_t Position)
{
    const std::string_view name = m_members[Position].first;
    const std::uint32_t hash = hashOf(name);
    Slot &slot = m_table[slotOf(name, hash)];
    if (slot.position == kEmpty)
        slot = {hash, static_cast<std::uint32_t>(Position)};
    return slot.position;
}

JsonMembers::JsonMembers(const TJson &Obj) : m_obj(Obj)
{
    // Smaller objects, and anything that is not an object, leave m_names empty and are searched
    // through member.
    if (!Obj.is_object() || Obj.size() < kIndexedFrom)
        return;
    const JsonNameTable::Members &members = *Obj.get_ptr<const TJson::object_t *>();
    m_names.emplace(members, members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        m_names->insert(i);
}

const TJson *JsonMembers::find(const char *Name) const
{
    if (!m_names)
        return member(m_obj, Name);
    const std::size_t at = m_names->find(Name);
    if (at == JsonNameTable::npos)
        return nullptr;
    // at is an index into the member list, turned back into its member by offsetting from begin.
    // This relies on the object being unchanged since the table was built.
    return usable(&(m_obj.get_ptr<const TJson::object_t *>()->begin() + std::ptrdiff_t(at))->second);
}

// ------------------------------------------------------------ values

std::int32_t JsonIntDef(const TJson &Obj, const char *Name, std::int32_t Default)
{
    return intOf(member(Obj, Name), Default);
}

std::int32_t JsonIntDef(const JsonMembers &Obj, const char *Name, std::int32_t Default)
{
    return intOf(Obj.find(Name), Default);
}

bool JsonBoolDef(const TJson &Obj, const char *Name, bool Default)
{
    return boolOf(member(Obj, Name), Default);
}

bool JsonBoolDef(const JsonMembers &Obj, const char *Name, bool Default)
{
    return boolOf(Obj.find(Name), Default);
}

QString JsonStrDef(const TJson &Obj, const char *Name, const QString &Default)
{
    return strOf(member(Obj, Name), Default);
}

QString JsonStrDef(const JsonMembers &Obj, const char *Name, const QString &Default)
{
    return strOf(Obj.find(Name), Default);
}

const TJson *JsonArray(const TJson &Obj, const char *Name)
{
    return arrayOf(member(Obj, Name));
}

const TJson *JsonArray(const JsonMembers &Obj, const char *Name)
{
    return arrayOf(Obj.find(Name));
}

bool JsonHas(const TJson &Obj, const char *Name)
{
    return member(Obj, Name) != nullptr;
}

bool JsonHas(const JsonMembers &Obj, const char *Name)
{
    return Obj.find(Name) != nullptr;
}

std::string JsonText(const QString &text)
{
    return text.toStdString();
}

Word JsonWordDef(const TJson &Obj, const char *Name, std::int32_t Default)
{
    // The default goes through the same narrowing as a value that was read, so a default outside
    // Word's range is cut too.
    return lowWord(JsonIntDef(Obj, Name, Default));
}

Word JsonWordDef(const JsonMembers &Obj, const char *Name, std::int32_t Default)
{
    return lowWord(JsonIntDef(Obj, Name, Default));
}

Byte JsonByteDef(const TJson &Obj, const char *Name, std::int32_t Default)
{
    return lowByte(JsonIntDef(Obj, Name, Default));
}

Byte JsonByteDef(const JsonMembers &Obj, const char *Name, std::int32_t Default)
{
    return lowByte(JsonIntDef(Obj, Name, Default));
}

const TJson &JsonObjectOf(const TJson &Element)
{
    // Anything that is not an object reads as one empty object, so member lookups on it give their
    // defaults. The empty object is static and lives as long as the program.
    static const TJson empty = TJson::object();
    return Element.is_object() ? Element : empty;
}
