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

class RightBiasAligner : public IBiasAligner {
public:
    RightBiasAligner(engine::Vector2 elementSize, BiasAligmentData aligmentData) : itemSize(elementSize), data(aligmentData) {}
    void SetPanelAligment(engine::RectTransform* panelTransform) const override;
    engine::Vector2 ElementAnchoredPosition(int row, int coll) const override;
    void SetElementAligment(engine::RectTransform* elementTransform) const override { SetPanelAligment(elementTransform); }
    ::Alignment Alignment() const override { return ::Alignment::Right; }
    void SetPanelSize(engine::RectTransform* transform, int rowsCount) const override;

    engine::Vector2 itemSize;
    BiasAligmentData data;
};

class LeftBiasAligner : public IBiasAligner {
public:
    LeftBiasAligner(engine::Vector2 elementSize, BiasAligmentData aligmentData) : itemSize(elementSize), data(aligmentData) {}
    void SetPanelAligment(engine::RectTransform* panelTransform) const override;
    engine::Vector2 ElementAnchoredPosition(int row, int coll) const override;
    void SetElementAligment(engine::RectTransform* elementTransform) const override { SetPanelAligment(elementTransform); }
    ::Alignment Alignment() const override { return ::Alignment::Left; }
    void SetPanelSize(engine::RectTransform* transform, int rowsCount) const override;

    engine::Vector2 itemSize;
    BiasAligmentData data;
};

struct BiassAlignerFactory {
    // None for an alignment other than Right or Left.
    static std::unique_ptr<IBiasAligner> CreateBiasAligner(Alignment alignment, engine::Vector2 elementSize,
                                                          BiasAligmentData aligmentData);
};
