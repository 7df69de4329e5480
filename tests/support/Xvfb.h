#pragma once
// A private X server for tests that must see what a user sees on a real
// window system: Xvfb on a display it picks itself (-displayfd), so tests
// running side by side never meet; it goes with the object.
//   support::Xvfb x("1920x1080x24");
//   std::string why;
//   if (!x.start(&why)) ...;
//   qputenv("DISPLAY", x.display().c_str());
// The test entry starts one before the QApplication when KELTURA_XVFB_SCREEN
// names a screen ("1920x1080x24") and runs the test on the xcb platform.
#include <string>
#include <sys/types.h>

namespace support {

class Xvfb {
public:
    explicit Xvfb(std::string screen);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Starts the server and waits (bounded) until it takes clients.
    bool start(std::string* why = nullptr);
    // ":N" once started, else "".
    std::string display() const;
    void stop();

private:
    std::string screen_;
    pid_t pid_ = -1;
    int number_ = -1;
};

} // namespace support
