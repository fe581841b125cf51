// Something that finishes over several frames (scene load, web request); routines can await it.
#pragma once

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const { return done_; }
    virtual float progress() const { return done_ ? 1.0f : progress_; }

protected:
    void SetProgress(float p) { progress_ = p; }
    void Finish() { done_ = true; }

private:
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace engine
