// A panel told by the last frame of its closing animation, which then removes it.
#pragma once

class IOnEndAnimation {
public:
    virtual ~IOnEndAnimation() = default;
    virtual void OnEndAnimation() = 0;
};
