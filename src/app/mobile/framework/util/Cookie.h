#pragma once
// A named local key-value store. Every wrapper on the same name and path shares
// one map; setValue changes it in memory, flush writes it to disk.
#include "platform/runtime/Value.h"

#include <memory>
#include <optional>
#include <string>

namespace kp {
class KeyValueStore;
}

class Cookie {
public:
    explicit Cookie(std::string name, std::optional<std::string> path = std::nullopt);

    kp::Value getValue(const std::string& key) const; // null when absent
    void setValue(const std::string& key, const kp::Value& value);
    bool flush();
    void clear(); // every value, on disk too

    const std::string name;
    const std::optional<std::string> path;
    kp::Value data() const; // a copy of the whole map

private:
    std::shared_ptr<kp::KeyValueStore> store_;
};
