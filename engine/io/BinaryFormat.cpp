/*
 * Turns a graph of objects and arrays into MS-NRBF bytes and back. Reading makes one pass over the
 * records, storing what has an id in a table and noting references as slots to fill; the slots are
 * filled after the last record, cycles are refused and the root is handed out. A broken rule
 * throws Failure, which ends in a log line and no value. Writing works through a queue: nested
 * objects go out as references and their own records follow later. Both halves spell out the same
 * field order, so a change to one needs the matching change in the other.
 */
#include "engine/io/BinaryFormat.h"

#include <cstring>
#include <deque>
#include <map>
#include <set>

#include "engine/io/Utf8.h"
#include "engine/runtime/Log.h"

namespace engine::nrbf {
namespace {

// The byte that opens a record and decides how the bytes after it are read. The numbers belong to
// the format and must not be renumbered.
enum Record : uint8_t {
    kHeader = 0, kClassWithId = 1, kSystemClassWithMembers = 2, kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5, kObjectString = 6, kBinaryArray = 7,
    kMemberPrimitiveTyped = 8, kMemberReference = 9, kObjectNull = 10, kMessageEnd = 11, kLibrary = 12,
    kNullMultiple256 = 13, kNullMultiple = 14, kArraySinglePrimitive = 15, kArraySingleObject = 16,
    kArraySingleString = 17,
};

// The fewest bytes one value can take in the stream. ReadArrayItems multiplies it by the length to
// refuse a truncated array before parsing: 1000 Int32 values need 4000 bytes left.
int PrimitiveSize(Primitive p) {
    switch (p) {
        case Primitive::Boolean: case Primitive::Byte: case Primitive::SByte: return 1;
        case Primitive::Int16: case Primitive::UInt16: return 2;
        case Primitive::Int32: case Primitive::UInt32: case Primitive::Single: return 4;
        case Primitive::Int64: case Primitive::UInt64: case Primitive::Double: case Primitive::TimeSpan:
        case Primitive::DateTime: return 8;
        case Primitive::Char: return 1;      // at least; UTF-8
        case Primitive::Decimal: return 1;   // at least; a length-prefixed text
    }
    return 0;
}

// Guards the cast from a stream byte to Primitive: 0, 4 and anything above 16 are refused, so the
// switches over Primitive meet only listed values.
bool KnownPrimitive(uint8_t p) { return p >= 1 && p <= 16 && p != 4; }

// ---------------------------------------------------------------- reading

struct Failure {
    std::string why;
};

// Parses one stream, once: the position, the tables and the running totals start empty and are not
// reset, so a second Run would go on from where the first stopped.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::optional<Value> Run() {
        try {
            // The header is a type byte and four integers: root id, header id, major version and
            // minor version. The two version reads depend on || going left to right.
            if (U8() != kHeader) throw Failure{"no stream header"};
            int32_t root = I32();
            I32();  // header id
            if (I32() != 1 || I32() != 0) throw Failure{"unknown format version"};
            for (;;) {
                uint8_t type = U8();
                if (type == kMessageEnd) break;
                // The returned value can be dropped because objects, arrays and strings have
                // already been put in table_ under their ids, where the fixups and the root lookup
                // find them.
                Value v = ReadRecord(type, 0, false);
                (void)v;
            }
            // References wait until all records are read because they may point forward; Writer
            // itself puts a reference out before the record it names. A reference to a string
            // copies the text, one to an object or array shares it.
            for (auto& [slot, id] : fixups_) {
                auto it = table_.find(id);
                if (it == table_.end()) throw Failure{"reference to a missing object"};
                *slot = it->second;
            }
            auto it = table_.find(root);
            if (it == table_.end() || (it->second.kind != Value::Kind::Object && it->second.kind != Value::Kind::Array))
                throw Failure{"no root object"};
            // The root is copied out before the table is cleared; clearing then frees whatever the
            // root does not reach. The cycle check has to come after the fixups, since references
            // are what can close a loop.
            Value rootValue = it->second;
            CheckAcyclic();
            table_.clear();
            return rootValue;
        } catch (const Failure& f) {
            Debug::LogError("binary file: " + f.why);
        }
        // Reached only after a Failure. Fixups may have been applied in part by then, so dropping
        // the table alone could leave objects holding each other.
        BreakCycles();
        return std::nullopt;
    }

private:
    // The shape of a class, kept so later instances can name it by id. names and types run in
    // parallel: ReadClassInfo fills the first, ReadTypes adds one type for each name.
    struct ClassMeta {
        std::string name, library;
        std::vector<std::string> names;
        std::vector<MemberType> types;
    };

