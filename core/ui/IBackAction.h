// A panel that answers the device's back key while it is registered with the back-key stack.
#pragma once

class IBackAction {
public:
    virtual ~IBackAction() = default;
    virtual void OnBackAction() = 0;
};
