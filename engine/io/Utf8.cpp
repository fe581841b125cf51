/*
 * Converts between UTF-8, code points and UTF-16, and changes letter case through compact tables.
 * Every reader of UTF-8 here steps through the text with Next, so malformed input is treated
 * alike: each bad byte counts as one replacement character and reading goes on. Append is the
 * matching writer and never emits a surrogate or a value past U+10FFFF. Case mapping turns one
 * code point into exactly one other, and covers only the ranges listed.
 */
#include "engine/io/Utf8.h"

namespace engine {
namespace {
// Decodes one code point at text[i], advancing i; U+FFFD (one byte consumed) when malformed.
char32_t Next(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // The count of continuation bytes, from the lead byte; 0x80 to 0xBF cannot lead and give -1.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    // Also refuses a sequence cut off by the end of the text, before any byte past it is read.
    if (extra < 0 || b > 0xF4 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return Utf8::kReplacement;
    }
    // Keeps the payload of the lead byte: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82 AC gives
    // 0x2, then 0x82, then 0x20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            // Moves on by one byte only, so a valid character right after a broken lead byte is
            // still read.
            ++i;
            return Utf8::kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // The least value that needs each length. Anything smaller is an overlong form, such as C0 80
    // for zero, and is refused, as are surrogates.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Utf8::kReplacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Both ends are included. A kind other than 0 to 2, as the 3 in the table, sends the lookup to
// kExtBPairs.
struct Range {
    char32_t first, last;
    int kind;  // 0: upper = lower - delta; 1: pairs, upper even; 2: pairs, upper odd
    int delta;
};
// Lower-case ranges and how each maps to upper case.
constexpr Range kLowerRanges[] = {
    {0x61, 0x7A, 0, 0x20},     {0xE0, 0xF6, 0, 0x20},     {0xF8, 0xFE, 0, 0x20},     {0x100, 0x12F, 1, 0},
    {0x132, 0x137, 1, 0},      {0x139, 0x148, 2, 0},      {0x14A, 0x177, 1, 0},      {0x179, 0x17E, 2, 0},
    {0x180, 0x24F, 3, 0},      {0x430, 0x44F, 0, 0x20},   {0x450, 0x45F, 0, 0x50},   {0x460, 0x481, 1, 0},
    {0x48A, 0x4BF, 1, 0},      {0x4C1, 0x4CE, 2, 0},      {0x4D0, 0x52F, 1, 0},
};
// Latin Extended-B pairs of the languages the game shows (Romanian, Croatian, Slovene...), upper even.
constexpr char32_t kExtBPairs[][2] = {{0x218, 0x219}, {0x21A, 0x21B}, {0x1C4, 0x1C6}, {0x1C7, 0x1C9}, {0x1CA, 0x1CC}};

// The single cases first are letters whose partner lies outside the regular ranges. LowerOf calls
// this function to find pairs, so a change to the tables affects both directions.
char32_t UpperOf(char32_t c) {
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if (c == 0x4CF) return 0x4C0;
    for (const auto& r : kLowerRanges) {
        if (c < r.first || c > r.last) continue;
        switch (r.kind) {
            case 0: return c - static_cast<char32_t>(r.delta);
            // Odd code points are lower case here: 0x101 gives 0x100, and 0x100 stays.
            case 1: return (c % 2 == 1) ? c - 1 : c;
            // The other parity: 0x13A gives 0x139.
            case 2: return (c % 2 == 0) ? c - 1 : c;
            default:
                for (const auto& p : kExtBPairs)
                    if (c == p[1] || (p[1] - p[0] == 2 && c == p[0] + 1)) return p[0];
                return c;
        }
    }
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x180 && c <= 0x24F) {
        for (const auto& p : kExtBPairs)
            if (c == p[0] || (p[1] - p[0] == 2 && c == p[0] + 1)) return p[1];
        return c;
    }
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    // Pairs: a code point is upper case when its successor maps back to it.
    if (c + 1 != c && UpperOf(c + 1) == c && c >= 0x100) return c + 1;
    return c;
}
}  // namespace

bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        // A replacement character properly written in the text (EF BF BD) is valid; the same
        // result from any other bytes means they were malformed.
        if (Next(text, i) == kReplacement && !(text.substr(at, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = Next(text, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // 0x1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // The increment inside consumes the second half of the pair. A half without its
            // partner takes the other branch and becomes one replacement character.
            Append(out, 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else {
            Append(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
        }
    }
    return out;
}

size_t Utf8::Utf16Length(std::string_view text) {
    size_t n = 0;
    // Counts what ToUtf16 would produce, malformed bytes included, without building it.
    for (size_t i = 0; i < text.size();) n += Next(text, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::string Utf8::TruncateUtf16(std::string_view text, size_t maxUnits) {
    size_t units = 0, i = 0;
    while (i < text.size()) {
        size_t at = i;
        size_t w = Next(text, i) >= 0x10000 ? 2 : 1;
        // Cuts before a character that would not fit whole, so a surrogate pair is never split:
        // "a" followed by U+1F600 with a limit of 2 gives "a". The bytes kept are the original
        // ones, malformed or not.
        if (units + w > maxUnits) return std::string(text.substr(0, at));
        units += w;
    }
    return std::string(text);
}

char32_t Utf8::ToUpper(char32_t c) { return UpperOf(c); }
char32_t Utf8::ToLower(char32_t c) { return LowerOf(c); }

std::string Utf8::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The byte length can change, as when the two-byte U+0131 becomes "I", so the result cannot be
    // written over the input.
    for (size_t i = 0; i < text.size();) Append(out, UpperOf(Next(text, i)));
    return out;
}

std::string Utf8::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) Append(out, LowerOf(Next(text, i)));
    return out;
}

std::string Utf8::ToUpperAscii(std::string_view text) {
    std::string out(text);
    // Works on bytes: those of a multi-byte character are all 0x80 or above and pass unchanged,
    // and the length stays the same.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return out;
}

}  // namespace engine
