/*
 * Keeps named maps of numbers, texts and booleans, each backed by a JSON file below the storage
 * folder. open() loads a file once and registers its data by path, so stores opened under the same
 * name share one map and see each other's changes at once. set() and remove() change memory only;
 * flush() writes the file, while clear() deletes it straight away. Each store holds its data
 * through a shared pointer and so outlives forgetAll().
 */
#include "platform/runtime/KeyValueStore.h"

#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdint>
#include <map>
#include <stdexcept>

namespace kp {

// The map stays a JSON object throughout: it starts as one, and clear() assigns a new one. Key
// lookups and erasing by key rely on that.
struct KeyValueStore::Data {
    std::string name;
    std::string path;
    Value map = Value::object();
};

namespace {
// By file path, so a test that moves the storage folder gets fresh maps.
std::map<std::string, std::shared_ptr<KeyValueStore::Data>>& registry()
{
    static std::map<std::string, std::shared_ptr<KeyValueStore::Data>> r;
    return r;
}

// Letters, digits, "_" and "-" stay; every other byte becomes %XX, so no name
// can reach outside the stores folder or collide with another.
std::string encodeName(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned bytes, so that both halves index hex from 0 to 15. "a/b" becomes "a%2Fb";
    // "%" itself becomes "%25", which keeps different names apart.
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool storable(const Value& v) { return v.is_number() || v.is_string() || v.is_boolean(); }

// A damaged file is kept aside as "<file>.damaged" and the store starts empty.
void setAside(const KeyValueStore::Data& d, const std::string& why)
{
    QString path = QString::fromStdString(d.path);
    QString aside = path + QStringLiteral(".damaged");
    // QFile::copy() does not overwrite, so an earlier copy has to go first; only the latest
    // damaged file is kept.
    QFile::remove(aside);
    QFile::copy(path, aside);
    Log::line("key-value store \"" + d.name + "\": " + why + " in " + d.path + ", starting empty (copy kept as " +
              aside.toStdString() + ")");
}

void load(KeyValueStore::Data& d)
{
    QFile f(QString::fromStdString(d.path));
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        Log::line("key-value store \"" + d.name + "\": cannot read " + d.path + ": " + f.errorString().toStdString());
        return;
    }
    QByteArray bytes = f.readAll();
    f.close();
    // The last argument switches exceptions off: a syntax error yields a discarded value, tested
    // next. An empty file counts as damaged too.
    Value v = Value::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (v.is_discarded() || !v.is_object()) {
        setAside(d, "damaged file");
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const Value& item = it.value();
        // Nulls, lists and objects in the file are passed over without a log line, so the map
        // holds only kinds that set() would accept.
        if (!storable(item))
            continue;
        // The parser reads 12 as unsigned; give back the signed integer that was set.
        if (item.is_number_unsigned() && item.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
            d.map[it.key()] = static_cast<std::int64_t>(item.get<std::uint64_t>());
        else
            d.map[it.key()] = item;
    }
}
} // namespace

KeyValueStore::KeyValueStore(std::shared_ptr<Data> data) : data_(std::move(data)) {}

std::shared_ptr<KeyValueStore> KeyValueStore::open(const std::string& name)
{
    if (name.empty())
        throw std::invalid_argument("a key-value store needs a name");
    // The storage folder is read at this moment, so a store opened earlier keeps its old path when
    // the folder is moved.
    std::string path = Folders::storageDir() + "/stores/" + encodeName(name) + ".json";
    auto& r = registry();
    auto it = r.find(path);
    if (it == r.end()) {
        auto d = std::make_shared<Data>();
        d->name = name;
        d->path = path;
        load(*d);
        // Registered only after loading, so an exception during the load leaves no half-filled
        // entry behind.
        it = r.emplace(path, std::move(d)).first;
    }
    return std::make_shared<KeyValueStore>(it->second);
}

bool KeyValueStore::has(const std::string& key) const { return data_->map.contains(key); }

Value KeyValueStore::get(const std::string& key) const
{
    auto it = data_->map.find(key);
    // Null means the key is absent without ambiguity, because null is never stored.
    return it == data_->map.end() ? Value() : *it;
}

void KeyValueStore::set(const std::string& key, const Value& v)
{
    // Setting null removes the key, which keeps null out of the map.
    if (v.is_null()) {
        remove(key);
        return;
    }
    if (!storable(v))
        throw std::invalid_argument("key-value store \"" + data_->name + "\" holds numbers, texts and booleans, not " +
                                    std::string(v.type_name()) + " (key \"" + key + "\")");
    data_->map[key] = v;
}

void KeyValueStore::remove(const std::string& key) { data_->map.erase(key); }

// Returns a copy, so changing the result does not touch the store.
Value KeyValueStore::all() const { return data_->map; }

bool KeyValueStore::flush()
{
    const Data& d = *data_;
    QString path = QString::fromStdString(d.path);
    auto failed = [&](const QString& why) {
        Log::line("key-value store \"" + d.name + "\": cannot write " + d.path + ": " + why.toStdString());
        return false;
    };
    // QSaveFile does not create folders, and storageDir() makes only the storage folder, not
    // "stores" inside it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("cannot create its folder"));
    // Written beside the old file and renamed over it: a crash leaves the last flush.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return failed(f.errorString());
    // Writes compact JSON. With the replace handler, bytes that are not valid UTF-8 become U+FFFD
    // instead of making dump() throw.
    std::string text = d.map.dump(-1, ' ', false, Value::error_handler_t::replace);
    if (f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        // After a short write the new file is given up, so the old one is not replaced by a
        // truncated text.
        f.cancelWriting();
        return failed(f.errorString());
    }
    // The rename happens in commit(), so the flush has succeeded only once this returns true.
    if (!f.commit())
        return failed(f.errorString());
    return true;
}

void KeyValueStore::clear()
{
    // Every store sharing this data sees the empty map at once. A later flush() creates the file
    // again, even if nothing was set.
    data_->map = Value::object();
    QFile f(QString::fromStdString(data_->path));
    if (f.exists() && !f.remove())
        Log::line("key-value store \"" + data_->name + "\": cannot delete " + data_->path + ": " +
                  f.errorString().toStdString());
}

const std::string& KeyValueStore::name() const { return data_->name; }
const std::string& KeyValueStore::filePath() const { return data_->path; }

// The next open() reads the file again, without changes that were not flushed. A store still held
// keeps the old data and no longer shares it with stores opened afterwards.
void KeyValueStore::forgetAll() { registry().clear(); }

} // namespace kp
