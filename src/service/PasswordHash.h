#pragma once
// Salted PBKDF2-SHA256 of a password, stored as "pbkdf2-sha256$ITER$SALT$HASH"
// (hex); a random salt per account. The clear text is never stored.
#include <string>

namespace svc {

class PasswordHash {
public:
    static std::string make(const std::string& password);
    static bool verify(const std::string& password, const std::string& stored);
};

} // namespace svc
