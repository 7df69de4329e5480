#pragma once
// Base of every value object: holds the app state.
class Statement;

class VoBase {
public:
    VoBase();
    virtual ~VoBase() = default;
    Statement* statement;
};
