/*
 * Measures text at the label's scaled font size and cuts it to fit the label's rectangle on a
 * given number of lines. FormatString calls ParseString, which splits a candidate with
 * SplitStringInNPieces, measures the pieces and drops characters from the end until they fit.
 * Nothing is kept between calls.
 */
#include "core/ui/FontHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Utf8.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

// Walks up from the label to the nearest object with a CanvasScaler and takes the scale from its
// Canvas, or its own x scale when it has no Canvas.
float FontHelper::FindScale(const engine::Text* textComponent) {
    for (engine::Transform* t = textComponent->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<engine::CanvasScaler>()) {
            auto* canvas = t->gameObject()->GetComponent<engine::Canvas>();
            return canvas ? canvas->scaleFactor : t->localScale().x;
        }
    return 1;
}

float FontHelper::GetWidthOfString(const engine::Text* textComponent, const std::string& text) {
    float scale = FindScale(textComponent);
    // Measured at a whole pixel size, then divided back into canvas units: font size 25 at scale
    // 1.5 is measured at 37, and 300 pixels count as 200 units.
    int size = static_cast<int>(std::floor(textComponent->fontSize * scale));
    return engine::Font::MeasureWidth(text, std::max(1, size), textComponent->fontStyle) / scale;
}

float FontHelper::GetHeightOfString(const engine::Text* textComponent, const std::string& text) {
    return engine::Font::GlyphHeight(text, textComponent->fontSize);
}

bool FontHelper::IsStringWidthFittingInTextComponentArea(const engine::Text* textComponent, const std::string& text) {
    // Strict, with both sides rounded against the text: a width of 99.2 becomes 100 and does not
    // fit an area of 100.9.
    return std::ceil(GetWidthOfString(textComponent, text)) < std::floor(textComponent->rectTransform()->rect().width);
}

// Gives n pieces for a positive n, unused ones empty. Five characters in three pieces: 5 / 3
// rounds to 2, the first piece gets two, and as 2 + 2 reaches 4 the second takes the other three.
std::vector<std::string> FontHelper::SplitStringInNPieces(const std::string& text, int n) {
    if (n <= 0) return {};
    std::vector<char32_t> chars = engine::Utf8::Decode(text);
    int length = static_cast<int>(chars.size());
    int pieceLength = static_cast<int>(std::nearbyint(static_cast<double>(length) / n));  // halves to even
    auto piece = [&](int from, int to) {
        return engine::Utf8::Encode(std::vector<char32_t>(chars.begin() + from, chars.begin() + to));
    };
    std::vector<std::string> pieces(n);
    int start = 0;
    bool takeRest = false;
    for (int i = 0; i < n && start < length; ++i) {
        if (takeRest || i == n - 1) {
            pieces[i] = piece(start, length);
            break;
        }
        int end = std::min(start + pieceLength, length);
        pieces[i] = piece(start, end);
        start = end;
        // A next piece that would reach the second-to-last character takes everything left.
        takeRest = end + pieceLength >= length - 1;
    }
    return pieces;
}

std::string FontHelper::ParseString(const engine::Text* textComponent, std::string text, int maxLines,
                                    const std::string& suffix, bool& removedCharFromOrginalString) {
    removedCharFromOrginalString = false;
    engine::Rect area = textComponent->rectTransform()->rect();
    auto fits = [&](const std::string& candidate) {
        std::vector<std::string> lines = SplitStringInNPieces(candidate, maxLines);
        if (lines.empty()) return true;
        lines.back() += suffix;
        float height = 0;
        for (const std::string& line : lines) {
            if (GetWidthOfString(textComponent, line) > area.width) return false;
            height += GetHeightOfString(textComponent, line);
        }
        return height <= area.height;
    };
    while (!fits(text)) {
        if (text.empty()) return suffix;
        // Drops one whole code point per pass, so a multi-byte character is not cut in half and
        // the loop ends at empty text at the latest.
        text.resize(engine::CodePointOffset(text, engine::CodePointCount(text) - 1));
        removedCharFromOrginalString = true;
    }
    std::vector<std::string> lines = SplitStringInNPieces(text + suffix, maxLines);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    return joined;
}

std::string FontHelper::FormatString(const engine::Text* textComponent, const std::string& text, int maxLines,
                                     const std::string& suffix) {
    bool removed = false;
    // Tried without the suffix first, so a text that fits stays bare; otherwise the second pass
    // starts again from the full text.
    std::string plain = ParseString(textComponent, text, maxLines, "", removed);
    if (!removed) return plain;
    return ParseString(textComponent, text, maxLines, suffix, removed);
}
