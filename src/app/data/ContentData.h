#pragma once
// Base of the content file readers: the `item` children of an XML file's root,
// merged with the current student's log rows. Files are read at every call.
#include "app/mobile/framework/data/DataBase.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ContentData : public DataBase {
protected:
    // One record per direct `item` child of the root, in document order, holding the
    // named attributes as texts (empty when missing). A missing, empty or malformed
    // file gives an empty list and a log line.
    static kp::Value readItems(const std::string& path, const std::vector<const char*>& attributes);
    // The same over a file's bytes; `source` names them in the log line.
    static kp::Value parseItems(std::string_view xml, const std::vector<const char*>& attributes,
                                const std::string& source);

    // Adds to each item the integers of the first log row whose `logKey`, in decimal,
    // is the item's id text; 0 each without such a row. `fields` maps record field
    // to log column.
    static void mergeLogs(kp::Value& items, const kp::Value& logs, const char* logKey,
                          const std::vector<std::pair<const char*, const char*>>& fields);
};
