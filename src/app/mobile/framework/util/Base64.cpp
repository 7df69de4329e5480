/*
 * Leaves the coding to Qt's QByteArray; the string versions wrap the byte-array ones, so a decoded
 * string may hold any bytes, zeros included.
 */
#include "app/mobile/framework/util/Base64.h"

#include <stdexcept>

Base64::Base64()
{
    throw std::logic_error("Base64 class is static container only");
}

std::string Base64::encode(const std::string& data)
{
    return encodeFromByteArray(QByteArray::fromStdString(data));
}

std::string Base64::encodeFromByteArray(const QByteArray& data)
{
    return data.toBase64().toStdString();
}

std::string Base64::decode(const std::string& data)
{
    return decodeToByteArray(data).toStdString();
}

QByteArray Base64::decodeToByteArray(const std::string& data)
{
    // Without the abort option Qt skips invalid characters and returns bytes anyway; with it the
    // result tests false and the error can be thrown.
    auto result = QByteArray::fromBase64Encoding(QByteArray::fromStdString(data),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw std::invalid_argument("not Base64 text");
    return *result;
}
