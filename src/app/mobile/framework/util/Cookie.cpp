/*
 * Forwards each call to the key-value store opened at construction.
 */
#include "app/mobile/framework/util/Cookie.h"

#include "platform/runtime/KeyValueStore.h"

// The store's name is path, slash, name: "a" and "b" give "a/b", while an absent or empty path
// gives "b". The body must read the members, as the parameters have been moved from.
Cookie::Cookie(std::string name_, std::optional<std::string> path_)
    : name(std::move(name_)), path(std::move(path_))
{
    // A store under another path is another store of its own.
    store_ = kp::KeyValueStore::open(path && !path->empty() ? *path + "/" + name : name);
}

kp::Value Cookie::getValue(const std::string& key) const
{
    return store_->get(key);
}

void Cookie::setValue(const std::string& key, const kp::Value& value)
{
    store_->set(key, value);
}

bool Cookie::flush()
{
    return store_->flush();
}

void Cookie::clear()
{
    store_->clear();
}

kp::Value Cookie::data() const
{
    return store_->all();
}
