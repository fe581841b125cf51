// A label: UTF-8 text in a rectangle with alignment, wrapping, line spacing, colour and best fit
// between a minimum and maximum size; reports its preferred size to layout.
#pragma once
#include <optional>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() { color = Color::black(); }
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The layout for the present rectangle (the best-fit size chosen when best fit is on).
    TextLayout Layout() const;
    // The font size used after best fit (fontSize without it).
    int fontSizeUsedForBestFit() const { return Layout().fontSize; }
    float preferredWidth() const;
    float preferredHeight() const;
    // Width of a string in this label's font and size (or the given size), in canvas units.
    float MeasureWidth(const std::string& s) const { return MeasureWidth(s, fontSize); }
    float MeasureWidth(const std::string& s, int size) const;
    // Pixels per canvas unit of the canvas holding the label (its scale factor).
    float CanvasScale() const;

    void Draw(UIDrawContext& ctx) override;
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

private:
    TextLayout LayoutAt(int size, float maxWidth) const;
    TextLayout MakeLayout(Rect r) const;
    mutable float lastScale_ = 1;
    // The last layout and what it was made from: most labels stay as they are frame after frame.
    struct LayoutKey {
        std::string text;
        int fontSize, minSize, maxSize, style;
        bool bestFit, wrap;
        float lineSpacing, width, height, scale;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable std::optional<LayoutKey> layoutKey_;
    mutable TextLayout layout_;
    // Layout groups ask for the preferred sizes several times a rebuild.
    float PreferredExtent(int axis, float maxWidth) const;
    mutable std::optional<LayoutKey> preferredKey_[2];
    mutable float preferred_[2] = {};
};

}  // namespace engine
