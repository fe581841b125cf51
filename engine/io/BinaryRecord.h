// Typed records in binary object files: a struct declares its class name and fields once, and
// converts to and from the object graph; lists become the platform's generic lists.
//
//   struct NewItemTagData { std::vector<int> triedOnNewItems; };
//   ENGINE_BINARY_RECORD(NewItemTagData, "NewItemTagData", triedOnNewItems)
//
// Reading is strict about shapes (a member of another type, or an object of another class, makes
// the whole read fail) and lenient about absent members (they keep their defaults).
#pragma once
#include "engine/runtime/ApplicationIdentity.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/io/BinaryObject.h"
#include "engine/io/Json.h"  // the field-list expansion

namespace engine::nrbf {

// Becomes part of the generic list names, as the qualifier of System element types. ListItems
// matches a list by the start of its name, so this text affects what is written and not which
// lists can be read.
inline constexpr const char* kSystemLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The library name the program hands in (ApplicationIdentity).
inline const std::string& GameLibrary() { return ApplicationIdentity::Get().binaryLibrary; }

// A date and time as the format stores it: 100 ns ticks since 0001-01-01 and a kind (0 unspecified,
// 1 UTC, 2 local) in the top two bits.
struct DateTime {
    // Must fit in 62 bits: ToBinary masks off the two bits above, where the kind goes.
    int64_t ticks = 0;
    int kind = 0;
    bool operator==(const DateTime&) const = default;
};

// --- Type descriptions: the declared member type and the full type name used in generic lists.
template <class T>
struct Type;

// Describes a C++ type that is stored as a bare primitive. The primitive flag lets the constrained
// ToBinary and FromBinary templates accept it, and kind is the tag they write and insist on when
// reading. Type has no general definition, so a field whose type has no description does not
// compile.
#define ENGINE_BINARY_PRIMITIVE(CppType, Prim, FullName)                                       \
    template <>                                                                                \
    struct Type<CppType> {                                                                     \
        static MemberType Member() { return {BinaryType::Primitive, Primitive::Prim, {}, {}}; } \
        static std::string Name() { return FullName; }                                         \
        static std::string Library() { return kSystemLibrary; }                                \
        static constexpr bool primitive = true;                                                \
        static constexpr Primitive kind = Primitive::Prim;                                     \
    };
// The C++ type must be able to hold what its tag promises: a value travels as a 64-bit integer or
// a double and is cast back to this type on reading.
ENGINE_BINARY_PRIMITIVE(bool, Boolean, "System.Boolean")
ENGINE_BINARY_PRIMITIVE(uint8_t, Byte, "System.Byte")
ENGINE_BINARY_PRIMITIVE(int16_t, Int16, "System.Int16")
ENGINE_BINARY_PRIMITIVE(int32_t, Int32, "System.Int32")
ENGINE_BINARY_PRIMITIVE(int64_t, Int64, "System.Int64")
ENGINE_BINARY_PRIMITIVE(float, Single, "System.Single")
ENGINE_BINARY_PRIMITIVE(double, Double, "System.Double")
ENGINE_BINARY_PRIMITIVE(DateTime, DateTime, "System.DateTime")
#undef ENGINE_BINARY_PRIMITIVE

template <>
struct Type<std::string> {
    // The empty braces leave the primitive at 0, which names no enumerator; that field has meaning
    // just for Primitive and PrimitiveArray members.
    static MemberType Member() { return {BinaryType::String, {}, {}, {}}; }
    static std::string Name() { return "System.String"; }
    static std::string Library() { return kSystemLibrary; }
    // False sends ElementArray past its primitive branch to the string one.
    static constexpr bool primitive = false;
};
// An optional is declared exactly as the type it wraps. Whether it is empty shows in the value,
// which is then null, and never in the declared type.
template <class T>
struct Type<std::optional<T>> : Type<T> {};
// A pointer likewise takes the description of what it points to, so a record's member type is the
// same whether the record is held directly or by pointer.
template <class T>
struct Type<std::shared_ptr<T>> : Type<T> {};
template <class T>
struct Type<std::vector<T>> {
    // Built recursively from the element's name and library. A vector of int32_t gives
    // List`1[[System.Int32, followed by kSystemLibrary and ]], and a vector of vectors wraps that
    // whole name once more.
    static std::string Name() {
        return "System.Collections.Generic.List`1[[" + Type<T>::Name() + ", " + Type<T>::Library() + "]]";
    }
    // The library stays empty because a SystemClass member is described by its class name alone.
    static MemberType Member() { return {BinaryType::SystemClass, {}, Name(), {}}; }
    static std::string Library() { return kSystemLibrary; }
    static constexpr bool primitive = false;
};

// --- Value conversions.
template <class T>
    requires Type<T>::primitive
Value ToBinary(const T& v) {
    if constexpr (std::is_same_v<T, DateTime>) {
        // Packs the kind above the 62 tick bits. Ticks 5 with kind 2 give 0x8000000000000005,
        // which is negative as an int64_t; that is expected, since the integer is used here as a
        // bit pattern.
        return Value::Of(Primitive::DateTime, (v.ticks & 0x3FFFFFFFFFFFFFFFLL) | (int64_t(v.kind & 3) << 62));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value::Real(Type<T>::kind, v);
    } else {
        // Signed types are sign-extended, so -1 stays -1 in 64 bits, and a bool becomes 0 or 1.
        return Value::Of(Type<T>::kind, static_cast<int64_t>(v));
    }
}
template <class T>
    requires Type<T>::primitive
bool FromBinary(const Value& v, T& out) {
    // The tag must match exactly and no widening is done: an Int16 value does not read into an
    // int32_t field, even though it would fit. This is also what keeps the narrowing casts below
    // within range for values that ToBinary made.
    if (v.kind != Value::Kind::Primitive || v.primitive != Type<T>::kind) return false;
    if constexpr (std::is_same_v<T, DateTime>) {
        out.ticks = v.integer & 0x3FFFFFFFFFFFFFFFLL;
        // The shift is done unsigned so that a set top bit is not copied downwards. For
        // 0x8000000000000005 it yields kind 2, and the mask above yields ticks 5.
        out.kind = static_cast<int>((static_cast<uint64_t>(v.integer) >> 62) & 3);
    } else if constexpr (std::is_floating_point_v<T>) {
        // A float was widened to double on the way in, which is exact, so casting it back restores
        // the same value.
        out = static_cast<T>(v.real);
    } else {
        out = static_cast<T>(v.integer);
    }
    return true;
}
// An empty string is written as an empty text and not as null. Since null also reads as empty, a
// null member turns into an empty text once it is read and saved again.
inline Value ToBinary(const std::string& v) { return Value::String(v); }
inline bool FromBinary(const Value& v, std::string& out) {
    if (v.isNull()) {
        out.clear();  // a null text reads as empty
        return true;
    }
    if (v.kind != Value::Kind::String) return false;
    out = v.text;
    return true;
}
// Optionals of primitives inherit the primitive flag and so match the general template too; this
// overload is still chosen because its parameter is the more specialised one.
template <class T>
Value ToBinary(const std::optional<T>& v) {
    return v ? ToBinary(*v) : Value::Null();
}
template <class T>
bool FromBinary(const Value& v, std::optional<T>& out) {
    // Null is settled here before the wrapped type sees it, so an optional string tells null from
    // empty where a plain string cannot.
    if (v.isNull()) {
        out.reset();
        return true;
    }
    // Read into a separate item, so that out keeps its former value when the conversion fails.
    T item{};
    if (!FromBinary(v, item)) return false;
    out = std::move(item);
    return true;
}
// Writes the pointee in place, with no trace of the pointer: the same value results as for a T
// held directly.
template <class T>
Value ToBinary(const std::shared_ptr<T>& v) {
    return v ? ToBinary(*v) : Value::Null();
}
template <class T>
bool FromBinary(const Value& v, std::shared_ptr<T>& out) {
    if (v.isNull()) {
        out.reset();
        return true;
    }
    // A new object is made for each read instead of filling the old one, so other holders of the
    // former pointee see no change, and out is replaced after a full success.
    auto item = std::make_shared<T>();
    if (!FromBinary(v, *item)) return false;
    out = std::move(item);
    return true;
}

namespace detail {
// Makes an empty array whose element kind follows from T alone, so that an empty list still
// declares what it would contain.
template <class T>
std::shared_ptr<Array> ElementArray() {
    auto a = std::make_shared<Array>();
    // The order of the branches matters: primitives go first, then strings, and whatever is left
    // counts as a class.
    if constexpr (Type<T>::primitive) {
        a->element = Array::Element::Primitive;
        a->primitive = Type<T>::kind;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        // Optional strings share the string array, with a null item standing for an empty
        // optional.
        a->element = Array::Element::String;
    } else {
        // Records, enumerations and nested lists end up here. For a nested list the class name is
        // the full List`1 name and the library is kSystemLibrary.
        a->element = Array::Element::Class;
        a->className = Type<T>::Name();
        a->library = Type<T>::Library();
    }
    return a;
}
// The elements of a generic list object, or of a bare array; none when it is neither.
const std::vector<Value>* ListItems(const Value& v, size_t& size);
}  // namespace detail

// Builds the list object that ListItems takes apart again. The object's library stays empty, which
// marks a class of the platform itself. Elements convert through the ToBinary overload for their
// own type, so lists nest.
template <class T>
Value ToBinary(const std::vector<T>& list) {
    auto items = detail::ElementArray<T>();
    for (const auto& item : list) items->items.push_back(ToBinary(item));
    auto o = std::make_shared<Object>();
    o->className = Type<std::vector<T>>::Name();
    // No declared type is passed here: Add takes it from the value, which is possible because the
    // array is never null, even for an empty list.
    o->Add("_items", Value::Of(items));
    o->Add("_size", Value::Int32(static_cast<int32_t>(list.size())));
    // Filled in as a member of the platform's list, with the element count as its value; ListItems
    // does not look at it. A list of 7 and 9 is written with two items, _size 2 and _version 2.
    o->Add("_version", Value::Int32(static_cast<int32_t>(list.size())));
    return Value::Of(o);
}
// Accepts a list object or a bare array. A null value is neither and fails, unlike a null string.
// The list's element type name is not compared; a wrong element type shows when the first item
// fails to convert.
template <class T>
bool FromBinary(const Value& v, std::vector<T>& out) {
    size_t size = 0;
    const auto* items = detail::ListItems(v, size);
    if (!items) return false;
    // From here on out is overwritten. If a later item fails, it holds the items read so far, so a
    // caller must discard it when the result is false.
    out.clear();
    out.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        // Converting into a local and then moving it in also works for vector<bool>, whose
        // elements cannot be bound to a bool reference.
        T item{};
        if (!FromBinary((*items)[i], item)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

namespace detail {
bool ClassMatches(const Value& v, const std::string& className);
template <class T>
void AddField(Object& o, const char* name, const T& field) {
    o.Add(name, ToBinary(field), Type<T>::Member());
}
// A missing member counts as success and leaves the field untouched, while a member that is
// present but null goes to FromBinary, where the field's type decides. So null empties an optional
// but fails an int32_t.
template <class T>
bool ReadField(const Object& o, const char* name, T& field) {
    const Value* v = o.Get(name);
    return !v || FromBinary(*v, field);  // absent: the default stands
}
}  // namespace detail

}  // namespace engine::nrbf

// Relies on the names object and record in the function it expands into. The field's C++ name
// becomes the member name in the file, so renaming a field means older files no longer supply it
// and it silently keeps its default.
#define ENGINE_BINARY_ADD_FIELD(field) ::engine::nrbf::detail::AddField(*object, #field, record.field);
// The && stops at the first field that fails, so later fields are not read and the record may be
// partly filled. It dereferences v.object, so v must already be known to hold an object.
#define ENGINE_BINARY_READ_FIELD(field) ok = ok && ::engine::nrbf::detail::ReadField(*v.object, #field, record.field);

// Shared by records and enumerations, since both are written as objects of a named class.
// GameLibrary() is called on each use and not stored, so the library name is whatever
// ApplicationIdentity holds at that moment.
#define ENGINE_BINARY_TYPE(Type_, ClassName)                                                                       \
    template <>                                                                                                    \
    struct engine::nrbf::Type<Type_> {                                                                             \
        static MemberType Member() { return {BinaryType::Class, {}, ClassName, GameLibrary()}; }                    \
        static std::string Name() { return ClassName; }                                                            \
        static std::string Library() { return GameLibrary(); }                                                      \
        static constexpr bool primitive = false;                                                                   \
    };

// Declares a record's binary form, at namespace scope outside any namespace, after its definition.
#define ENGINE_BINARY_RECORD(Type_, ClassName, ...)                                                                \
    ENGINE_BINARY_TYPE(Type_, ClassName)                                                                           \
    inline void AddBinaryFields(::engine::nrbf::Object* object, const Type_& record) {                            \
        ENGINE_JSON_FOR_EACH(ENGINE_BINARY_ADD_FIELD, __VA_ARGS__)                                                 \
        (void)object;                                                                                              \
        (void)record;                                                                                              \
    }                                                                                                              \
    inline bool ReadBinaryFields(const ::engine::nrbf::Value& v, Type_& record) {                                  \
        bool ok = true;                                                                                            \
        ENGINE_JSON_FOR_EACH(ENGINE_BINARY_READ_FIELD, __VA_ARGS__)                                                \
        (void)record;                                                                                              \
        return ok;                                                                                                 \
    }                                                                                                              \
    ENGINE_BINARY_CONVERSIONS(Type_, ClassName)

// The same for a record derived from another record: the base's fields come first.
#define ENGINE_BINARY_RECORD_DERIVED(Type_, Base, ClassName, ...)                                                  \
    ENGINE_BINARY_TYPE(Type_, ClassName)                                                                           \
    inline void AddBinaryFields(::engine::nrbf::Object* object, const Type_& record) {                            \
        AddBinaryFields(object, static_cast<const Base&>(record));                                                 \
        ENGINE_JSON_FOR_EACH(ENGINE_BINARY_ADD_FIELD, __VA_ARGS__)                                                 \
    }                                                                                                              \
    inline bool ReadBinaryFields(const ::engine::nrbf::Value& v, Type_& record) {                                  \
        bool ok = ReadBinaryFields(v, static_cast<Base&>(record));                                                 \
        ENGINE_JSON_FOR_EACH(ENGINE_BINARY_READ_FIELD, __VA_ARGS__)                                                \
        return ok;                                                                                                 \
    }                                                                                                              \
    ENGINE_BINARY_CONVERSIONS(Type_, ClassName)

// Supplies the ToBinary and FromBinary overloads that the list, optional, pointer and field
// templates find through the record's own namespace. The class test must come before
// ReadBinaryFields, which dereferences the object. It compares the full class name and not the
// library, so a derived record's object does not read as its base. A derived record calls its
// base's AddBinaryFields and ReadBinaryFields directly, because these make no class test and
// create no object of their own.
#define ENGINE_BINARY_CONVERSIONS(Type_, ClassName)                                                                \
    inline ::engine::nrbf::Value ToBinary(const Type_& record) {                                                   \
        auto object = std::make_shared<::engine::nrbf::Object>();                                                  \
        object->className = ClassName;                                                                             \
        object->library = ::engine::nrbf::GameLibrary();                                                            \
        AddBinaryFields(object.get(), record);                                                                     \
        return ::engine::nrbf::Value::Of(object);                                                                  \
    }                                                                                                              \
    inline bool FromBinary(const ::engine::nrbf::Value& v, Type_& record) {                                        \
        return ::engine::nrbf::detail::ClassMatches(v, ClassName) && ReadBinaryFields(v, record);                 \
    }

// An enumeration stored as the platform does: a boxed object of the enum's class with "value__".
#define ENGINE_BINARY_ENUM(Enum, ClassName)                                                                        \
    ENGINE_BINARY_TYPE(Enum, ClassName)                                                                            \
    inline ::engine::nrbf::Value ToBinary(const Enum& value) {                                                     \
        auto object = std::make_shared<::engine::nrbf::Object>();                                                  \
        object->className = ClassName;                                                                             \
        object->library = ::engine::nrbf::GameLibrary();                                                            \
        object->Add("value__", ::engine::nrbf::Value::Int32(static_cast<int32_t>(value)));                         \
        return ::engine::nrbf::Value::Of(object);                                                                  \
    }                                                                                                              \
    inline bool FromBinary(const ::engine::nrbf::Value& v, Enum& value) {                                          \
        int32_t raw = 0;                                                                                           \
        const ::engine::nrbf::Value* inner = v.kind == ::engine::nrbf::Value::Kind::Object ? v.object->Get("value__") : &v; \
        if (!inner || !FromBinary(*inner, raw)) return false;                                                      \
        value = static_cast<Enum>(raw);                                                                            \
        return true;                                                                                               \
    }
