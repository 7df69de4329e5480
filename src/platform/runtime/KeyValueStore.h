#pragma once
// Named local key-value stores of numbers, texts and booleans. Every open of a
// name shares one map; only flush makes it last across runs. Each store is one
// JSON file "<storage>/stores/<encoded name>.json", replaced atomically on flush.
#include "platform/runtime/Value.h"

#include <memory>
#include <string>

namespace kp {

class KeyValueStore {
public:
    // Throws std::invalid_argument for an empty name.
    static std::shared_ptr<KeyValueStore> open(const std::string& name);

    bool has(const std::string& key) const;
    Value get(const std::string& key) const; // null when absent
    // Numbers, texts and booleans; null removes the key; anything else throws std::invalid_argument.
    void set(const std::string& key, const Value& v);
    void remove(const std::string& key);
    Value all() const; // a copy of the whole map, an object

    bool flush(); // atomic write; false on failure (logged)
    void clear(); // empties the map and deletes the file

    const std::string& name() const;
    const std::string& filePath() const;

    static void forgetAll(); // tests: drop every in-memory map, as a restart would

    struct Data;
    explicit KeyValueStore(std::shared_ptr<Data> data);

private:
    std::shared_ptr<Data> data_;
};

} // namespace kp
