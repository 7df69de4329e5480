/*
 * Derives table names from class names and walks an entity's field list to build its record. The
 * same -1 and absent markers that isSet tests are what an untouched field holds.
 */
#include "app/mobile/framework/data/EntityBase.h"

#include <cctype>
#include <cstdlib>

std::string EntityBase::tableNameOf(std::string_view className)
{
    // Drops a namespace or package prefix, so only the part after the last ':' or '.' counts.
    auto cut = className.find_last_of(":.");
    if (cut != std::string_view::npos)
        className.remove_prefix(cut + 1);
    std::string out;
    // The first letter is lowered without an underscore, each later capital gets one: "ABTest"
    // gives "a_b_test".
    for (std::size_t i = 0; i < className.size(); ++i) {
        char c = className[i];
        if (i == 0)
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (c >= 'A' && c <= 'Z')
            out += std::string("_") + static_cast<char>(c - 'A' + 'a');
        else
            out += c;
    }
    return out;
}

namespace {
// Whether a text reads as the number -1 (surrounding white space allowed).
bool readsAsMinusOne(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // strtod moved nowhere, so the text does not start with a number; empty text ends here too.
    if (end == begin)
        return false;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    // " -1.0 " counts as -1, while "-1x" does not because text remains.
    return *end == '\0' && v == -1.0;
}
} // namespace

bool EntityBase::isSet(const ConstFieldRef& field)
{
    if (auto i = std::get_if<const int*>(&field.slot))
        return **i != -1;
    const Text& t = *std::get<const Text*>(field.slot);
    return t.has_value() && !readsAsMinusOne(*t);
}

// Does not consult isSet: an unset integer appears as -1 and an absent text as null, so the record
// holds each field.
kp::Value EntityBase::toObject() const
{
    kp::Value out = kp::Value::object();
    for (const auto& f : fields()) {
        if (auto i = std::get_if<const int*>(&f.slot))
            out[f.name] = **i;
        else if (const Text& t = *std::get<const Text*>(f.slot))
            out[f.name] = *t;
        else
            out[f.name] = nullptr;
    }
    return out;
}
