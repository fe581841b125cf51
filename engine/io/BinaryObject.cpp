/*
 * Builds and queries the in-memory graph that BinaryFormat reads and writes. The factories set the
 * kind together with the one field that belongs to it, so code that switches on the kind knows
 * which field to use. Type derives a member declaration from a value, and Object keeps names,
 * values and types as parallel lists.
 */
#include "engine/io/BinaryObject.h"

namespace engine::nrbf {

Value Value::Of(Primitive p, int64_t v) {
    Value out;
    out.kind = Kind::Primitive;
    out.primitive = p;
    out.integer = v;
    return out;
}

// Floating values live in real, the other numbers in integer; the writer picks the field by type.
Value Value::Real(Primitive p, double v) {
    Value out;
    out.kind = Kind::Primitive;
    out.primitive = p;
    out.real = v;
    return out;
}

Value Value::String(std::string v) {
    Value out;
    out.kind = Kind::String;
    out.text = std::move(v);
    return out;
}

Value Value::Of(std::shared_ptr<Object> o) {
    Value out;
    // A null pointer gives a default value, so a value made here with kind Object has an object to
    // follow.
    if (!o) return out;
    out.kind = Kind::Object;
    out.object = std::move(o);
    return out;
}

Value Value::Of(std::shared_ptr<Array> a) {
    Value out;
    if (!a) return out;
    out.kind = Kind::Array;
    out.array = std::move(a);
    return out;
}

MemberType Value::Type() const {
    MemberType t;
    switch (kind) {
        case Kind::Null: break;
        case Kind::Primitive:
            t.type = BinaryType::Primitive;
            t.primitive = primitive;
            break;
        case Kind::String: t.type = BinaryType::String; break;
        case Kind::Object:
            t.type = object->library.empty() ? BinaryType::SystemClass : BinaryType::Class;
            t.className = object->className;
            t.library = object->library;
            break;
        case Kind::Array:
            switch (array->element) {
                case Array::Element::Primitive:
                    t.type = BinaryType::PrimitiveArray;
                    t.primitive = array->primitive;
                    break;
                case Array::Element::String: t.type = BinaryType::StringArray; break;
                case Array::Element::Object: t.type = BinaryType::ObjectArray; break;
                case Array::Element::Class:
                    t.type = BinaryType::Class;
                    // An array of class Item is declared as Item[].
                    t.className = array->className + "[]";
                    t.library = array->library;
                    break;
            }
            break;
    }
    return t;
}

void Object::Add(std::string name, Value value, MemberType type) {
    names.push_back(std::move(name));
    values.push_back(std::move(value));
    types.push_back(std::move(type));
}

// An exact name wins over a suffix match, and null means not found. The pointer is into values, so
// a later Add may invalidate it.
const Value* Object::Get(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return &values[i];
    // Finds a member stored with a prefix: "hp" matches "Base+hp", where index 7 - 2 - 1 = 4 is
    // the plus sign. The first match wins.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        if (n.size() > name.size() && n.compare(n.size() - name.size(), name.size(), name) == 0 &&
            n[n.size() - name.size() - 1] == '+')
            return &values[i];
    }
    return nullptr;
}

}  // namespace engine::nrbf
