/*
 * Checks the shape of values for the FromBinary templates: one function finds a list's elements
 * and how many of them count, the other tests an object for a record's exact class name.
 */
#include "engine/io/BinaryRecord.h"

namespace engine::nrbf::detail {

const std::vector<Value>* ListItems(const Value& v, size_t& size) {
    if (v.kind == Value::Kind::Array) {
        size = v.array->items.size();
        return &v.array->items;
    }
    if (v.kind != Value::Kind::Object || v.object->className.rfind("System.Collections.Generic.List`1", 0) != 0)
        return nullptr;
    const Value* items = v.object->Get("_items");
    const Value* count = v.object->Get("_size");
    if (!count || count->kind != Value::Kind::Primitive || count->primitive != Primitive::Int32) return nullptr;
    // Static, so the pointer returned for an empty list without an array outlives the call.
    static const std::vector<Value> none;
    if (!items || items->isNull()) {
        size = 0;
        return count->integer == 0 ? &none : nullptr;
    }
    if (items->kind != Value::Kind::Array || count->integer < 0 ||
        static_cast<size_t>(count->integer) > items->array->items.size())
        return nullptr;
    // _items may have spare slots past _size: with 4 slots and _size 3, the first 3 count.
    size = static_cast<size_t>(count->integer);
    return &items->array->items;
}

bool ClassMatches(const Value& v, const std::string& className) {
    return v.kind == Value::Kind::Object && v.object->className == className;
}

}  // namespace engine::nrbf::detail
