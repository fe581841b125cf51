// The object graph of a binary object file (the MS-NRBF record format): objects with a class name
// and named, typed members; arrays; strings; primitives; null. Shared objects stay shared.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

enum class Primitive : uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};

// How a member is declared: the format's binary type with its extra information.
enum class BinaryType : uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};
struct MemberType {
    BinaryType type = BinaryType::Object;
    Primitive primitive = Primitive::Int32;  // Primitive and PrimitiveArray
    std::string className;                   // SystemClass and Class
    std::string library;                     // Class
};

struct Object;
struct Array;

struct Value {
    enum class Kind { Null, Primitive, String, Object, Array };
    Kind kind = Kind::Null;
    Primitive primitive = Primitive::Int32;
    int64_t integer = 0;  // Boolean, Char (code point), whole numbers (UInt64 as its bits), TimeSpan, DateTime
    double real = 0;      // Single, Double
    std::string text;     // String, Decimal
    std::shared_ptr<Object> object;
    std::shared_ptr<Array> array;

    static Value Null() { return {}; }
    static Value Of(Primitive p, int64_t v);
    static Value Real(Primitive p, double v);
    static Value Bool(bool v) { return Of(Primitive::Boolean, v); }
    static Value Int32(int32_t v) { return Of(Primitive::Int32, v); }
    static Value Single(float v) { return Real(Primitive::Single, v); }
    static Value String(std::string v);
    static Value Of(std::shared_ptr<Object> o);
    static Value Of(std::shared_ptr<Array> a);
    bool isNull() const { return kind == Kind::Null; }
    // The declared type that fits this value (a null value has none: the caller supplies it).
    MemberType Type() const;
};

struct Object {
    std::string className;
    std::string library;  // empty for the platform's own classes
    std::vector<std::string> names;
    std::vector<MemberType> types;
    std::vector<Value> values;

    void Add(std::string name, Value value, MemberType type);
    void Add(std::string name, Value value) {
        MemberType t = value.Type();
        Add(std::move(name), std::move(value), std::move(t));
    }
    // By member name; a base class's member may also carry its class as "Base+name".
    const Value* Get(std::string_view name) const;
};

struct Array {
    enum class Element { Primitive, String, Object, Class };
    Element element = Element::Object;
    Primitive primitive = Primitive::Int32;  // Element::Primitive
    std::string className, library;          // Element::Class
    std::vector<Value> items;
};

}  // namespace engine::nrbf
