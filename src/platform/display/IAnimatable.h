#pragma once
// Anything the juggler advances each frame. An animation that reports
// isExpired() after advancing is dropped by its juggler.
namespace kp {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;
    virtual bool isExpired() const { return false; }
};

} // namespace kp
