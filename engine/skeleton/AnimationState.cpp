/*
 * Keeps one chain of entries per track: a current entry, the entry it fades from, and a queue
 * linked through next_. Set, add and clear calls edit these chains, and Update moves them in time.
 * They do not call listeners directly but append to notices_, which Drain delivers once the tracks
 * are consistent again. Apply only reads the result, so it belongs after Update in a frame.
 */
#include "engine/skeleton/AnimationState.h"

#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// Entries hold raw Animation pointers into this data, so the shared pointer has to live as long as
// the state uses them. Null data is tolerated: NewEntry then finds no animation.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// The key is an ordered pair, so a mix from walk to run says nothing about run to walk.
void AnimationState::SetMix(const std::string& from, const std::string& to, float duration) {
    mixes_[{from, to}] = duration;
}

float AnimationState::GetMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const std::string& name, bool loop) {
    const Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
    // A negative track fails here too, with the same log text.
    if (!a || track < 0) {
        Debug::LogError("Animation not found: " + name);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = a;
    e->track_ = track;
    e->loop = loop;
    // Growing the list here lets SetAnimation and AddAnimation index tracks_[track] without a
    // bounds check; the added tracks are null.
    if (track >= int(tracks_.size())) tracks_.resize(track + 1);
    return e;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < int(tracks_.size()) ? tracks_[track].get() : nullptr;
}

// Queues End for the waiting entries, then for the one fading out, then for the entry itself. The
// notices share ownership, so the entries survive until Drain has delivered them.
void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    if (!entry) return;
    for (auto e = entry->next_; e; e = e->next_) notices_.push_back({Notice::End, e});
    entry->next_.reset();
    if (entry->mixingFrom_) notices_.push_back({Notice::End, std::exchange(entry->mixingFrom_, nullptr)});
    notices_.push_back({Notice::End, entry});
}

// Makes entry current. What was queued behind the old entry ends, and so does a fade the old entry
// was still in, so at most two entries are blended on a track.
void AnimationState::Begin(int track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry> old = tracks_[track];
    if (old) {
        auto queued = std::exchange(old->next_, nullptr);
        if (queued && queued != entry)
            for (auto e = queued; e; e = e->next_) notices_.push_back({Notice::End, e});
        if (old->mixingFrom_) notices_.push_back({Notice::End, std::exchange(old->mixingFrom_, nullptr)});
        // An old entry still waiting at negative time was never shown, so there is nothing to fade
        // from and it ends at once.
        if (entry->mixDuration > 0 && old->trackTime_ >= 0)
            entry->mixingFrom_ = old;
        else
            notices_.push_back({Notice::End, old});
    }
    entry->mixTime_ = 0;
    tracks_[track] = entry;
    notices_.push_back({Notice::Start, entry});
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = NewEntry(track, name, loop);
    if (!e) return nullptr;
    if (auto& old = tracks_[track]) e->mixDuration = GetMix(old->animation().name(), name);
    Begin(track, e);
    Drain();
    return e.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = NewEntry(track, name, loop);
    if (!e) return nullptr;
    std::shared_ptr<TrackEntry> last = tracks_[track];
    if (!last) {
        // Negative time is the wait: a delay of 2 starts at -2, and Apply skips the entry until it
        // reaches 0.
        e->trackTime_ = -std::max(0.0f, delay);
        Begin(track, e);
        Drain();
        return e.get();
    }
    while (last->next_) last = last->next_;
    e->mixDuration = GetMix(last->animation().name(), name);
    // With a last duration of 2 and a mix of 0.5, delay 0 becomes 1.5 and delay -0.25 becomes
    // 1.25, so the fade finishes as the old animation does.
    if (delay <= 0) delay = std::max(0.0f, last->duration() - GetMix(last->animation().name(), name) + delay);
    e->delay_ = delay;
    last->next_ = e;
    return e.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= int(tracks_.size()) || !tracks_[track]) return;
    EndEntry(std::exchange(tracks_[track], nullptr));
    Drain();
}

