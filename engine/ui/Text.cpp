#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Text::CanvasScale() const {
    Canvas* c = canvas();
    if (!c) return 1;
    Canvas* root = c->rootCanvas();
    return root->renderMode == Canvas::RenderMode::WorldSpace ? lastScale_ : (root->scaleFactor > 0 ? root->scaleFactor : 1);
}

TextLayout Text::LayoutAt(int size, float maxWidth) const {
    return TextLayout::Make(text, size, fontStyle, maxWidth, lineSpacing, CanvasScale());
}

TextLayout Text::Layout() const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    LayoutKey key{text,  fontSize, resizeTextMinSize, resizeTextMaxSize, static_cast<int>(fontStyle), resizeTextForBestFit,
                  horizontalOverflow == HorizontalWrapMode::Wrap, lineSpacing, r.width, r.height, CanvasScale()};
    if (layoutKey_ != key) {
        layout_ = MakeLayout(r);
        layoutKey_ = std::move(key);
    }
    return layout_;
}

TextLayout Text::MakeLayout(Rect r) const {
    float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : -1;
    if (!resizeTextForBestFit) return LayoutAt(fontSize, maxWidth);
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    auto fits = [&](int size) {
        TextLayout l = LayoutAt(size, maxWidth);
        return l.width() <= r.width + 0.01f && l.height() <= r.height + 0.01f;
    };
    // A size that splits a word across lines reads badly: prefer the largest one keeping every word
    // whole, then the largest that fits at all; the minimum when none does.
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size();) {
        size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        if (end > i) words.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    auto wholeWords = [&](int size) {
        if (maxWidth < 0) return true;
        for (const std::string& w : words)
            if (MeasureWidth(w, size) > r.width + 0.01f) return false;
        return true;
    };
    // The largest size in [from, to] that is ok, found from a guess outward and then by halves: a
    // size is ok up to a point and not past it, so it is the one a search by halves alone finds,
    // with fewer sizes measured (each new size measures its glyphs afresh).
    auto largest = [&](int from, int to, int guess, auto&& ok) {
        guess = std::clamp(guess, from, to);
        if (ok(guess)) {
            from = guess;
            for (int step = 1; from < to; step *= 2) {
                int next = std::min(to, from + step);
                if (!ok(next)) {
                    to = next - 1;
                    break;
                }
                from = next;
            }
        } else {
            to = guess - 1;
            for (int step = 1; from < to; step *= 2) {
                int next = std::max(from, to - step);
                if (ok(next)) {
                    from = next;
                    break;
                }
                to = next - 1;
            }
        }
        while (from < to) {
            int mid = (from + to + 1) / 2;
            if (ok(mid))
                from = mid;
            else
                to = mid - 1;
        }
        return from;
    };
    // The guess: the largest size, shrunk by as much as its layout overflows (text grows about in
    // step with its size).
    auto guessFrom = [&](int size) {
        TextLayout l = LayoutAt(size, maxWidth);
        float k = std::min(l.width() > 0 ? r.width / l.width() : 1.0f, l.height() > 0 ? r.height / l.height() : 1.0f);
        return static_cast<int>(std::floor(static_cast<float>(size) * std::min(k, 1.0f)));
    };
    // The words alone are cheaper to measure than the laid-out text.
    auto fitsWhole = [&](int size) { return wholeWords(size) && fits(size); };
    if (fitsWhole(lo)) return LayoutAt(largest(lo, hi, guessFrom(hi), fitsWhole), maxWidth);
    if (!fits(lo)) return LayoutAt(lo, maxWidth);
    return LayoutAt(largest(lo, hi, guessFrom(hi), fits), maxWidth);
}

float Text::PreferredExtent(int axis, float maxWidth) const {
    int size = resizeTextForBestFit ? resizeTextMaxSize : fontSize;
    LayoutKey key{text, size, 0, 0, static_cast<int>(fontStyle), false, maxWidth >= 0,
                  lineSpacing, maxWidth, 0, CanvasScale()};
    if (preferredKey_[axis] != key) {
        TextLayout layout = LayoutAt(size, maxWidth);
        preferred_[axis] = axis == 0 ? layout.width() : layout.height();
        preferredKey_[axis] = std::move(key);
    }
    return preferred_[axis];
}

float Text::preferredWidth() const { return PreferredExtent(0, -1); }

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    return PreferredExtent(1, horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : -1);
}

float Text::MeasureWidth(const std::string& s, int size) const {
    float scale = CanvasScale();
    return Font::MeasureWidth(s, TextLayout::PixelSize(size, scale), fontStyle) / scale;
}

void Text::Draw(UIDrawContext& ctx) {
    if (text.empty() || color.a * ctx.alpha <= 0) return;
    Transform::ToWorld toWorld(*transform());
    float scale = PixelScale(ctx, toWorld);
    if (scale <= 0) return;
    lastScale_ = scale;
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    TextLayout layout = Layout();
    int px = TextLayout::PixelSize(layout.fontSize, scale);
    float step = layout.lineHeight * layout.lineSpacing;
    float total = layout.height();
    float top = r.y + r.height - (r.height - total) * VerticalFraction(alignment);
    Color c = Tinted(ctx);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const auto& line = layout.lines[i];
        float lineTop = top - i * step;
        if (verticalOverflow == VerticalWrapMode::Truncate && lineTop - layout.lineHeight < r.y - 0.5f) break;
        auto bmp = ctx.graphics->TextLine(line.text, px, fontStyle);
        if (!bmp) continue;
        float w = bmp->width() / scale, h = bmp->height() / scale;
        float x = r.x + (r.width - w) * HorizontalFraction(alignment);
        // Whole pixels keep glyphs sharp on screen-space canvases.
        Vector2 corners[4];
        Project(ctx, toWorld, {x, lineTop - h, w, h}, corners);
        Vector2 snap{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
        for (auto& p : corners) p += snap;
        ctx.graphics->DrawQuad(corners, c, bmp, {0, 0, float(bmp->width()), float(bmp->height())});
    }
}

}  // namespace engine
