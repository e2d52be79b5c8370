/*
 * Lets services be initialised through one interface, separately from their construction.
 */
#pragma once

class IService {
public:
    virtual ~IService() = default;
    virtual void Init() = 0;
};
