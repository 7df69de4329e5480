#pragma once
// One SQL text and the values bound to its placeholders, in order. Values are
// never joined into the text.
#include "platform/runtime/Value.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct SqlStatement {
    std::string text;
    std::vector<kp::Value> values;

    SqlStatement() = default;
    SqlStatement(std::string sql, std::vector<kp::Value> bound = {})
        : text(std::move(sql)), values(std::move(bound))
    {
    }

    // Adds text (a condition, say) and the values of its placeholders.
    SqlStatement& append(std::string_view more, std::initializer_list<kp::Value> bound = {})
    {
        text += more;
        values.insert(values.end(), bound.begin(), bound.end());
        return *this;
    }
};
