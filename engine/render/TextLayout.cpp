/*
 * Splits text into paragraphs at newlines, and each paragraph into segments that are packed
 * greedily into lines up to maxWidth. Font measures at the whole pixel size and the results are
 * divided by scale, so widths and heights come out in layout units. Make fills the structure;
 * width() and height() only read it.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

namespace engine {

namespace {
// Covers CJK punctuation, kana, ideographs and the full-width and half-width forms. Scripts
// outside these ranges, such as Hangul, break only at spaces.
bool BreaksAround(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::string TrimEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Segments of a paragraph that a line may break between: a word with its trailing spaces, or one CJK character.
std::vector<std::string> Segments(const std::string& p) {
    std::vector<std::string> out;
    std::string cur;
    // Set once spaces follow a word, so the next other character closes the segment: "ab  cd"
    // gives "ab  " and "cd".
    bool inSpaces = false;
    for (size_t i = 0; i < p.size();) {
        size_t start = i;
        char32_t c = NextCodePoint(p, i);
        std::string ch = p.substr(start, i - start);
        if (BreaksAround(c)) {
            // The word collected so far goes out first, or it would land after the character that
            // ended it.
            if (!cur.empty()) out.push_back(cur);
            out.push_back(ch);
            cur.clear();
            inSpaces = false;
            continue;
        }
        if (c == ' ') {
            inSpaces = true;
        } else if (inSpaces) {
            out.push_back(cur);
            cur.clear();
            inSpaces = false;
        }
        cur += ch;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}
}  // namespace

int TextLayout::PixelSize(int fontSize, float scale) { return std::max(1, int(std::lround(fontSize * scale))); }

float TextLayout::width() const {
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return w;
}

float TextLayout::height() const {
    if (lines.empty()) return 0;
    // Spacing counts only between lines: three lines of height 10 at spacing 1.5 take 10 * (1 + 2
    // * 1.5) = 40.
    return lineHeight * (1 + (lines.size() - 1) * lineSpacing);
}

TextLayout TextLayout::Make(const std::string& text, int fontSize, FontStyle style, float maxWidth, float spacing, float scale) {
    TextLayout out;
    out.fontSize = fontSize;
    out.lineSpacing = spacing;
    // The measurements below are divided by scale, so zero or a negative value becomes 1.
    scale = scale > 0 ? scale : 1;
    int px = PixelSize(fontSize, scale);
    out.lineHeight = Font::LineHeight(px, Font::NeedsCjkFace(text)) / scale;
    auto measure = [&](const std::string& s) { return Font::MeasureWidth(s, px, style) / scale; };
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth < 0) {
            out.lines.push_back({para, measure(para)});
        } else {
            std::string line;
            auto flush = [&] {
                std::string t = TrimEnd(line);
                out.lines.push_back({t, measure(t)});
                line.clear();
            };
            for (const std::string& segment : Segments(para)) {
                // Trailing spaces do not count towards the width, so they never push a word down.
                // The 0.01 absorbs float error, and an empty line takes any segment, however wide.
                if (line.empty() || measure(TrimEnd(line + segment)) <= maxWidth + 0.01f) {
                    line += segment;
                    if (measure(TrimEnd(line)) <= maxWidth + 0.01f) continue;
                    // A word wider than the whole line breaks between its characters.
                    std::string word = line;
                    line.clear();
                    // Only a segment that began the line gets here. Its last piece stays in line
                    // unflushed, so the following segment can continue behind it.
                    for (size_t i = 0; i < word.size();) {
                        size_t s = i;
                        NextCodePoint(word, i);
                        std::string ch = word.substr(s, i - s);
                        if (!line.empty() && measure(TrimEnd(line + ch)) > maxWidth + 0.01f) flush();
                        line += ch;
                    }
                    continue;
                }
                flush();
                line = segment;
            }
            // Runs for an empty paragraph too, so "a\n\nb" gives three lines and empty text gives
            // one.
            flush();
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace engine
