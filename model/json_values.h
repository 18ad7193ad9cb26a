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

using TJson = nlohmann::ordered_json;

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

// An array element that is not an object reads as an object without members.
const TJson &JsonObjectOf(const TJson &Element);

// Stored forms.
inline int JsonBoolValue(bool value) { return value ? -1 : 0; }
std::string JsonText(const QString &text);