void AnimationState::ClearTracks() {
    // Tracks are emptied before Drain runs, so a listener that sets a new animation is not cleared
    // afterwards.
    for (int i = 0; i < int(tracks_.size()); ++i)
        if (tracks_[i]) EndEntry(std::exchange(tracks_[i], nullptr));
    Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float to) {
    float from = e->trackTime_;
    e->trackTime_ = to;
    // Waiting or moving backwards only stores the time. fresh_ stays set, so events at time 0 are
    // still due later.
    if (to < 0 || to < from) return;
    const Animation& a = e->animation();
    float d = a.duration();
    std::vector<const SkeletonEvent*> fired;
    bool inclusive = e->fresh_;
    from = std::max(from, 0.0f);
    e->fresh_ = false;
    // A looping animation of zero length also comes here, which keeps the divisions below from
    // dividing by zero.
    if (!e->loop || d <= 0) {
        a.CollectEvents(from, std::min(to, d), inclusive, fired);
        for (auto* f : fired) notices_.push_back({Notice::Fired, e, f});
        // Completes on the step that crosses the end, not on later steps that begin past it.
        if (d >= 0 && to >= d && (from < d || inclusive)) notices_.push_back({Notice::Complete, e});
        return;
    }
    // Looping: each cycle passed fires its events and a completion.
    long long first = static_cast<long long>(std::floor(from / d));
    // With d = 1, going from 0.5 to 2.25 visits cycles 0, 1 and 2 over 0.5–1, 0–1 and 0–0.25, and
    // completes twice.
    long long last = static_cast<long long>(std::floor(to / d));
    if (last - first > 1000) first = last - 1000;  // a huge step does not hang the frame
    for (long long k = first; k <= last; ++k) {
        float lo = std::max(from - k * d, 0.0f);
        float hi = std::min(to - k * d, d);
        fired.clear();
        a.CollectEvents(lo, hi, inclusive || k > first, fired);
        for (auto* f : fired) notices_.push_back({Notice::Fired, e, f});
        if (k < last) notices_.push_back({Notice::Complete, e});
    }
}

void AnimationState::Update(float dt) {
    dt *= timeScale;
    for (int i = 0; i < int(tracks_.size()); ++i) {
        std::shared_ptr<TrackEntry> e = tracks_[i];
        if (!e) continue;
        float step = dt * e->timeScale;
        if (auto from = e->mixingFrom_) {
            // The outgoing entry only has its time moved, not through Advance, so it fires no
            // events or completions while fading.
            from->trackTime_ += step * from->timeScale;
            e->mixTime_ += step;
            if (e->mixTime_ >= e->mixDuration) {
                e->mixingFrom_.reset();
                notices_.push_back({Notice::End, from});
            }
        }
        float to = e->trackTime_ + step;
        // Queued entries start when the entry before them has run for their delay.
        while (e->next_ && to >= e->next_->delay_ && e->trackTime_ >= 0) {
            auto next = e->next_;
            Advance(e, next->delay_);
            float over = to - next->delay_;
            e->next_.reset();  // next keeps the rest of the queue
            Begin(i, next);
            // Begin has just zeroed mixTime_, so the overshoot must be added after it.
            if (next->mixingFrom_) next->mixTime_ = over;
            e = next;
            to = over;
            e->trackTime_ = 0;
        }
        Advance(e, to);
    }
    // Listeners run after the loop, so they cannot change tracks_ while it is being walked.
    Drain();
}

void AnimationState::Drain() {
    // A listener that sets an animation gets back here; the outer loop rereads the size and
    // delivers the new notices.
    if (draining_) return;
    draining_ = true;
    // Listeners may set animations: their notices join the queue and go out in turn.
    for (size_t i = 0; i < notices_.size(); ++i) {
        // A copy, because a listener may append to notices_ and reallocate it.
        Notice n = notices_[i];
        switch (n.kind) {
            case Notice::Start: start.Invoke(*n.entry); break;
            case Notice::Complete: complete.Invoke(*n.entry); break;
            case Notice::End: end.Invoke(*n.entry); break;
            case Notice::Fired: event.Invoke(*n.entry, *n.fired); break;
        }
    }
    notices_.clear();
    draining_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Bones that no track moves return to the setup pose. Slots are not reset here.
    skeleton.SetBonesToSetupPose();
    for (auto& e : tracks_) {
        if (!e || e->trackTime_ < 0) continue;
        float mix = 1;
        if (auto& from = e->mixingFrom_; from && e->mixDuration > 0) {
            // At 0.1 s of a 0.4 s fade, mix is 0.25: the old entry is applied at its own alpha,
            // then the new one over it at a quarter of its alpha. The last argument is true for
            // just one of the two, switching at 0.5.
            mix = std::min(1.0f, e->mixTime_ / e->mixDuration);
            from->animation().Apply(skeleton, from->trackTime_, from->loop, from->alpha, mix < 0.5f);
        }
        e->animation().Apply(skeleton, e->trackTime_, e->loop, e->alpha * mix, mix >= 0.5f);
    }
}

}  // namespace engine
