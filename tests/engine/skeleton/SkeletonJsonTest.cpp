/*
 * Checks the JSON reader for skeletons from both sides. A well-formed text is parsed, its data
 * inspected, and then a Skeleton and an AnimationState built on that data are run to see the keys
 * take effect. A table of malformed texts must each give null and at least one logged error, as
 * must a file that does not exist.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace {

// The optional parts are varied on purpose: one colour has a # and an alpha byte and another has
// neither, "flag" names no region, and the event key gives only a time and a name.
const char* kGood = R"({
  "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 1, "rotation": 90, "length": 0.5}],
  "slots": [{"name": "body", "bone": "hip", "color": "#ff000080", "attachment": "07/b_torso"}],
  "attachments": {"body": {
      "07/b_torso": {"region": "torso", "x": 0.25, "width": 0.5, "height": 0.3},
      "flag": {"polygon": [[0, 0], [1, 0], [0, 1]], "color": "00ff00"}}},
  "events": {"step": {"int": 2, "string": "left"}},
  "animations": {"wave": {
      "bones": {"hip": {"rotate": [[0, 0], [0.5, 30]], "translate": [[0, 0, 0], [1, 0.1, 0]]}},
      "slots": {"body": {"attachment": [[0.75, null]], "color": [[0, "#ffffff"]]}},
      "events": [[0.25, "step"]]}}
})";

TEST(SkeletonJson, ReadsBonesSlotsAttachmentsEventsAndAnimations) {
    auto data = SkeletonJson::Parse(kGood, "figure");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "figure");
    EXPECT_EQ(data->bones()[1].rotation, 90);
    EXPECT_EQ(data->slots()[0].color, (Color{1, 0, 0, 128 / 255.0f}));
    const Attachment* flag = data->FindAttachment("body", "flag");
    ASSERT_TRUE(flag);
    // With no region given, the attachment's own name serves as the region.
    EXPECT_EQ(flag->region, "flag");
    EXPECT_EQ(flag->polygon.size(), 3u);
    const Animation* wave = data->FindAnimation("wave");
    ASSERT_TRUE(wave);
    // The duration is the latest key of any timeline: the translate key at 1, after rotate at 0.5
    // and attachment at 0.75.
    EXPECT_EQ(wave->duration(), 1);
    ASSERT_EQ(wave->events().size(), 1u);
    // The key itself carries no values, so 2 and "left" come from the event's definition.
    EXPECT_EQ(wave->events()[0].event.intValue, 2);
    EXPECT_EQ(wave->events()[0].event.stringValue, "left");
    Skeleton s(data);
    EXPECT_EQ(s.FindSlot("body")->attachment->region, "torso");
    AnimationState state(data);
    state.SetAnimation(0, "wave", false);
    state.Update(0.8f);
    state.Apply(s);
    // At 0.8 s the rotate timeline is past its last key at 0.5 and holds 30. Keys are offsets from
    // the setup pose, so the hip stands at 90 + 30 = 120.
    EXPECT_NEAR(s.FindBone("hip")->rotation, 120, 1e-4);
    // The null key at 0.75 has passed and empties the slot.
    EXPECT_EQ(s.FindSlot("body")->attachment, nullptr);
}

TEST(SkeletonJson, BrokenInputGivesNullAndALogLine) {
    const char* cases[] = {
        "",
        "{",
        "[]",
        R"({"slots": []})",
        R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zzz"}]})",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
        R"({"bones": [{"name": "a", "x": "far"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "ghost"}]})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {"rotate": [[0, 1]]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [[0, "unknown"]]}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [["t", 1]]}}}}})",
    };
    for (const char* text : cases) {
        // A new capture for each text keeps an error logged for one case from satisfying the check
        // of the next.
        LogCapture log;
        EXPECT_EQ(SkeletonJson::Parse(text), nullptr) << text;
        EXPECT_GE(log.ErrorCount(), 1) << text;
    }
    LogCapture log;
    EXPECT_EQ(SkeletonJson::ReadFile("/nonexistent/skeleton.json"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
