// UTF-8 text helpers: code points, UTF-16 code units, case mapping for Latin, Latin Extended-A/B and
// Cyrillic (other scripts, CJK among them, stay as they are), and cuts that never split a character.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static bool IsValid(std::string_view text);
    // Malformed bytes decode as U+FFFD each; decoding never fails.
    static std::vector<char32_t> Decode(std::string_view text);
    static std::string Encode(const std::vector<char32_t>& codePoints);
    static void Append(std::string& out, char32_t codePoint);

    static std::u16string ToUtf16(std::string_view text);
    // Unpaired surrogates become U+FFFD.
    static std::string FromUtf16(std::u16string_view units);
    static size_t Utf16Length(std::string_view text);
    // The longest prefix of at most maxUnits UTF-16 code units that ends on a whole character.
    static std::string TruncateUtf16(std::string_view text, size_t maxUnits);

    static char32_t ToUpper(char32_t c);
    static char32_t ToLower(char32_t c);
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    static std::string ToUpperAscii(std::string_view text);
};

}  // namespace engine
