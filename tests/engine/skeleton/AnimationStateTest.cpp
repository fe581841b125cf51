/*
 * Tests animation playback on numbered tracks: queueing, loops, events, cross-fades and the pose
 * written to a skeleton. Update advances time and raises the notifications that Recorder collects,
 * and Apply then writes the current pose, so a pose check needs both calls in that order. The
 * skeleton data gives A a length of 1 s and B 0.5 s, and the expected times and angles follow from
 * those.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "engine/runtime/Log.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace {

// The handlers hold this object's address, so a Recorder must stay alive and in place while the
// state can raise events. Create it before the first SetAnimation, or the start line is missed.
struct Recorder {
    std::vector<std::string> lines;
    explicit Recorder(AnimationState& s) {
        s.start.Add([this](TrackEntry& e) { lines.push_back("start " + e.animation().name()); });
        s.complete.Add([this](TrackEntry& e) { lines.push_back("complete " + e.animation().name()); });
        s.end.Add([this](TrackEntry& e) { lines.push_back("end " + e.animation().name()); });
        s.event.Add([this](TrackEntry& e, const SkeletonEvent& ev) {
            // std::to_string writes six decimals, which is why expected lines read "0.500000".
            lines.push_back("event " + e.animation().name() + " " + ev.data->name + " " + std::to_string(ev.time));
        });
    }
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

TEST(AnimationState, QueuePlaysAThenBAfterAsDurationAndRespectsLoops) {
    auto data = testing_skeleton::MakeSkeletonData();
    AnimationState state(data);
    Recorder r(state);
    TrackEntry* a = state.SetAnimation(0, "A", false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->duration(), 1);
    // The delay equals A's length, so B takes over just as A completes.
    TrackEntry* b = state.AddAnimation(0, "B", true, a->duration());
    for (int i = 0; i < 59; ++i) state.Update(1.0f / 60);
    EXPECT_EQ(state.GetCurrent(0)->animation().name(), "A");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 59.0f / 60, 1e-5);
    // The small excess carries time safely past 1 s despite rounding, and B begins with that
    // remainder instead of at zero.
    state.Update(1.0f / 60 + 1e-4f);
    ASSERT_EQ(state.GetCurrent(0), b);
    EXPECT_NEAR(b->trackTime(), 1e-4f, 1e-5);
    // B loops: after three more of its 0.5 s cycles it is still there, completed three times.
    for (int i = 0; i < 90; ++i) state.Update(1.0f / 60);
    EXPECT_EQ(state.GetCurrent(0), b);
    EXPECT_EQ(r.Count("complete B"), 3);
    EXPECT_EQ(r.Count("complete A"), 1);
    EXPECT_NEAR(b->animationTime(), std::fmod(b->trackTime(), 0.5f), 1e-5);
    // A's completion and end must both come before B's start.
    std::vector<std::string> head(r.lines.begin(), r.lines.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{"start A", "event A step 0.000000", "event A step 0.500000",
                                              "complete A", "end A", "start B"}));
}

TEST(AnimationState, EventsFireOnceAtTheirTimesAndEachLoop) {
    auto data = testing_skeleton::MakeSkeletonData();
    AnimationState state(data);
    Recorder r(state);
    state.SetAnimation(0, "A", false);
    for (int i = 0; i < 200; ++i) state.Update(0.01f);  // long past the end
    EXPECT_EQ(r.Count("event A step 0.000000"), 1);
    EXPECT_EQ(r.Count("event A step 0.500000"), 1);
    EXPECT_EQ(r.Count("complete A"), 1);
    r.lines.clear();
    state.SetAnimation(0, "A", true);  // set again: plays from the start, now looping
    // The event lies exactly at the time reached and must fire now, not on the next update.
    state.Update(0.5f);
    EXPECT_EQ(r.Count("event A step 0.500000"), 1);
    // One large step has to visit each cycle it crosses: starts at 0, 1 and 2, mid events at 0.5,
    // 1.5 and 2.5, completions at 1 and 2. The event at 0 fired in the update before.
    state.Update(2.25f);  // through 2.75: cycles at 1 and 2 begin
    EXPECT_EQ(r.Count("event A step 0.000000"), 3);
    EXPECT_EQ(r.Count("event A step 0.500000"), 3);
    EXPECT_EQ(r.Count("complete A"), 2);
}

TEST(AnimationState, TracksPoseTheSkeletonAndUnknownNamesChangeNothing) {
    auto data = testing_skeleton::MakeSkeletonData();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "A", true);
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("torso")->rotation, 20, 1e-4);
    // Track 1 overrides what it keys; attachments and colours come from its keys.
    state.SetAnimation(1, "B", false);
    state.Update(0.5f);
    state.Apply(skeleton);
    // Both tracks key the torso, A giving 20 or more by now and B -20; the higher track wins
    // outright, without blending.
    EXPECT_NEAR(skeleton.FindBone("torso")->rotation, -20, 1e-4);
    EXPECT_EQ(skeleton.FindSlot("body")->attachment->name, "12/b_torso");
    EXPECT_EQ(skeleton.FindSlot("c_l_ski")->color, (Color{0, 0, 1, 1}));
    LogCapture log;
    // Both calls return null and log one error each, and the track keeps playing A.
    EXPECT_EQ(state.SetAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "missing", true, 0), nullptr);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(state.GetCurrent(0)->animation().name(), "A");
}

TEST(AnimationState, CrossFadeBlendsFromTheOldPose) {
    auto data = testing_skeleton::MakeSkeletonData();
    Skeleton skeleton(data);
    AnimationState state(data);
    // The mix time must be known before B is set, since that is when the fade begins.
    state.SetMix("A", "B", 0.2f);
    state.SetAnimation(0, "A", true);
    state.Update(0.5f);  // A's torso at 20
    state.SetAnimation(0, "B", true);
    // A keeps advancing while it fades out, from 20 to 24. At 0.1 of 0.2 s each side weighs half,
    // so the torso stands at 2.
    state.Update(0.1f);  // half way: A at 0.6 gives 24, B gives -20
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("torso")->rotation, (24 - 20) / 2.0f, 1e-3);
    // The fade is now 0.3 s old, past its 0.2 s, so nothing of A is left in the pose.
    state.Update(0.2f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("torso")->rotation, -20, 1e-4);
}

TEST(AnimationState, AddOnAnEmptyTrackWaitsItsDelay) {
    auto data = testing_skeleton::MakeSkeletonData();
    Skeleton skeleton(data);
    AnimationState state(data);
    TrackEntry* e = state.AddAnimation(0, "A", false, 0.5f);
    // Halfway through the delay the track time is -0.25, and a negative time leaves the pose
    // untouched.
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_LT(e->trackTime(), 0);
    EXPECT_NEAR(skeleton.FindBone("torso")->rotation, 0, 1e-6);
    // One second in total minus the 0.5 s delay leaves 0.5.
    state.Update(0.75f);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-5);
}

}  // namespace
