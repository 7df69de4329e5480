#pragma once
// A bounded big-endian cursor over received bytes. Every read checks the
// remaining length first, so no size taken from the input can run past it.
// It also holds the budget of what the values decoded from it may cost in
// memory, shared by every reader of the same input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kp {

class AmfInput {
public:
    AmfInput(const std::uint8_t* data, std::size_t size);
    explicit AmfInput(std::string_view bytes)
        : AmfInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return size_ - pos_; }
    std::size_t size() const { return size_; }
    bool atEnd() const { return pos_ == size_; }
    // Back to an earlier position (a second pass over the same bytes).
    void rewind(std::size_t position) { pos_ = position <= size_ ? position : size_; }

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    double f64();
    // Exactly n bytes; refuses n beyond what is left.
    std::string bytes(std::size_t n);
    // Throws when fewer than n bytes are left.
    void need(std::size_t n, const char* what) const;

    // Adds to the memory the decoded values take; throws beyond the budget.
    void charge(std::size_t cost);
    std::size_t spent() const { return spent_; }
    // Forgets the charges after an earlier spent() (a pass that kept nothing).
    void refund(std::size_t to) { spent_ = to < spent_ ? to : spent_; }
    std::size_t budget() const { return budget_; }

    // Member names compared while decoded objects are put together: the
    // decoder's work in a measure that does not depend on the machine.
    void countProbes(std::size_t n) { probes_ += n; }
    std::size_t probes() const { return probes_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t spent_ = 0;
    std::size_t probes_ = 0;
    std::size_t budget_;
};

} // namespace kp
