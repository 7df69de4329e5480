#pragma once
// An entity: public fields, one per column. Integers start at -1 (not set), texts
// start absent. Each entity lists its fields once, in column order (Entity<E>), and
// everything that walks fields (records, INSERT, UPDATE, filling from a record)
// goes through that list.
#include "app/mobile/framework/data/IEntity.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class EntityBase : public IEntity {
public:
    using Text = std::optional<std::string>;

    // One field of this object: its name and where its value lives.
    struct FieldRef {
        const char* name;
        std::variant<int*, Text*> slot;
    };
    struct ConstFieldRef {
        const char* name;
        std::variant<const int*, const Text*> slot;
    };

    virtual std::vector<FieldRef> fields() = 0;
    virtual std::vector<ConstFieldRef> fields() const = 0;
    virtual std::string_view className() const = 0;

    // The table of the entity, from its class name: CourseLogDay -> course_log_day.
    std::string tableName() const { return tableNameOf(className()); }
    static std::string tableNameOf(std::string_view className);

    // A field counts as set unless absent or -1 (a text reading as the number -1 too).
    static bool isSet(const ConstFieldRef& field);

    kp::Value toObject() const override;
};

// Describes one field of entity E: name and member.
template <class E>
struct Field {
    Field(const char* n, int E::*m) : name(n), member(m) {}
    Field(const char* n, EntityBase::Text E::*m) : name(n), member(m) {}
    const char* name;
    std::variant<int E::*, EntityBase::Text E::*> member;
};

#define KELTURA_FIELD(Class, member) Field<Class>(#member, &Class::member)

// Base of a concrete entity E. E provides:
//   static constexpr const char* CLASS_NAME;
//   static const std::vector<Field<E>>& fieldList();
template <class E>
class Entity : public EntityBase {
public:
    std::vector<FieldRef> fields() override
    {
        std::vector<FieldRef> out;
        E& self = static_cast<E&>(*this);
        for (const auto& f : E::fieldList())
            std::visit([&](auto m) { out.push_back({f.name, &(self.*m)}); }, f.member);
        return out;
    }
    std::vector<ConstFieldRef> fields() const override
    {
        std::vector<ConstFieldRef> out;
        const E& self = static_cast<const E&>(*this);
        for (const auto& f : E::fieldList())
            std::visit([&](auto m) { out.push_back({f.name, &(self.*m)}); }, f.member);
        return out;
    }
    std::string_view className() const override { return E::CLASS_NAME; }
};
