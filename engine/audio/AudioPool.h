// A fixed set of sources on child objects, reused in order: a new sound takes the first source
// that is not playing, or gets none when all are busy.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class AudioPool : public Component {
public:
    // Children named prefix + 0 .. count-1, each with a source; once.
    void Build(int count, const std::string& prefix = "Source_");
    // Null when every source is playing (a paused source counts as free).
    AudioSource* FirstFree() const;
    AudioSource* Play(std::shared_ptr<const AudioClip> clip, bool loop = false);
    std::vector<AudioSource*> sources() const;
    int size() const { return static_cast<int>(sources_.size()); }

private:
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
