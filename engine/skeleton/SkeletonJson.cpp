/*
 * Turns JSON text into a SkeletonData, or into null and a logged error when a check fails.
 * ReadFile loads the bytes and hands them to Parse, which runs the JSON parser and then Build.
 * Build fills one SkeletonData in order of dependence: bones, slots, attachments, events, and then
 * the animations through ReadAnimation. The small readers at the top check the JSON type before
 * converting and throw Bad on a mismatch, so a failure at any depth unwinds to the one catch in
 * Parse.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/runtime/Log.h"

namespace engine {
namespace {
using nlohmann::json;

// Thrown for text that is valid JSON but does not describe a valid skeleton. Parse catches it
// through std::exception, together with the errors of the JSON library and of std::stoi.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key gives the fallback, but a key that is present must hold a number: an explicit null
// throws here, unlike in Text. The contains test has to come first, since operator[] on a const
// json must not be given a missing key.
float Num(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw Bad(std::string("'") + key + "' is not a number");
    return j[key].get<float>();
}

// Shared by bones and attachments. Scale falls back to 1 and the rest to 0, so an object without
// these keys is neither moved, turned nor resized.
void Placement(const json& j, float& x, float& y, float& rotation, float& scaleX, float& scaleY) {
    x = Num(j, "x", 0);
    y = Num(j, "y", 0);
    rotation = Num(j, "rotation", 0);
    scaleX = Num(j, "scaleX", 1);
    scaleY = Num(j, "scaleY", 1);
}

// Absent and null both come back as an empty string, so callers cannot tell them apart. Build
// takes an empty parent or setup attachment to mean none.
std::string Text(const json& j, const char* key) {
    if (!j.contains(key) || j[key].is_null()) return {};
    if (!j[key].is_string()) throw Bad(std::string("'") + key + "' is not text");
    return j[key].get<std::string>();
}

// "#RRGGBB" or "#RRGGBBAA", the '#' optional.
Color ParseColor(const json& j) {
    if (!j.is_string()) throw Bad("a colour is not text");
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) throw Bad("bad colour '" + s + "'");
    // Alpha stays 1 when six digits are given: "#FF8000" splits into 255, 128 and 0, which become
    // 1, about 0.502 and 0, and the fourth entry is left alone.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        size_t used = 0;
        int v = std::stoi(s.substr(i * 2, 2), &used, 16);
        // stoi stops at the first character that is not a hex digit, so "1G" parses as 1 with used
        // at 1 and is refused here. For "G1" stoi finds no number and throws by itself.
        if (used != 2) throw Bad("bad colour '" + s + "'");
        c[i] = v / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// A missing key leaves the default Color, while one that is present must parse, so a null colour
// is an error.
Color ColorOr(const json& j, const char* key) { return j.contains(key) ? ParseColor(j[key]) : Color{}; }

// Returns the reference it was given, so the check can sit inside a range-for without copying the
// list.
const json& Array(const json& j, const char* what) {
    if (!j.is_array()) throw Bad(std::string(what) + " is not a list");
    return j;
}

const json& ObjectOf(const json& j, const char* what) {
    if (!j.is_object()) throw Bad(std::string(what) + " is not an object");
    return j;
}

// A key as [time, a, b...] with numbers; missing trailing values take the fallback.
float At(const json& key, size_t i, float fallback) {
    if (i >= key.size()) return fallback;
    if (!key[i].is_number()) throw Bad("a key holds a value that is not a number");
    return key[i].get<float>();
}

// fx and fy fill in for values a key leaves out: a scale key of 0.5 and 2, read with both at 1,
// becomes {0.5, 2, 1}. An empty key is accepted and lands at time 0.
std::vector<Animation::BoneKey> BoneKeys(const json& keys, float fx, float fy) {
    std::vector<Animation::BoneKey> out;
    for (const json& k : Array(keys, "bone keys")) {
        Array(k, "a key");
        out.push_back({At(k, 0, 0), At(k, 1, fx), At(k, 2, fy)});
    }
    return out;
}

// Build calls this after the other sections, because the Animation is constructed with data. Each
// timeline call reports success as a bool, and check turns a false into a Bad that names the
// animation and the timeline.
void ReadAnimation(SkeletonData& data, const std::string& name, const json& a) {
    ObjectOf(a, "an animation");
    Animation anim(name, data);
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) throw Bad("animation '" + name + "': " + what);
    };
    if (a.contains("bones"))
        for (auto& [bone, lines] : ObjectOf(a["bones"], "bones").items()) {
            ObjectOf(lines, "bone timelines");
            if (lines.contains("rotate")) check(anim.Rotate(bone, BoneKeys(lines["rotate"], 0, 0)), "rotate " + bone);
            if (lines.contains("translate"))
                check(anim.Translate(bone, BoneKeys(lines["translate"], 0, 0)), "translate " + bone);
            if (lines.contains("scale")) check(anim.Scale(bone, BoneKeys(lines["scale"], 1, 1)), "scale " + bone);
        }
    if (a.contains("slots"))
        for (auto& [slot, lines] : ObjectOf(a["slots"], "slots").items()) {
            ObjectOf(lines, "slot timelines");
            if (lines.contains("attachment")) {
                std::vector<Animation::AttachmentKey> keys;
                for (const json& k : Array(lines["attachment"], "attachment keys")) {
                    Array(k, "a key");
                    // Two entries are required because k[1] is read directly, without the fallback
                    // that At offers. A null name is stored as an empty string.
                    if (k.size() < 2 || !(k[1].is_string() || k[1].is_null())) throw Bad("bad attachment key");
                    keys.push_back({At(k, 0, 0), k[1].is_null() ? std::string{} : k[1].get<std::string>()});
                }
                check(anim.Attachments(slot, std::move(keys)), "attachments of " + slot);
            }
            if (lines.contains("color")) {
                std::vector<Animation::ColorKey> keys;
                for (const json& k : Array(lines["color"], "colour keys")) {
                    Array(k, "a key");
                    if (k.size() < 2) throw Bad("bad colour key");
                    keys.push_back({At(k, 0, 0), ParseColor(k[1])});
                }
                check(anim.Colors(slot, std::move(keys)), "colours of " + slot);
            }
        }
    if (a.contains("events"))
        for (const json& k : Array(a["events"], "events")) {
            Array(k, "an event key");
            if (k.size() < 2 || !k[1].is_string()) throw Bad("bad event key");
            check(anim.Fire(At(k, 0, 0), k[1].get<std::string>()), "event " + k[1].get<std::string>());
        }
    if (a.contains("duration")) anim.setDuration(Num(a, "duration", 0));
    if (!data.AddAnimation(std::move(anim))) throw Bad("animation '" + name + "' named twice");
}

// Bones are the one required section; each of the others may be left out. An Add call that refuses
// its entry ends the whole build, so a refused entry is not silently skipped.
std::shared_ptr<SkeletonData> Build(const json& root, std::string_view name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(name);
    ObjectOf(root, "the skeleton");
    if (!root.contains("bones")) throw Bad("no bones");
    for (const json& b : Array(root["bones"], "bones")) {
        ObjectOf(b, "a bone");
        BoneData bone;
        bone.name = Text(b, "name");
        std::string parent = Text(b, "parent");
        // The lookup sees just the bones added so far, so a parent has to be listed before its
        // children; one that comes later counts as missing and throws below. -1 marks a bone
        // without a parent.
        bone.parent = parent.empty() ? -1 : data->FindBone(parent);
        if (!parent.empty() && bone.parent < 0) throw Bad("bone '" + bone.name + "' has no parent '" + parent + "'");
        Placement(b, bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        bone.length = Num(b, "length", 0);
        if (data->AddBone(std::move(bone)) < 0) throw Bad("bad bone");
    }
    if (root.contains("slots"))
        for (const json& s : Array(root["slots"], "slots")) {
            ObjectOf(s, "a slot");
            SlotData slot;
            slot.name = Text(s, "name");
            slot.bone = data->FindBone(Text(s, "bone"));
            slot.color = ColorOr(s, "color");
            slot.attachment = Text(s, "attachment");
            if (data->AddSlot(std::move(slot)) < 0) throw Bad("bad slot");
        }
    if (root.contains("attachments"))
        for (auto& [slot, list] : ObjectOf(root["attachments"], "attachments").items())
            for (auto& [attachmentName, a] : ObjectOf(list, "a slot's attachments").items()) {
                ObjectOf(a, "an attachment");
                Attachment att;
                att.name = attachmentName;
                // Without a region key the attachment's own name is used. A key that holds null
                // counts as given and yields an empty region.
                att.region = a.contains("region") ? Text(a, "region") : attachmentName;
                Placement(a, att.x, att.y, att.rotation, att.scaleX, att.scaleY);
                att.width = Num(a, "width", 1);
                att.height = Num(a, "height", 1);
                att.color = ColorOr(a, "color");
                if (a.contains("polygon"))
                    for (const json& p : Array(a["polygon"], "a polygon")) {
                        Array(p, "a point");
                        att.polygon.push_back({At(p, 0, 0), At(p, 1, 0)});
                    }
                if (!data->AddAttachment(slot, std::move(att))) throw Bad("bad attachment '" + attachmentName + "'");
            }
    if (root.contains("events"))
        for (auto& [eventName, e] : ObjectOf(root["events"], "events").items()) {
            ObjectOf(e, "an event");
            EventData ev;
            ev.name = eventName;
            // The number arrives as a float and the cast drops the fraction, so 2.9 becomes 2 and
            // -2.9 becomes -2.
            ev.intValue = static_cast<int>(Num(e, "int", 0));
            ev.floatValue = Num(e, "float", 0);
            ev.stringValue = Text(e, "string");
            if (!data->AddEvent(std::move(ev))) throw Bad("bad event '" + eventName + "'");
        }
    if (root.contains("animations"))
        for (auto& [animName, a] : ObjectOf(root["animations"], "animations").items())
            ReadAnimation(*data, animName, a);
    // Setup attachments must exist.
    for (const SlotData& s : data->slots())
        if (!s.attachment.empty() && !data->FindAttachment(s.name, s.attachment))
            throw Bad("slot '" + s.name + "' shows a missing attachment '" + s.attachment + "'");
    // The setup attachments could not be checked while the slots were read, because attachments
    // are loaded after them.
    return data;
}
}  // namespace

// Callers test for null rather than catch. The only owner of the data during Build is its local
// shared_ptr, so unwinding frees whatever had been filled in.
std::shared_ptr<SkeletonData> SkeletonJson::Parse(std::string_view text, std::string_view name) {
    try {
        json root = json::parse(text);
        return Build(root, name);
    } catch (const std::exception& e) {
        Debug::LogError("skeleton '" + std::string(name) + "' could not be read: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<SkeletonData> SkeletonJson::ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes unchanged on platforms that translate line ends in text mode.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("skeleton file '" + path.string() + "' could not be opened");
        return nullptr;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which json::parse rejects, so it also ends as null with
    // a logged error.
    text << in.rdbuf();
    // The file name without its extension names the skeleton: hero.json gives "hero".
    return Parse(text.str(), path.stem().string());
}

}  // namespace engine
