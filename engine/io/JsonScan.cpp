/*
 * Reads JSON text in one recursive pass into a flat array of nodes, each parent directly before
 * its descendants. A node's end index says where its subtree stops, and the lookups use it to hop
 * from sibling to sibling without visiting what lies between. Plain strings stay as views into the
 * caller's text, while the others are decoded into storage the tree owns. Errors leave the
 * constructor as exceptions, so a half-read tree never reaches a caller.
 */
#include "engine/io/JsonScan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {
// 64 nested arrays or objects are read, the 65th throws; this bounds the recursion of Value.
constexpr int kDeepest = 64;
[[noreturn]] void Broken(const char* what) {
    throw std::runtime_error(std::string("not JSON: ") + what);
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

// The cursor over the text. Space, Expect and Next skip white space first; String, Number and
// Literal start exactly at p, so Value skips it for them.
struct JsonScan::Reader {
    const char* p;
    const char* end;
    JsonScan& tree;
    int depth = 0;

    void Space() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }
    void Expect(char c) {
        Space();
        if (p >= end || *p != c) Broken("a character out of place");
        ++p;
    }
    bool Next(char c) {
        Space();
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }

    // Expects p on the opening quote and leaves it past the closing one. The view returned points
    // into the text or into decoded_.
    std::string_view String() {
        const char* start = ++p;  // past the quote
        bool plain = true;
        for (; p < end && *p != '"'; ++p) {
            auto c = static_cast<unsigned char>(*p);
            // Raw control characters are not allowed in JSON strings and bytes from 0x80 up must
            // be valid UTF-8, so both go to nlohmann to be judged.
            if (c < 0x20 || c >= 0x80) plain = false;
            if (c == '\\') {
                plain = false;
                // Steps over the escaped character, so that \" does not end the string; a
                // backslash as the last byte ends the loop and is refused below.
                if (++p >= end) break;
            }
        }
        if (p >= end) Broken("a string without its end");
        std::string_view inside(start, static_cast<size_t>(p - start));
        ++p;
        if (plain) return inside;
        // Escapes and other bytes checked and decoded as nlohmann does everywhere else.
        std::string quoted;
        quoted.reserve(inside.size() + 2);
        quoted.append("\"").append(inside).append("\"");
        // A deque keeps its elements in place when it grows at the end, so views handed out
        // earlier stay good. In a vector, short strings would move and leave them dangling.
        tree.decoded_.push_back(nlohmann::json::parse(quoted).get<std::string>());
        return tree.decoded_.back();
    }

    // Walks the JSON grammar first, because from_chars alone would accept forms that JSON forbids,
    // such as "1." or "inf".
    double Number() {
        const char* start = p;
        if (p < end && *p == '-') ++p;
        if (p >= end || !Digit(*p)) Broken("a number without digits");
        // A leading zero stands alone: in "012" the number ends after 0, and the caller then
        // refuses the "1" as out of place.
        if (*p == '0')
            ++p;
        else
            while (p < end && Digit(*p)) ++p;
        bool whole = true;
        if (p < end && *p == '.') {
            whole = false;
            if (++p >= end || !Digit(*p)) Broken("a number without digits after its point");
            while (p < end && Digit(*p)) ++p;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            whole = false;
            if (++p < end && (*p == '+' || *p == '-')) ++p;
            if (p >= end || !Digit(*p)) Broken("a number without digits in its exponent");
            while (p < end && Digit(*p)) ++p;
        }
        double v = 0;
        auto [at, ec] = std::from_chars(start, p, v);
        // Below a double's range, a zero (or the nearest tiny one), as nlohmann reads it; past it,
        // refused as nlohmann refuses it.
        if (ec == std::errc::result_out_of_range)
            v = std::strtod(std::string(start, p).c_str(), nullptr);
        else if (ec != std::errc() || at != p)
            Broken("a number unread");
        if (!std::isfinite(v)) Broken("a number past a double's range");
        // "-0.0" and "-0e0" are not whole in this sense and keep their sign.
        return whole && v == 0 ? 0.0 : v;  // "-0" is the whole number 0
    }

    void Literal(std::string_view word) {
        if (static_cast<size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word)
            Broken("an unknown word");
        p += word.size();
    }

    // Reads one value and, through recursion, all that it holds. The key is empty for the root and
    // for array elements.
    void Value(std::string_view key) {
        Space();
        if (p >= end) Broken("a value missing");
        auto at = static_cast<uint32_t>(tree.nodes_.size());
        // Reserves the slot before any child is read, so that the parent precedes its children.
        // The node is filled in a local copy, since reading children may reallocate the array and
        // would invalidate a reference into it.
        tree.nodes_.push_back({});
        Node n;
        n.key = key;
        switch (*p) {
            case '{':
            case '[': {
                bool object = *p == '{';
                char close = object ? '}' : ']';
                ++p;
                if (++depth > kDeepest) Broken("nested too deep");
                n.kind = object ? Kind::Object : Kind::Array;
                if (!Next(close)) {
                    do {
                        std::string_view k;
                        if (object) {
                            Space();
                            if (p >= end || *p != '"') Broken("a key that is no string");
                            k = String();
                            Expect(':');
                        }
                        Value(k);
                    } while (Next(','));
                    // After a comma the loop demands another value, so a trailing comma as in [1,]
                    // is refused.
                    Expect(close);
                }
                --depth;
                break;
            }
            case '"':
                n.kind = Kind::String;
                n.text = String();
                break;
            case 't':
                Literal("true");
                n.kind = Kind::Bool;
                n.flag = true;
                break;
            case 'f':
                Literal("false");
                n.kind = Kind::Bool;
                break;
            case 'n':
                Literal("null");
                break;
            default:
                n.kind = Kind::Number;
                n.number = Number();
        }
        // The array now ends with this value's last descendant. In [1,[2,3],4] the root is node 0
        // with end 6, the inner array is node 2 with end 5, and a node without children ends at
        // its own index plus one.
        n.end = static_cast<uint32_t>(tree.nodes_.size());
        tree.nodes_[at] = n;
    }
};

