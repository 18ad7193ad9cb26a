#include "model/json_values.h"

#include <cmath>
#include <limits>

namespace {

const TJson *member(const TJson &Obj, const char *Name)
{
    if (!Obj.is_object())
        return nullptr;
    const auto it = Obj.find(Name);
    if (it == Obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

std::int32_t JsonIntDef(const TJson &Obj, const char *Name, std::int32_t Default)
{
    const TJson *value = member(Obj, Name);
    if (!value)
        return Default;
    // Wider numbers keep their low 32 bits, as a 32-bit reader would see them.
    if (value->is_number_integer())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->get<std::int64_t>()));
    if (value->is_number_unsigned())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->get<std::uint64_t>()));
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

bool JsonBoolDef(const TJson &Obj, const char *Name, bool Default)
{
    const TJson *value = member(Obj, Name);
    if (!value)
        return Default;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_integer())
        return value->get<std::int64_t>() != 0;
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>() != 0;
    if (value->is_number_float())
        return value->get<double>() != 0.0;
    return Default;
}

QString JsonStrDef(const TJson &Obj, const char *Name, const QString &Default)
{
    const TJson *value = member(Obj, Name);
    if (!value || !value->is_string())
        return Default;
    return QString::fromStdString(value->get_ref<const std::string &>());
}

const TJson *JsonArray(const TJson &Obj, const char *Name)
{
    const TJson *value = member(Obj, Name);
    return value && value->is_array() ? value : nullptr;
}

bool JsonHas(const TJson &Obj, const char *Name)
{
    return member(Obj, Name) != nullptr;
}

std::string JsonText(const QString &text)
{
    return text.toStdString();
}

Word JsonWordDef(const TJson &Obj, const char *Name, std::int32_t Default)
{
    return static_cast<Word>(static_cast<std::uint32_t>(JsonIntDef(Obj, Name, Default)));
}

Byte JsonByteDef(const TJson &Obj, const char *Name, std::int32_t Default)
{
    return static_cast<Byte>(static_cast<std::uint32_t>(JsonIntDef(Obj, Name, Default)));
}

const TJson &JsonObjectOf(const TJson &Element)
{
    static const TJson empty = TJson::object();
    return Element.is_object() ? Element : empty;
}
