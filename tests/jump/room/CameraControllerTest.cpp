/*
 * Steps a small jumper scene and checks the camera's field of view and position. The view widens
 * towards a flight value and narrows back to the bench value of 35, each started by a request and
 * then carried on by the frames; the position follows a target in x and y at a fixed depth.
 */
#include <gtest/gtest.h>

#include "tests/jump/JumperScene.h"

TEST(CameraController, WideningFromTheBenchValue) {
    JumperScene scene;
    scene.engine.RunFrame(0.001);
    scene.camera->resetCameraFOV();
    EXPECT_EQ(scene.camera->fieldOfView(), 35);
    scene.camera->SetIncreaseCameraAnimation();
    scene.Step();
    // The first step adds 1.4, which is 4% of the 35 between 35 and the flight value 70.
    EXPECT_NEAR(scene.camera->fieldOfView(), 36.4f, 1e-4f);
    // Ever slower towards the flight value (in floats it settles a hair below it).
    for (int i = 0; i < 500; ++i) scene.Step();
    EXPECT_NEAR(scene.camera->fieldOfView(), 70, 1e-3f);
    EXPECT_LE(scene.camera->fieldOfView(), 70);
    // A flight value below the current one is taken at the first step.
    scene.camera->OnFlyCameraFOV(50);
    scene.camera->SetIncreaseCameraAnimation();
    scene.Step();
    EXPECT_EQ(scene.camera->fieldOfView(), 50);
    EXPECT_FALSE(scene.camera->playIncreaseCameraAnimation);
}

TEST(CameraController, ZoomInBackToTheBenchValue) {
    JumperScene scene;
    scene.engine.RunFrame(0.001);
    scene.camera->resetCameraFOV();
    // Exactly at 35 a zoom-in request changes nothing.
    scene.camera->SetPlayerZoomInPlayerAnimation();
    EXPECT_FALSE(scene.camera->playZoomInPlayer);

    scene.camera->GetComponent<engine::Camera>()->fieldOfView = 70;
    scene.camera->SetPlayerZoomInPlayerAnimation();
    scene.Step();
    // The zoom-in starts gently: the first step has to move, but by less than 0.035, a thousandth
    // of the 35 to cover.
    float moved = 70 - scene.camera->fieldOfView();
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 0.001f * 35);
    scene.engine.RunFrames(60 * 20);
    EXPECT_NEAR(scene.camera->fieldOfView(), 35, 1e-3f);
    EXPECT_GT(scene.camera->offset.y, 0);
}

TEST(CameraController, FollowsTheTargetAtItsOwnDepth) {
    JumperScene scene;
    scene.Place({12, -7});
    scene.engine.RunFrame(1.0 / 60);
    engine::Vector3 p = scene.camera->transform()->position();
    EXPECT_EQ(p, (engine::Vector3{12, -7, -30}));
    // Without a target the camera stays where it was, even though the jumper is moved.
    scene.camera->target = nullptr;
    scene.Place({50, 50});
    scene.engine.RunFrame(1.0 / 60);
    EXPECT_EQ(scene.camera->transform()->position(), p);
}
