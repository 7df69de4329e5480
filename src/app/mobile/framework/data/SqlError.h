#pragma once
// A statement that could not run: SQLite's message and the statement's text.
#include <stdexcept>
#include <string>

class SqlError : public std::runtime_error {
public:
    SqlError(std::string message, std::string sql)
        : std::runtime_error(message + " [" + sql + "]"), message_(std::move(message)),
          sql_(std::move(sql))
    {
    }
    const std::string& message() const { return message_; }
    const std::string& sql() const { return sql_; }

private:
    std::string message_;
    std::string sql_;
};
