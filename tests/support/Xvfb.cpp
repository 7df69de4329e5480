/*
 * Runs Xvfb as a child process and learns its display number through a pipe. A successful start
 * leaves both the process id and the number set; stop ends the child, waits for it and clears
 * both, so the object can be started again. The destructor stops the server too.
 */
#include "support/Xvfb.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

namespace {
// A server that has not answered by then is broken, not slow.
constexpr int kStartBoundMs = 60000;
} // namespace

Xvfb::Xvfb(std::string screen) : screen_(std::move(screen)) {}

Xvfb::~Xvfb() { stop(); }

std::string Xvfb::display() const { return number_ < 0 ? std::string() : ":" + std::to_string(number_); }

bool Xvfb::start(std::string* why)
{
    auto fail = [why](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    // A second start while the server runs changes nothing and leaves why untouched.
    if (pid_ > 0)
        return true;
    int fds[2];
    if (::pipe(fds) != 0)
        return fail("no pipe");
    // The write end stays open across exec, and the server is told its number as text on the
    // command line.
    const std::string fd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return fail("no fork");
    }
    if (pid_ == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        // No listening on TCP and no access control: only this machine's local socket.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen_.c_str(), "-nolisten", "tcp",
                 "-ac", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it takes clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    int waited = 0;
    // Only rounds without data count towards the bound, 100 ms each, so 600 of them end the wait.
    while (waited < kStartBoundMs) {
        const int r = ::poll(&p, 1, 100);
        if (r < 0 && errno != EINTR)
            break;
        if (r > 0) {
            char c;
            const ssize_t n = ::read(fds[0], &c, 1);
            // Digits arrive one at a time up to the newline: '1', '0', newline gives display 10.
            // End of file, when the child has gone, ends the loop as well.
            if (n <= 0 || c == '\n')
                break;
            number += c;
            continue;
        }
        waited += 100;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has already reaped the child, so its id must not be signalled or waited for
            // again.
            pid_ = -1;
            break;
        }
    }
    ::close(fds[0]);
    if (pid_ < 0)
        return fail("Xvfb did not start (is it installed?)");
    if (number.empty()) {
        stop();
        return fail("Xvfb gave no display number");
    }
    number_ = std::atoi(number.c_str());
    return true;
}

void Xvfb::stop()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    number_ = -1;
}

} // namespace support
