/*
 * Turns each usage call into a small JSON record and passes it to record(), which stamps it and
 * appends it to the log. Calls made before a start() with a key are dropped silently.
 */
#include "extensions/expand/Analytics.h"

#include "extensions/expand/JsonLines.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

namespace kx {

void Analytics::start(const std::string& appKey, const std::string& channel, bool debug)
{
    // An empty key changes nothing: analytics already started stay started.
    if (appKey.empty()) {
        kp::Log::line("analytics not started: no application key");
        return;
    }
    // Has to be set before the record() below, which would otherwise drop the start record itself.
    started_ = true;
    debug_ = debug;
    record({{"kind", "start"}, {"channel", channel}, {"debug", debug}});
}

void Analytics::resume() { record({{"kind", "resume"}}); }

void Analytics::pause() { record({{"kind", "pause"}}); }

void Analytics::event(const std::string& eventId, const kp::Value& label, const kp::Value& map)
{
    kp::Value entry = {{"kind", "event"}, {"id", eventId}};
    if (!label.is_null())
        entry["label"] = label;
    if (!map.is_null())
        entry["map"] = map;
    record(std::move(entry));
}

void Analytics::record(kp::Value entry)
{
    if (!started_)
        return;
    kp::Value line = {{"ms", kp::Scheduler::instance().now()}};
    // Keys of the entry win over those already in the line, so an entry with its own "ms" would
    // replace the stamp.
    line.update(entry);
    if (debug_)
        kp::Log::line("analytics " + line.dump(-1, ' ', false, kp::Value::error_handler_t::replace));
    JsonLines::append(FILE_NAME, line);
}

} // namespace kx
