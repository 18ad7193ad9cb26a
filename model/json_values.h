#pragma once

// Typed reads and writes of the settings and parameter file values.
//
// The files keep integers as numbers, Booleans as -1 and 0 and texts as
// strings. Readers look members up by name and never fail: a member that is
// absent, null or of a type that cannot stand for the value asked gives the
// caller's default, because files come from other versions and from users.

#include "model/types.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

using TJson = nlohmann::ordered_json;

// The positions of an object's members by name, in constant time. The
// object keeps its members in a vector and finds a name by walking all of
// them, which for a wide object from outside, read name after name, takes
// the square of its size. The table holds positions only, so the members
// must stay in place while it is used (they may be added to between calls,
// as long as each is inserted).
class JsonNameTable
{
public:
    using Members = TJson::object_t::Container;
    static constexpr std::size_t npos = std::size_t(-1);

    // Room for Capacity names, sized once.
    JsonNameTable(const Members &members, std::size_t Capacity);
    // The position of the first member called Name; npos when there is none.
    std::size_t find(std::string_view Name) const;
    // Enters the member at Position under its name, unless the name is there
    // already; gives the position the name has.
    std::size_t insert(std::size_t Position);

private:
    // Half the size of full-width words: a wide object's table is large, and
    // filling it is most of its cost. A file of the largest size taken holds
    // far fewer than 2^32 members.
    static constexpr std::uint32_t kEmpty = std::uint32_t(-1);
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = kEmpty;
    };
    std::size_t slotOf(std::string_view Name, std::uint32_t hash) const;

    const Members &m_members;
    std::vector<Slot> m_table;
    std::size_t m_mask = 0;
};

// An object to look members up in, with a name table once it is wider than
// a real file's objects ever are. The readers that look many names up in one
// object from outside take one, built once per object. The object must
// outlive it and stay unchanged.
class JsonMembers
{
public:
    // Anything but an object has no members.
    JsonMembers(const TJson &Obj); // NOLINT(google-explicit-constructor): readers take either
    const TJson *find(const char *Name) const;

private:
    const TJson &m_obj;
    std::optional<JsonNameTable> m_names;
};

// The member's number (a whole number, or a fraction cut toward zero), or
// Default for anything else, a JSON Boolean included. Fields narrower than
// 32 bits keep the low bits of what this gives.
std::int32_t JsonIntDef(const TJson &Obj, const char *Name, std::int32_t Default);
// The low 16 or 8 bits of an integer member, as the files store words and bytes.
Word JsonWordDef(const TJson &Obj, const char *Name, std::int32_t Default);
Byte JsonByteDef(const TJson &Obj, const char *Name, std::int32_t Default);

// True for JSON true or any non-zero number, false for false or 0; Default
// for anything else.
bool JsonBoolDef(const TJson &Obj, const char *Name, bool Default);

// The member's text, or Default when it is not a string.
QString JsonStrDef(const TJson &Obj, const char *Name, const QString &Default);

// The member when it is an array; nullptr otherwise.
const TJson *JsonArray(const TJson &Obj, const char *Name);

bool JsonHas(const TJson &Obj, const char *Name);

// The same, through an object's name table.
std::int32_t JsonIntDef(const JsonMembers &Obj, const char *Name, std::int32_t Default);
Word JsonWordDef(const JsonMembers &Obj, const char *Name, std::int32_t Default);
Byte JsonByteDef(const JsonMembers &Obj, const char *Name, std::int32_t Default);
bool JsonBoolDef(const JsonMembers &Obj, const char *Name, bool Default);
QString JsonStrDef(const JsonMembers &Obj, const char *Name, const QString &Default);
const TJson *JsonArray(const JsonMembers &Obj, const char *Name);
bool JsonHas(const JsonMembers &Obj, const char *Name);

// An array element that is not an object reads as an object without members.
const TJson &JsonObjectOf(const TJson &Element);

// Stored forms.
inline int JsonBoolValue(bool value) { return value ? -1 : 0; }
std::string JsonText(const QString &text);
