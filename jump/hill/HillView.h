// The drawing of a hill, built from its generated profile: sky and far silhouettes, the hillside
// with its trees, the in-run and take-off table on their supports, the snow of the landing slope and
// out-run with the K-point, hill-size and distance marks, the judges' tower and the crowd at the end.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "jump/hill/HillProfile.h"

class HillView : public engine::Cloneable<HillView> {
public:
    int constructionPoint = 0;
    int hillSize = 0;
    // What a camera should show to see the hill whole (start hut to the stands), in the hill's
    // own coordinates.
    engine::Rect extent;

    // Builds the drawing under a child "View" of the hill. The marks go where the hill's
    // controller places their distances, so the controller must be awake.
    static HillView* Attach(engine::GameObject* hill, const HillProfile& profile,
                            const HillProfileParameters& parameters);
};
