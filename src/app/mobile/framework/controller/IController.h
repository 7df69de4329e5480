/*
 * Lets controllers be disposed of and deleted through one interface pointer.
 */
#pragma once

class IController {
public:
    virtual ~IController() = default;
    virtual void dispose() = 0;
};
