/*
 * Adds members to a JSON object in order while keeping names unique: a repeated name replaces the
 * value and keeps its first place. Small objects are searched by a walk; larger ones get a hash
 * index of positions, whose hash and equality look the names up in members_.
 */
#include "platform/net/AmfMembers.h"

#include <QByteArrayView>
#include <QHashFunctions>

namespace kp {

namespace {
// Below this many members a walk is cheaper than hashing.
constexpr std::size_t kWalk = 8;

QByteArrayView view(const std::string& s) { return QByteArrayView(s.data(), static_cast<qsizetype>(s.size())); }
} // namespace

std::size_t AmfMembers::Hash::operator()(std::size_t i) const { return qHash(view((*members)[i].first), seed); }

bool AmfMembers::Same::operator()(std::size_t a, std::size_t b) const
{
    in->countProbes(1);
    return (*members)[a].first == (*members)[b].first;
}

AmfMembers::AmfMembers(Value& object, AmfInput& in)
    : members_(object.get_ref<Value::object_t&>()), in_(in),
      // The seed is random per process, so names chosen to collide cannot be prepared.
      index_(0, Hash{&members_, QHashSeed::globalSeed()}, Same{&members_, &in})
{
}

void AmfMembers::put(std::string name, Value value)
{
    if (index_.empty() && members_.size() < kWalk) {
        for (auto& m : members_) {
            in_.countProbes(1);
            if (m.first == name) {
                m.second = std::move(value);
                return;
            }
        }
        members_.emplace_back(std::move(name), std::move(value));
        return;
    }
    // Runs once, when a put finds 8 members: their positions 0 to 7 are indexed first.
    if (index_.empty())
        for (std::size_t i = 0; i < members_.size(); ++i)
            index_.insert(i);
    members_.emplace_back(std::move(name), std::move(value));
    // The member must be appended before the insert, because the hash reads its name by position.
    // On a duplicate the value moves to the old place and the extra member goes.
    auto [at, added] = index_.insert(members_.size() - 1);
    if (!added) {
        members_[*at].second = std::move(members_.back().second);
        members_.pop_back();
    }
}

} // namespace kp
