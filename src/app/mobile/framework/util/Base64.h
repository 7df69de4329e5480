#pragma once
// Standard Base64 with "=" padding. A static class: constructing it throws.
#include <QByteArray>

#include <string>

class Base64 {
public:
    Base64(); // throws std::logic_error("Base64 class is static container only")

    static std::string encode(const std::string& data); // the UTF-8 bytes of the text
    static std::string encodeFromByteArray(const QByteArray& data);
    // Both decoders throw std::invalid_argument for text outside the alphabet.
    static std::string decode(const std::string& data);
    static QByteArray decodeToByteArray(const std::string& data);
};