    void Need(size_t n) const {
        // Compares with the bytes left rather than adding n to pos_, which could wrap for a huge
        // n. The subtraction cannot wrap because pos_ stays within the input.
        if (n > in_.size() - pos_) throw Failure{"truncated"};
    }
    uint8_t U8() {
        Need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }
    template <class T>
    T Raw() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, in_.data() + pos_, sizeof(T));  // the format is little-endian, as is the machine
        pos_ += sizeof(T);
        return v;
    }
    int32_t I32() { return Raw<int32_t>(); }
    // Reads a signed count and refuses a negative one before the cast, which would turn -1 into an
    // enormous size. A count equal to the limit is accepted.
    size_t Count(size_t limit) {
        int32_t n = I32();
        if (n < 0 || static_cast<size_t>(n) > limit) throw Failure{"count out of bounds"};
        return static_cast<size_t>(n);
    }
    // The length comes first, seven bits to a byte, lowest bits first, with the top bit set while
    // more follow. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. Five bytes are the most
    // allowed, and the text must fit in what is left before it is copied.
    std::string Text() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw Failure{"bad text length"};
            uint8_t b = U8();
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > 0x7FFFFFFF) throw Failure{"bad text length"};
        Need(length);
        std::string s(in_.substr(pos_, length));
        pos_ += length;
        return s;
    }
    Value ReadPrimitive(Primitive p) {
        switch (p) {
            case Primitive::Boolean: return Value::Of(p, U8() != 0);
            case Primitive::Byte: return Value::Of(p, U8());
            case Primitive::SByte: return Value::Of(p, static_cast<int8_t>(U8()));
            case Primitive::Int16: return Value::Of(p, Raw<int16_t>());
            case Primitive::UInt16: return Value::Of(p, Raw<uint16_t>());
            case Primitive::Int32: return Value::Of(p, Raw<int32_t>());
            case Primitive::UInt32: return Value::Of(p, Raw<uint32_t>());
            case Primitive::Int64: case Primitive::TimeSpan: case Primitive::DateTime:
                return Value::Of(p, Raw<int64_t>());
            // The unsigned value is kept as the same 64 bits in a signed field, so the largest one
            // is held as -1; WritePrimitive puts those bits back unchanged.
            case Primitive::UInt64: return Value::Of(p, static_cast<int64_t>(Raw<uint64_t>()));
            case Primitive::Single: return Value::Real(p, Raw<float>());
            case Primitive::Double: return Value::Real(p, Raw<double>());
            case Primitive::Char: {
                uint8_t b = U8();
                // A character has no length prefix; its first byte tells how many more belong to
                // it. 0xE2 means two more, so three bytes are taken, and a byte below 0xC0 stands
                // alone.
                size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                Need(extra);
                std::string bytes(1, static_cast<char>(b));
                bytes += in_.substr(pos_, extra);
                pos_ += extra;
                return Value::Of(p, Utf8::Decode(bytes).front());
            }
            case Primitive::Decimal: {
                Value v = Value::Of(p, 0);
                v.text = Text();
                return v;
            }
        }
        throw Failure{"unknown primitive type"};
    }
    Primitive PrimitiveType() {
        uint8_t p = U8();
        if (!KnownPrimitive(p)) throw Failure{"unknown primitive type"};
        return static_cast<Primitive>(p);
    }
    // Strings, arrays and objects share one id space. A repeated id is refused, because a
    // reference to it would be ambiguous.
    void Register(int32_t id, const Value& v) {
        if (!table_.emplace(id, v).second) throw Failure{"object id used twice"};
    }
    // Adds to a total for the whole graph, so many middling arrays are stopped just like one huge
    // array. Called before the items are allocated.
    void Elements(size_t n) {
        elements_ += n;
        if (elements_ > BinaryFormat::kMaxElements) throw Failure{"too many elements"};
    }

    ClassMeta ReadClassInfo(int32_t& id) {
        ClassMeta meta;
        id = I32();
        meta.name = Text();
        size_t count = Count(BinaryFormat::kMaxMembers);
        // Each name takes at least its length byte, so a count above the bytes left cannot be met
        // and is refused before the loop.
        Need(count);
        for (size_t i = 0; i < count; ++i) meta.names.push_back(Text());
        return meta;
    }
    void ReadTypes(ClassMeta& meta) {
        // The stream holds the type bytes of all members first and only then their extra details,
        // hence two passes. Merging the loops would read details as type bytes.
        for (size_t i = 0; i < meta.names.size(); ++i) {
            uint8_t t = U8();
            if (t > 7) throw Failure{"unknown member type"};
            MemberType mt;
            mt.type = static_cast<BinaryType>(t);
            meta.types.push_back(mt);
        }
        for (auto& mt : meta.types) {
            switch (mt.type) {
                case BinaryType::Primitive: case BinaryType::PrimitiveArray: mt.primitive = PrimitiveType(); break;
                case BinaryType::SystemClass: mt.className = Text(); break;
                case BinaryType::Class:
                    mt.className = Text();
                    mt.library = LibraryName(I32());
                    break;
                default: break;
            }
        }
    }
    // An id not declared so far gives "?" and reading goes on; the name is not looked up again if
    // the declaration comes afterwards.
    std::string LibraryName(int32_t id) {
        auto it = libraries_.find(id);
        return it == libraries_.end() ? std::string("?") : it->second;  // may be declared later
    }

    Value ReadObject(const ClassMeta& meta, int32_t id, int depth) {
        // A class-with-id record takes nine bytes before its members but copies every member name
        // and type of its class. The running total keeps a small file with many such records from
        // using up memory.
        copied_ += meta.name.size() + meta.names.size() * sizeof(MemberType);
        for (auto& n : meta.names) copied_ += n.size();
        if (copied_ > kMaxCopiedBytes) throw Failure{"too many members"};
        auto object = std::make_shared<Object>();
        object->className = meta.name;
        object->library = meta.library;
        object->names = meta.names;
        object->types = meta.types;
        // The vector gets its final size before any slot is read, because fixups_ keeps addresses
        // of its elements; growing it later would leave them dangling.
        object->values.resize(meta.names.size());
        Value v = Value::Of(object);
        // Registered before its members are read, so the table owns the object while slots point
        // into it, and a nested record that reuses the id is caught.
        Register(id, v);
        for (size_t i = 0; i < meta.types.size(); ++i) {
            if (meta.types[i].type == BinaryType::Primitive) {
                // A primitive member has no record byte of its own; its declared type alone tells
                // how many bytes to take.
                object->values[i] = ReadPrimitive(meta.types[i].primitive);
            } else {
                ReadSlot(object->values[i], depth + 1);
            }
        }
        return v;
    }

    // A member or element that is a record of its own: inline, a reference, or null.
    void ReadSlot(Value& slot, int depth) {
        uint8_t type = U8();
        // Library declarations may stand in front of the record that fills the slot. They fill
        // nothing themselves, so they are stored and skipped.
        while (type == kLibrary) {
            ReadLibrary();
            type = U8();
        }
        if (type == kMemberReference) {
            fixups_.emplace_back(&slot, I32());
            return;
        }
        if (type == kObjectNull) return;
        // A run stands for several consecutive items, while this slot is one member, so only
        // ReadArrayItems can use it.
        if (type == kNullMultiple || type == kNullMultiple256) throw Failure{"null run outside an array"};
        slot = ReadRecord(type, depth, true);
    }

    void ReadLibrary() {
        int32_t id = I32();
        libraries_[id] = Text();
    }

    Value ReadArrayItems(std::shared_ptr<Array> array, int32_t id, size_t length, int depth) {
        Elements(length);
        Value v = Value::Of(array);
        Register(id, v);
        array->items.resize(length);
        if (array->element == Array::Element::Primitive) {
            // The product cannot overflow: length is at most 262144 and the size at most 8. For
            // Char and Decimal this is only a lower bound, so ReadPrimitive still checks each
            // value.
            Need(length * static_cast<size_t>(PrimitiveSize(array->primitive)));
            for (auto& item : array->items) item = ReadPrimitive(array->primitive);
            return v;
        }
        for (size_t i = 0; i < length;) {
            uint8_t type = U8();
            while (type == kLibrary) {
                ReadLibrary();
                type = U8();
            }
            if (type == kNullMultiple256 || type == kNullMultiple) {
                size_t n = type == kNullMultiple256 ? U8() : Count(length);
                // The run must fit in the items left. With length 5 and i at 2, a run of 3 ends
                // the array and a run of 4 is refused. Skipped items keep their default value from
                // the resize.
                if (n > length - i) throw Failure{"null run past the array's end"};
                i += n;
            } else if (type == kMemberReference) {
                fixups_.emplace_back(&array->items[i++], I32());
            } else if (type == kObjectNull) {
                ++i;
            } else {
                // i moves on by one for a record, a reference or a single null, and by n for a
                // run, so the loop ends when every item is accounted for.
                array->items[i++] = ReadRecord(type, depth + 1, true);
            }
        }
        return v;
    }

    // Reads the body of a record whose type byte the caller has taken. It recurses through
    // ReadObject and ReadArrayItems, so the depth limit bounds the call stack; top-level records
    // start at 0 and each slot adds one.
    Value ReadRecord(uint8_t type, int depth, bool nested) {
        if (depth > BinaryFormat::kMaxDepth) throw Failure{"nesting too deep"};
        if (++records_ > BinaryFormat::kMaxElements) throw Failure{"too many records"};
        switch (type) {
            case kLibrary:
                ReadLibrary();
                return {};
            case kClassWithMembersAndTypes:
            case kSystemClassWithMembersAndTypes: {
                int32_t id = 0;
                ClassMeta meta = ReadClassInfo(id);
                ReadTypes(meta);
                if (type == kClassWithMembersAndTypes) meta.library = LibraryName(I32());
                // The first instance of a class carries its definition, stored under that object's
                // own id. Later class-with-id records give this id in place of the names and
                // types.
                metas_[id] = meta;
                return ReadObject(meta, id, depth);
            }
            case kClassWithId: {
                int32_t id = I32();
                auto it = metas_.find(I32());
                if (it == metas_.end()) throw Failure{"class metadata missing"};
                // Copied because nested records may write to metas_ while the members of this one
                // are still being read.
                ClassMeta meta = it->second;
                return ReadObject(meta, id, depth);
            }
            case kObjectString: {
                int32_t id = I32();
                Value v = Value::String(Text());
                Register(id, v);
                return v;
            }
            case kMemberPrimitiveTyped:
                // A typed primitive has no id, so outside a slot nothing could refer to it.
                if (!nested) throw Failure{"stray primitive"};
                return ReadPrimitive(PrimitiveType());
            case kArraySinglePrimitive: {
                int32_t id = I32();
                size_t length = Count(BinaryFormat::kMaxElements);
                auto array = std::make_shared<Array>();
                array->element = Array::Element::Primitive;
                array->primitive = PrimitiveType();
                return ReadArrayItems(array, id, length, depth);
            }
            case kArraySingleObject:
            case kArraySingleString: {
                int32_t id = I32();
                size_t length = Count(BinaryFormat::kMaxElements);
                auto array = std::make_shared<Array>();
                array->element = type == kArraySingleString ? Array::Element::String : Array::Element::Object;
                return ReadArrayItems(array, id, length, depth);
            }
            case kBinaryArray: {
                int32_t id = I32();
                uint8_t shape = U8();
                int32_t rank = I32();
                if (shape != 0 || rank != 1) throw Failure{"only single-dimension arrays are read"};
                size_t length = Count(BinaryFormat::kMaxElements);
                uint8_t t = U8();
                auto array = std::make_shared<Array>();
                switch (t) {
                    case 0: case 7:
                        array->element = Array::Element::Primitive;
                        array->primitive = PrimitiveType();
                        break;
                    case 1: array->element = Array::Element::String; break;
                    case 2: array->element = Array::Element::Object; break;
                    case 3: array->element = Array::Element::Class; array->className = Text(); break;
                    case 4:
                        array->element = Array::Element::Class;
                        array->className = Text();
                        array->library = LibraryName(I32());
                        break;
                    default: throw Failure{"unknown array element type"};
                }
                return ReadArrayItems(array, id, length, depth);
            }
            default: throw Failure{"unknown record type " + std::to_string(type)};
        }
    }

    // Every object of the file, reachable or not, so that no cycle can keep memory alive.
    void CheckAcyclic() {
        auto children = [](const Value& v) -> const std::vector<Value>* {
            if (v.kind == Value::Kind::Object) return &v.object->values;
            if (v.kind == Value::Kind::Array) return &v.array->items;
            return nullptr;
        };
        auto key = [](const Value& v) -> const void* {
            return v.kind == Value::Kind::Object ? static_cast<const void*>(v.object.get()) : v.array.get();
        };
        // open holds the objects on the current path, done those explored to the end. Meeting an
        // open one closes a loop: A to B to A throws. Meeting a done one is plain sharing: if A
        // holds B and C, and B also holds C, the second visit to C is skipped.
        std::set<const void*> open, done;
        for (auto& [id, start] : table_) {
            if (!children(start) || done.count(key(start))) continue;
            std::vector<std::pair<const Value*, size_t>> stack;  // explicit stack: no deep recursion
            open.insert(key(start));
            stack.emplace_back(&start, 0);
            while (!stack.empty()) {
                auto& [v, next] = stack.back();
                const auto* kids = children(*v);
                if (next >= kids->size()) {
                    open.erase(key(*v));
                    done.insert(key(*v));
                    stack.pop_back();
                    continue;
                }
                // next moves on before the child is pushed, because emplace_back may move the
                // stack's storage and leave the reference to next dangling.
                const Value& child = (*kids)[next++];
                if (!children(child)) continue;
                const void* k = key(child);
                if (open.count(k)) throw Failure{"the graph refers to itself"};
                if (done.count(k)) continue;
                open.insert(k);
                stack.emplace_back(&child, 0);
            }
        }
    }

    // Objects may point at each other after a failure half-way; drop every link so all is freed.
    void BreakCycles() {
        // The table still holds its objects while their links are cut, so no object is freed until
        // all the links are gone.
        for (auto& [id, v] : table_) {
            if (v.object) v.object->values.clear();
            if (v.array) v.array->items.clear();
        }
        table_.clear();
    }

    std::string_view in_;
    size_t pos_ = 0;
    static constexpr size_t kMaxCopiedBytes = 32u << 20;
    size_t records_ = 0, elements_ = 0, copied_ = 0;
    std::map<int32_t, Value> table_;
    std::map<int32_t, ClassMeta> metas_;
    std::map<int32_t, std::string> libraries_;
    // Raw addresses into values and items, each with the id it waits for. They stay valid because
    // those vectors keep their size and table_ keeps their owners alive.
    std::vector<std::pair<Value*, int32_t>> fixups_;
};

