// A read-only JSON tree for large data files made mostly of numbers (the shape descriptions of
// pictures): one flat array of nodes, numbers read by std::from_chars. Text reads as nlohmann reads
// it; a string with escapes or bytes past ASCII is decoded by nlohmann.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonScan {
  public:
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
    struct Node {
        Kind kind = Kind::Null;
        bool flag = false;
        uint32_t end = 0;  // the index past this node's own nodes
        double number = 0;
        std::string_view text;  // a string's
        std::string_view key;   // its key, under an object
    };

    // Throws std::runtime_error (or nlohmann's parse error) when the text is no JSON, or nests deeper
    // than any data file does. The nodes' views point into the text: it outlives the tree.
    explicit JsonScan(std::string_view text);
    JsonScan(const JsonScan&) = delete;
    JsonScan& operator=(const JsonScan&) = delete;

    const Node& root() const { return nodes_.front(); }
    // The elements of an array or the values of an object, in order.
    std::vector<const Node*> Children(const Node& n) const;
    size_t Size(const Node& n) const;
    // Null past the end, or when not an array.
    const Node* At(const Node& array, size_t i) const;
    // The value of the key's last occurrence, or null (also when not an object).
    const Node* Member(const Node& object, std::string_view key) const;

  private:
    struct Reader;
    uint32_t IndexOf(const Node& n) const { return static_cast<uint32_t>(&n - nodes_.data()); }
    std::vector<Node> nodes_;
    std::deque<std::string> decoded_;  // strings that had escapes, where the nodes' views point
};

}  // namespace engine
