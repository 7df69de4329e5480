// The content readers over any file text: a unit's course list and a course's
// sentence list, each merged with a few log rows (ids as numbers and as texts,
// as the log tables give them). Every row must come out with each attribute as
// a text and each log field as a number.
#include "app/data/CourseData.h"
#include "app/data/SentenceData.h"
#include "platform/runtime/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct Reader : ContentData {
    using ContentData::mergeLogs;
    using ContentData::parseItems;
};

kp::Value logs(const char* key)
{
    kp::Value rows = kp::Value::array();
    rows.push_back({{key, 1}, {"progress", 50}, {"listen", 2}, {"record", 3}, {"score", 70}});
    rows.push_back({{key, "2"}, {"listen", "x"}, {"record", nullptr}});
    rows.push_back({{key, -7}, {"score", 1.5}});
    rows.push_back({{"other", 1}});
    return rows;
}

template <typename Data>
void read(std::string_view xml)
{
    kp::Value items = Reader::parseItems(xml, Data::ATTRIBUTES, "fuzz input");
    Reader::mergeLogs(items, logs(Data::LOG_KEY), Data::LOG_KEY, Data::LOG_FIELDS);
    if (!items.is_array())
        std::abort();
    for (const auto& item : items) {
        for (const char* a : Data::ATTRIBUTES)
            if (!item.contains(a) || !item[a].is_string()) {
                std::fprintf(stderr, "attribute %s is not a text\n", a);
                std::abort();
            }
        for (const auto& [field, column] : Data::LOG_FIELDS)
            if (!item.contains(field) || !item[field].is_number_integer()) {
                std::fprintf(stderr, "log field %s is not a number\n", field);
                std::abort();
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kp::Log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    read<CourseData>(xml);
    read<SentenceData>(xml);
    return 0;
}
