/*
 * Sends a line to up to three places, stderr, an open log file and an in-memory capture, all
 * governed by one process-wide state. Quiet mode stops only the stderr copy.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace kp {

namespace {
struct State {
    std::ofstream file;
    bool quiet = false;
    bool capturing = false;
    std::vector<std::string> lines;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

void Log::line(const std::string& text)
{
    State& s = state();
    if (!s.quiet) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << text << '\n';
        // Flushed per line, so a crash later on does not lose lines still in the stream's buffer.
        s.file.flush();
    }
    if (s.capturing)
        s.lines.push_back(text);
}

void Log::setFile(const std::string& path)
{
    State& s = state();
    // Opening an ofstream that is already open fails, so the old file is closed first. An empty
    // path leaves file logging off.
    if (s.file.is_open())
        s.file.close();
    if (!path.empty())
        s.file.open(path, std::ios::app);
}

void Log::setQuiet(bool quiet) { state().quiet = quiet; }

void Log::startCapture()
{
    state().capturing = true;
    state().lines.clear();
}

std::vector<std::string> Log::captured() { return state().lines; }

bool Log::contains(const std::string& part)
{
    for (auto& l : state().lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

void Log::stopCapture()
{
    state().capturing = false;
    state().lines.clear();
}

} // namespace kp
