/*
 * Routes the speech operations to one shared native context, kept with its "tried" flag in a
 * function-local static. Each operation gets the context through context(), which creates it on
 * first use, and skips the native call when the pointer is null. Answers that matter pass through
 * textOf, which separates text from everything else.
 */
#include "app/ane/SpeechAne.h"

#include "platform/ext/ExtensionContext.h"

#include <memory>

namespace {

struct Holder {
    std::shared_ptr<kp::ExtensionContext> context;
    bool tried = false;
};

Holder& holder()
{
    static Holder h;
    return h;
}

std::optional<std::string> textOf(const kp::Value& v)
{
    // An empty string still counts as an answer; null, numbers and other kinds give none.
    if (v.is_string())
        return v.get<std::string>();
    return std::nullopt;
}

} // namespace

kp::ExtensionContext* SpeechAne::context()
{
    Holder& h = holder();
    if (!h.tried) {
        // Marks the attempt, not its success: after a failed creation later calls get null at
        // once, until reset.
        h.tried = true;
        h.context = kp::ExtensionContext::createExtensionContext(EXTENSION_ID, "");
        // Nothing the extension reports reaches the app this way.
        if (h.context)
            h.context->addStatusListener([](const std::string&, const std::string&) {});
    }
    // The holder keeps ownership; the pointer must not be kept across reset.
    return h.context.get();
}

void SpeechAne::reset()
{
    Holder& h = holder();
    if (h.context)
        h.context->dispose();
    // Clears the flag together with the pointer, which allows a new attempt.
    h = Holder{};
}

std::optional<std::string> SpeechAne::init()
{
    auto* c = context();
    return c ? textOf(c->call("init")) : std::nullopt;
}

void SpeechAne::StartRecord(const std::string& xmlString)
{
    if (auto* c = context())
        c->call("StartRecord", {xmlString});
}

void SpeechAne::EndRecord()
{
    if (auto* c = context())
        c->call("EndRecord");
}

std::optional<std::string> SpeechAne::GetResult()
{
    auto* c = context();
    return c ? textOf(c->call("GetResult")) : std::nullopt;
}

void SpeechAne::PlayAudio(const std::string& file)
{
    if (auto* c = context())
        c->call("PlayAudio", {file});
}

void SpeechAne::PauseAudio()
{
    if (auto* c = context())
        c->call("PauseAudio");
}

void SpeechAne::ResumeAudio()
{
    if (auto* c = context())
        c->call("ResumeAudio");
}

void SpeechAne::StopPlayAudio()
{
    if (auto* c = context())
        c->call("StopPlayAudio");
}
