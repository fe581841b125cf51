// The arithmetic of the slanted grid's two alignments: tiles hang from the top right or top left.
#pragma once
#include <memory>

#include "engine/scene/Transform.h"

enum class Alignment { Right = 0, Left = 1 };

struct BiasAligmentData {
    int horizontalCells = 1;
    float rowsOffsetX = 0;
    float topOffset = 0;
    float rightOffset = 0;
    float leftOffset = 0;
    float bottomOffset = 0;
    engine::Vector2 spacing{};
};

class IBiasAligner {
public:
    virtual ~IBiasAligner() = default;
    virtual void SetPanelAligment(engine::RectTransform* panelTransform) const = 0;
    virtual engine::Vector2 ElementAnchoredPosition(int row, int coll) const = 0;
    virtual void SetElementAligment(engine::RectTransform* elementTransform) const = 0;
    virtual ::Alignment Alignment() const = 0;
    virtual void SetPanelSize(engine::RectTransform* transform, int rowsCount) const = 0;
};

// Both alignments hang the grid and its tiles from one top corner.
class CornerBiasAligner : public IBiasAligner {
public:
    void SetPanelAligment(engine::RectTransform* panelTransform) const override;
    void SetElementAligment(engine::RectTransform* elementTransform) const override { SetPanelAligment(elementTransform); }

    engine::Vector2 itemSize;
    BiasAligmentData data;

protected:
    CornerBiasAligner(engine::Vector2 elementSize, BiasAligmentData aligmentData, engine::Vector2 corner)
        : itemSize(elementSize), data(aligmentData), corner_(corner) {}

private:
    engine::Vector2 corner_;
};

class RightBiasAligner : public CornerBiasAligner {
public:
    RightBiasAligner(engine::Vector2 elementSize, BiasAligmentData aligmentData)
        : CornerBiasAligner(elementSize, aligmentData, {1, 1}) {}
    engine::Vector2 ElementAnchoredPosition(int row, int coll) const override;
    ::Alignment Alignment() const override { return ::Alignment::Right; }
    // Also logs the new size.
    void SetPanelSize(engine::RectTransform* transform, int rowsCount) const override;
};

// Reserves one more row shift in its width than the right alignment.
class LeftBiasAligner : public CornerBiasAligner {
public:
    LeftBiasAligner(engine::Vector2 elementSize, BiasAligmentData aligmentData)
        : CornerBiasAligner(elementSize, aligmentData, {0, 1}) {}
    engine::Vector2 ElementAnchoredPosition(int row, int coll) const override;
    ::Alignment Alignment() const override { return ::Alignment::Left; }
    void SetPanelSize(engine::RectTransform* transform, int rowsCount) const override;
};

struct BiassAlignerFactory {
    // None for an alignment other than Right or Left.
    static std::unique_ptr<IBiasAligner> CreateBiasAligner(Alignment alignment, engine::Vector2 elementSize,
                                                          BiasAligmentData aligmentData);
};
