#pragma once
// Thrown when a second instance of a single-instance class is constructed.
#include <stdexcept>
#include <string>

class SingletonError : public std::logic_error {
public:
    SingletonError(int errorID, const std::string& message) : std::logic_error(message), errorID_(errorID) {}
    int errorID() const { return errorID_; }

private:
    int errorID_;
};