JsonScan::JsonScan(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Reader r{text.data(), text.data() + text.size(), *this};
    r.Value({});
    // Trailing white space is fine; anything else after the root is an error.
    r.Space();
    if (r.p != r.end) Broken("more after the value");
}

std::vector<const JsonScan::Node*> JsonScan::Children(const Node& n) const {
    std::vector<const Node*> out;
    if (n.kind != Kind::Array && n.kind != Kind::Object) return out;
    // IndexOf works by pointer distance, so the node must be a reference into this tree, not a
    // copy. For [1,[2,3],4] the hops visit nodes 1, 2 and 5.
    for (uint32_t c = IndexOf(n) + 1; c < n.end; c = nodes_[c].end) out.push_back(&nodes_[c]);
    return out;
}

size_t JsonScan::Size(const Node& n) const {
    if (n.kind != Kind::Array && n.kind != Kind::Object) return 0;
    size_t count = 0;
    for (uint32_t c = IndexOf(n) + 1; c < n.end; c = nodes_[c].end) ++count;
    return count;
}

// Walks from the first element at each call, so a loop over all elements is cheaper through
// Children.
const JsonScan::Node* JsonScan::At(const Node& array, size_t i) const {
    if (array.kind != Kind::Array) return nullptr;
    for (uint32_t c = IndexOf(array) + 1; c < array.end; c = nodes_[c].end)
        if (i-- == 0) return &nodes_[c];
    return nullptr;
}

const JsonScan::Node* JsonScan::Member(const Node& object, std::string_view key) const {
    if (object.kind != Kind::Object) return nullptr;
    const Node* found = nullptr;
    // Goes on after a match so that a repeated key yields its last value: {"a":1,"a":2} gives 2.
    for (uint32_t c = IndexOf(object) + 1; c < object.end; c = nodes_[c].end)
        if (nodes_[c].key == key) found = &nodes_[c];
    return found;
}

}  // namespace engine
