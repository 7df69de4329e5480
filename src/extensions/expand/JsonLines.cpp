/*
 * Opens the file in append mode for each record and closes it when the QFile goes out of scope, so
 * no handle is kept between calls.
 */
#include "extensions/expand/JsonLines.h"

#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

#include <QFile>

namespace kx {

std::string JsonLines::pathOf(const std::string& name) { return kp::Folders::storageDir() + "/" + name; }

// The dump has no indentation and escapes line breaks inside strings, so a record with multi-line
// text still takes exactly one line.
bool JsonLines::append(const std::string& name, const kp::Value& record)
{
    QFile file(QString::fromStdString(pathOf(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        kp::Log::line("cannot write " + name + ": " + file.errorString().toStdString());
        return false;
    }
    // Invalid UTF-8 from a caller becomes U+FFFD rather than an exception.
    const std::string text = record.dump(-1, ' ', false, kp::Value::error_handler_t::replace) + "\n";
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

} // namespace kx
