// Lays out its children as tiles in rows that shift sideways from row to row, and follows the
// list's vertical scrolling with the same slant.
#pragma once
#include <memory>

#include "core/ui/BiasAligners.h"
#include "engine/scene/GameObject.h"

class UIBiasGrid : public engine::Component {
public:
    using Alignment = ::Alignment;

    Alignment aligment = Alignment::Right;
    int horizontalCells = 1;
    float rowsOffsetX = 0;
    float topOffset = 0;
    float rightOffset = 0;
    float leftOffset = 0;
    float bottomOffset = 0;
    float spacingX = 0;
    float spacingY = 0;
    engine::Vector2 itemSize{};
    int rows = -1;
    int childsTransformsCount = 0;
    engine::RectTransform* rectTransform = nullptr;

    void Awake() override { rectTransform = gameObject()->rectTransform(); }
    // After every other per-frame step, so it sees this frame's scroll position.
    void LateUpdate() override;
    void UpdateLayout();
    void SetPanelAligment();

private:
    std::unique_ptr<IBiasAligner> Aligner() const;
};
