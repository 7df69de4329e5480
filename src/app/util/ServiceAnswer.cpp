/*
 * Decides whether an answer succeeded and extracts its rows or a single result. The strict and
 * lenient tests share textIsZero and differ only on numeric zeros: err_no 0 passes succeeded but
 * fails succeededNonEmpty, while "0" passes both.
 */
#include "app/util/ServiceAnswer.h"

#include <cstdlib>
#include <cstring>

namespace {
// Whether a text is a number that equals 0 ("0", " 0", "0.0"); an empty text is not.
bool textIsZero(const std::string& s)
{
    const char* begin = s.c_str();
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    // Must come before the blank skipping: strtod returns 0 when it reads nothing, so "" and " "
    // would otherwise pass as zero.
    if (end == begin)
        return false;
    while (*end && std::strchr(" \t\r\n", *end))
        ++end;
    // Anything left after the blanks fails the text, so "0x" and "0 ok" are not zero.
    return *end == '\0' && d == 0;
}
} // namespace

bool ServiceAnswer::isZero(const kp::Value& errNo)
{
    if (errNo.is_number())
        return errNo.get<double>() == 0;
    return errNo.is_string() && textIsZero(errNo.get_ref<const std::string&>());
}

bool ServiceAnswer::isNonEmptyZero(const kp::Value& errNo)
{
    // A number 0 is empty here; only a text can be both non-empty and zero.
    return errNo.is_string() && textIsZero(errNo.get_ref<const std::string&>());
}

bool ServiceAnswer::succeeded(const kp::Value& answer)
{
    // The key is checked before it is read, so an answer without err_no counts as failed.
    return answer.is_object() && answer.contains("err_no") && isZero(answer["err_no"]);
}

bool ServiceAnswer::succeededNonEmpty(const kp::Value& answer)
{
    return answer.is_object() && answer.contains("err_no") && isNonEmptyZero(answer["err_no"]);
}

kp::Value ServiceAnswer::rows(const kp::Value& list)
{
    kp::Value out = kp::Value::array();
    // Iterating an object yields its values, so {"a": r1, "b": r2} gives [r1, r2].
    if (list.is_array() || list.is_object())
        for (const auto& row : list)
            out.push_back(row);
    return out;
}

// Null can mean no results object, no such field, or a field that is itself null.
kp::Value ServiceAnswer::result(const kp::Value& answer, const char* field)
{
    if (!answer.is_object() || !answer.contains("results") || !answer["results"].is_object())
        return kp::Value();
    const kp::Value& results = answer["results"];
    return results.contains(field) ? results[field] : kp::Value();
}
