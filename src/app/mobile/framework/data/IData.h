#pragma once
// The contract of a table class over entity E. Each table class adds its own
// getSingle(...) (a record, or nothing) and getList(...) (an array of records,
// empty when nothing matches) with the arguments its table needs.
template <class E>
class IData {
public:
    virtual ~IData() = default;
    virtual int add(const E& entity) = 0;    // the new row's id
    virtual int update(const E& entity) = 0; // rows changed
    virtual int del(int id) = 0;             // rows deleted
};
