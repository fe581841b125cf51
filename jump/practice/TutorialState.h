// The lessons of the tutorial jump, in the order they come.
#pragma once

enum class TutorialState { OnBentchTutorial = 0, OnInroadTutorial = 1, OnAirTutorial = 2, OnLandingTutorial = 3, TutorialPassed = 4 };
