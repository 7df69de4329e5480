#pragma once
// A sound file loaded to learn its length. The media backend decodes the file
// and reports through the app thread's event loop (it always ends, with the
// length or an error); exactly one of the two callbacks runs, later, unless the
// Sound is destroyed first.
//   auto sound = std::make_unique<kp::Sound>();
//   sound->load(path, [](double ms) { ... }, [](const std::string& why) { ... });
#include <functional>
#include <memory>
#include <string>

namespace kp {

class Sound {
public:
    using Loaded = std::function<void(double lengthMs)>;
    using Failed = std::function<void(const std::string& why)>;

    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // A second load replaces the first; the first's callbacks never run.
    void load(const std::string& path, Loaded onLoaded, Failed onFailed = nullptr);
    // Whether the process start chose the MP3 decoder that Qt's pipeline accepts.
    static bool mp3DecoderPrepared();

    bool isLoaded() const { return loaded_; }
    double length() const { return length_; } // ms, once loaded
    const std::string& path() const { return path_; }

private:
    struct Backend;
    void finish(bool ok, double lengthMs, const std::string& why);

    std::unique_ptr<Backend> backend_;
    Loaded onLoaded_;
    Failed onFailed_;
    std::string path_;
    double length_ = 0;
    bool loaded_ = false;
};

} // namespace kp