// ---------------------------------------------------------------- writing

class Writer {
public:
    std::string Run(const Value& root) {
        U8(kHeader);
        // The root id is written before any id is handed out. It is 1 because next_ starts at 1
        // and Enqueue(root) is the first to take from it.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        Enqueue(root);
        // WriteRecord adds newly met objects to the queue, so the loop ends once everything
        // reachable is written. Nothing recurses from object to object, so a long chain costs no
        // call stack, and the result stays far below Read's depth limit.
        while (!queue_.empty()) {
            // Copied out of the queue, as pop_front destroys the entry.
            auto [id, v] = queue_.front();
            queue_.pop_front();
            WriteRecord(id, v);
        }
        U8(kMessageEnd);
        return std::move(out_);
    }

private:
    void U8(uint8_t b) { out_ += static_cast<char>(b); }
    template <class T>
    void Raw(T v) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        out_.append(bytes, sizeof(T));
    }
    void I32(int32_t v) { Raw(v); }
    void Text(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        // The counterpart of Reader::Text: 300 goes out as AC 02. The loop runs at least once, so
        // empty text still writes its zero length byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        out_ += s;
    }
    // The declared type p sets the width, not the type stored in v, because Reader sizes an inline
    // value by the declaration. Signed and unsigned types share a case as their low bytes are
    // equal: 65535 as a UInt16 goes out as FF FF.
    void WritePrimitive(const Value& v, Primitive p) {
        switch (p) {
            case Primitive::Boolean: case Primitive::Byte: case Primitive::SByte: U8(static_cast<uint8_t>(v.integer)); break;
            case Primitive::Int16: case Primitive::UInt16: Raw(static_cast<int16_t>(v.integer)); break;
            case Primitive::Int32: case Primitive::UInt32: Raw(static_cast<int32_t>(v.integer)); break;
            case Primitive::Int64: case Primitive::UInt64: case Primitive::TimeSpan: case Primitive::DateTime:
                Raw(v.integer);
                break;
            case Primitive::Single: Raw(static_cast<float>(v.real)); break;
            case Primitive::Double: Raw(v.real); break;
            case Primitive::Char: {
                std::string s;
                Utf8::Append(s, static_cast<char32_t>(v.integer));
                out_ += s;
                break;
            }
            case Primitive::Decimal: Text(v.text); break;
        }
    }
    // Puts a library record into the output at once on first use and afterwards only returns its
    // id. The first call for a name must therefore come between records, not inside one.
    int32_t Library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        int32_t id = next_++;
        libraries_[name] = id;
        U8(kLibrary);
        I32(id);
        Text(name);
        return id;
    }
    // Gives an object its id on first sight and queues its record; later calls return the same id,
    // so a shared object is written once. This also ends the walk on a cyclic graph, though Read
    // refuses the result. v must be an object or an array, since the address is the key.
    int32_t Enqueue(const Value& v) {
        const void* key = v.kind == Value::Kind::Object ? static_cast<const void*>(v.object.get()) : v.array.get();
        auto it = ids_.find(key);
        if (it != ids_.end()) return it->second;
        int32_t id = next_++;
        ids_[key] = id;
        queue_.emplace_back(id, v);
        return id;
    }
    // A member or element that is not an inline primitive.
    void WriteSlot(const Value& v, bool inObjectArray) {
        switch (v.kind) {
            case Value::Kind::Null: U8(kObjectNull); break;
            case Value::Kind::String:
                U8(kObjectString);
                // Strings are written in place, each with a fresh id. Equal texts are not shared,
                // and the id only has to be unique, as Reader registers it like any other.
                I32(next_++);
                Text(v.text);
                break;
            case Value::Kind::Primitive:
                if (inObjectArray) {
                    U8(kMemberPrimitiveTyped);
                    U8(static_cast<uint8_t>(v.primitive));
                    WritePrimitive(v, v.primitive);
                } else {
                    U8(kObjectNull);  // a primitive where a record belongs cannot be written
                }
                break;
            case Value::Kind::Object:
            case Value::Kind::Array:
                U8(kMemberReference);
                I32(Enqueue(v));
                break;
        }
    }
    void WriteRecord(int32_t id, const Value& v) {
        if (v.kind == Value::Kind::Object) {
            const Object& o = *v.object;
            // Libraries of the class and of its members come before the record.
            int32_t library = o.library.empty() ? 0 : Library(o.library);
            for (auto& t : o.types)
                if (t.type == BinaryType::Class) Library(t.library);
            // The record type tells the reader whether a library id follows the member types, so
            // this test and the one at the end of the type details must agree.
            U8(o.library.empty() ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            I32(id);
            Text(o.className);
            I32(static_cast<int32_t>(o.names.size()));
            for (auto& n : o.names) Text(n);
            for (auto& t : o.types) U8(static_cast<uint8_t>(t.type));
            for (auto& t : o.types) {
                switch (t.type) {
                    case BinaryType::Primitive: case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
                    case BinaryType::SystemClass: Text(t.className); break;
                    case BinaryType::Class:
                        Text(t.className);
                        // Already declared by the loop above, so this only looks up the id and
                        // puts no record into the middle of this one.
                        I32(Library(t.library));
                        break;
                    default: break;
                }
            }
            if (!o.library.empty()) I32(library);
            // Relies on values and types having equal length, which Object::Add keeps.
            for (size_t i = 0; i < o.values.size(); ++i) {
                if (o.types[i].type == BinaryType::Primitive) {
                    WritePrimitive(o.values[i], o.types[i].primitive);
                } else {
                    WriteSlot(o.values[i], false);
                }
            }
            return;
        }
        const Array& a = *v.array;
        int32_t library = a.element == Array::Element::Class && !a.library.empty() ? Library(a.library) : 0;
        switch (a.element) {
            case Array::Element::Primitive:
                U8(kArraySinglePrimitive);
                I32(id);
                I32(static_cast<int32_t>(a.items.size()));
                U8(static_cast<uint8_t>(a.primitive));
                for (auto& item : a.items) WritePrimitive(item, a.primitive);
                return;
            case Array::Element::String:
            case Array::Element::Object:
                U8(a.element == Array::Element::String ? kArraySingleString : kArraySingleObject);
                I32(id);
                I32(static_cast<int32_t>(a.items.size()));
                break;
            case Array::Element::Class:
                U8(kBinaryArray);
                I32(id);
                U8(0);  // single
                I32(1);
                I32(static_cast<int32_t>(a.items.size()));
                // Element type 4 announces a library id after the class name, 3 says there is
                // none.
                U8(a.library.empty() ? 3 : 4);
                Text(a.className);
                if (!a.library.empty()) I32(library);
                break;
        }
        // Nulls go out one byte each, not as runs, so 1000 empty items take 1000 bytes. Only
        // object arrays may hold typed primitives.
        for (auto& item : a.items) WriteSlot(item, a.element == Array::Element::Object);
    }

    std::string out_;
    int32_t next_ = 1;
    std::map<std::string, int32_t> libraries_;
    // Keyed by address, so identity counts and not content: two equal objects get two records.
    std::map<const void*, int32_t> ids_;
    std::deque<std::pair<int32_t, Value>> queue_;
};

}  // namespace

// A stream needs an object or array as its root; a null, string or primitive gives an empty
// result, which Read would refuse as truncated.
std::string BinaryFormat::Write(const Value& root) {
    if (root.kind != Value::Kind::Object && root.kind != Value::Kind::Array) return {};
    return Writer().Run(root);
}

// The bytes need to live only for this call, because texts are copied into the values.
std::optional<Value> BinaryFormat::Read(std::string_view bytes) { return Reader(bytes).Run(); }

}  // namespace engine::nrbf
