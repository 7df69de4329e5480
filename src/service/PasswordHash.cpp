/*
 * Turns a password into a self-describing string and checks a password against one. Both
 * directions share one derivation, and the check takes salt and iteration count from the stored
 * string.
 */
#include "service/PasswordHash.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace svc {

namespace {
// Raising this affects new hashes only; older ones are checked with the count written in them.
constexpr int kIterations = 20000;
// 32 bytes, 64 hex digits. This length is not stored: after a change, verify would refuse the
// existing hashes on size.
constexpr int kKeyBytes = 32;

QByteArray derive(const std::string& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
        QByteArray::fromStdString(password), salt, iterations, kKeyBytes);
}
} // namespace

std::string PasswordHash::make(const std::string& password)
{
    // 16 bytes are filled as four 32-bit words, so the length must stay a multiple of 4.
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    QByteArray key = derive(password, salt, kIterations);
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + salt.toHex().toStdString() + "$"
        + key.toHex().toStdString();
}

bool PasswordHash::verify(const std::string& password, const std::string& stored)
{
    // Hex digits and the count contain no '$', so a well-formed string splits into exactly four
    // parts.
    QList<QByteArray> parts = QByteArray::fromStdString(stored).split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256")
        return false;
    bool ok = false;
    int iterations = parts[1].toInt(&ok);
    // The count comes from stored text; the upper bound limits how long one check can run.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    QByteArray expected = QByteArray::fromHex(parts[3]);
    QByteArray actual = derive(password, QByteArray::fromHex(parts[2]), iterations);
    // The loop below indexes both arrays by one length, so unequal sizes must leave here.
    if (expected.size() != actual.size())
        return false;
    unsigned char diff = 0; // same time whatever the first mismatch
    for (qsizetype i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return diff == 0;
}

} // namespace svc
