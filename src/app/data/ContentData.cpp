/*
 * Turns XML content files into records of texts and adds integers from log rows. readItems loads
 * the bytes for parseItems; mergeLogs then works on the resulting list and needs "id" among the
 * attributes read.
 */
#include "app/data/ContentData.h"

#include "platform/runtime/Log.h"

#include <QFile>

#include <pugixml.hpp>

kp::Value ContentData::readItems(const std::string& path, const std::vector<const char*>& attributes)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        kp::Log::line("content file unreadable, no items: " + path + " (" + file.errorString().toStdString() + ")");
        return kp::Value::array();
    }
    // The view passed on points into bytes, which stays alive until parseItems returns.
    const QByteArray bytes = file.readAll();
    return parseItems(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), attributes, path);
}

kp::Value ContentData::parseItems(std::string_view xml, const std::vector<const char*>& attributes,
                                  const std::string& source)
{
    kp::Value items = kp::Value::array();
    pugi::xml_document doc;
    // The encoding is fixed to UTF-8 instead of being detected from the bytes.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        kp::Log::line("content file unreadable, no items: " + source + " (" + parsed.description() + ")");
        return items;
    }
    for (pugi::xml_node item : doc.document_element().children("item")) {
        kp::Value record = kp::Value::object();
        for (const char* a : attributes)
            record[a] = item.attribute(a).as_string();
        items.push_back(std::move(record));
    }
    return items;
}

namespace {
// Brings a log key to the form of the XML ids: 12 becomes "12", which equals "12" but not "012".
std::string idText(const kp::Value& v)
{
    if (v.is_number_integer())
        return std::to_string(v.get<std::int64_t>());
    if (v.is_string())
        return v.get<std::string>();
    return {};
}

// A missing, null or text column counts as 0.
int intOf(const kp::Value& row, const char* column)
{
    auto it = row.find(column);
    return it != row.end() && it->is_number() ? it->get<int>() : 0;
}
} // namespace

void ContentData::mergeLogs(kp::Value& items, const kp::Value& logs, const char* logKey,
                            const std::vector<std::pair<const char*, const char*>>& fields)
{
    // The search stops at the first matching row. Without a match the fields are still set, so
    // each item has the same fields afterwards.
    for (auto& item : items) {
        const kp::Value* match = nullptr;
        for (const auto& row : logs) {
            auto key = row.find(logKey);
            if (key != row.end() && idText(*key) == item["id"].get<std::string>()) {
                match = &row;
                break;
            }
        }
        for (const auto& [field, column] : fields)
            item[field] = match ? intOf(*match, column) : 0;
    }
}
