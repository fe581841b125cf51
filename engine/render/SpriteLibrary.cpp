#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/FileSystem.h"
#include "engine/render/Font.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string g_root = "data/Sprites";
std::map<std::string, std::shared_ptr<Sprite>> g_cache;
std::set<std::string> g_reported;

// Decoded pictures from the sprite folder, within a memory budget: the least recently used are let go
// (kept as weak handles, so one still on screen is found again rather than decoded twice).
struct PictureUse {
    size_t bytes = 0;
    unsigned long long lastUse = 0;
};
std::map<std::string, PictureUse> g_pictures;
std::map<std::string, std::weak_ptr<Sprite>> g_letGo;
size_t g_budget = SpriteLibrary::kDefaultPictureBudget;
size_t g_unusedBudget = SpriteLibrary::kDefaultUnusedPictureBudget;
size_t g_decodedBytes = 0;
unsigned long long g_useTick = 0;
bool g_overBudgetReported = false;

size_t BytesOf(const Sprite& s) { return s.texture ? size_t(s.texture->width()) * size_t(s.texture->height()) * 4 : 0; }

void Touch(const std::string& path) {
    if (auto it = g_pictures.find(path); it != g_pictures.end()) it->second.lastUse = ++g_useTick;
}

void KeepWithinBudget(const std::string& newest) {
    while (g_decodedBytes > g_budget && g_pictures.size() > 1) {
        auto oldest = g_pictures.end();
        for (auto it = g_pictures.begin(); it != g_pictures.end(); ++it)
            if (it->first != newest && (oldest == g_pictures.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
        if (!g_overBudgetReported) {
            g_overBudgetReported = true;
            Debug::LogWarning("sprites: the pictures asked for exceed the " + std::to_string((g_budget + (1u << 20) - 1) >> 20) +
                              " MB budget of decoded pictures; the least recently used are let go");
        }
        g_letGo[oldest->first] = g_cache[oldest->first];
        g_cache.erase(oldest->first);
        g_decodedBytes -= oldest->second.bytes;
        g_pictures.erase(oldest);
    }
}

void Remember(const std::string& path, std::shared_ptr<Sprite> s) {
    g_letGo.erase(path);
    PictureUse use{BytesOf(*s), ++g_useTick};
    g_cache[path] = std::move(s);
    g_pictures[path] = use;
    g_decodedBytes += use.bytes;
    KeepWithinBudget(path);
}

void ForgetPictures() {
    g_pictures.clear();
    g_letGo.clear();
    g_decodedBytes = 0;
    g_overBudgetReported = false;
}

// Resource paths stay inside the sprite folder.
bool SafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    for (auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// Coordinates, sizes and widths far past any sprite's are damage, not drawing.
constexpr double kMaxCoordinate = 65536;

float Number(const nlohmann::json& j, double low = -kMaxCoordinate, double high = kMaxCoordinate) {
    double v = j.get<double>();
    if (!std::isfinite(v) || v < low || v > high) throw std::runtime_error("a number out of range");
    return static_cast<float>(v);
}

float NumberOr(const nlohmann::json& s, const char* key, float fallback, double low = -kMaxCoordinate,
               double high = kMaxCoordinate) {
    return s.contains(key) ? Number(s[key], low, high) : fallback;
}

Color ParseColor(const nlohmann::json& j, Color fallback) {
    if (j.is_array() && j.size() >= 3) {
        float a = j.size() > 3 ? Number(j[3], 0, 1) : 1.0f;
        return {Number(j[0], 0, 1), Number(j[1], 0, 1), Number(j[2], 0, 1), a};
    }
    if (!j.is_string()) return fallback;
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return fallback;
    if (s[0] != '#') return fallback;
    auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}

Vector2 ParseVec(const nlohmann::json& j, Vector2 fallback = {}) {
    if (j.is_array() && j.size() >= 2) return {Number(j[0]), Number(j[1])};
    return fallback;
}

std::vector<Vector2> ParsePoints(const nlohmann::json& j) {
    std::vector<Vector2> out;
    if (j.is_array())
        for (auto& p : j) out.push_back(ParseVec(p));
    return out;
}

void DrawShape(Bitmap& bmp, const nlohmann::json& s) {
    Bitmap::Paint paint;
    paint.color = ParseColor(s.value("color", nlohmann::json()), Color::white());
    paint.bounds = {0, 0, float(bmp.width()), float(bmp.height())};
    if (s.contains("color2")) {
        paint.color2 = ParseColor(s["color2"], paint.color);
        paint.gradient = s.value("gradient", std::string("vertical")) == "horizontal" ? Bitmap::Paint::Horizontal
                                                                                    : Bitmap::Paint::Vertical;
    }
    if (s.contains("rect")) {
        auto& r = s["rect"];
        Rect rect{Number(r.at(0)), Number(r.at(1)), Number(r.at(2), 0), Number(r.at(3), 0)};
        if (paint.gradient != Bitmap::Paint::None) paint.bounds = rect;
        bmp.FillRoundedRect(rect, NumberOr(s, "radius", 0.0f, 0), paint);
    } else if (s.contains("circle")) {
        Vector2 c = ParseVec(s["circle"]);
        float r = NumberOr(s, "radius", 1.0f, 0);
        if (paint.gradient != Bitmap::Paint::None) paint.bounds = {c.x - r, c.y - r, 2 * r, 2 * r};
        bmp.FillCircle(c, r, paint);
    } else if (s.contains("polygon")) {
        bmp.FillPolygon(ParsePoints(s["polygon"]), paint);
    } else if (s.contains("line")) {
        bmp.StrokeLine(ParsePoints(s["line"]), NumberOr(s, "width", 1.0f, 0), paint);
    } else if (s.contains("text")) {
        std::string text = s["text"].get<std::string>();
        int size = static_cast<int>(NumberOr(s, "size", 16, 1, 512));
        auto line = Font::RenderLine(text, size, s.value("bold", false) ? FontStyle::Bold : FontStyle::Normal);
        if (!line) return;
        Vector2 at = ParseVec(s.value("at", nlohmann::json()), {bmp.width() / 2.0f, bmp.height() / 2.0f});
        bmp.Blit(*line, int(std::lround(at.x - line->width() / 2.0f)), int(std::lround(at.y - line->height() / 2.0f)),
                 paint.color);
    } else {
        throw std::runtime_error("a shape needs rect, circle, polygon, line or text");
    }
}

std::shared_ptr<Sprite> LoadFromDisk(const std::string& path) {
    fs::path base = fs::path(g_root) / path;
    fs::path png = base.string() + ".png", json = base.string() + ".json";
    if (fs::exists(png)) {
        auto bmp = Bitmap::LoadPng(png.string());
        if (!bmp) {
            Debug::LogError("cannot read sprite image " + png.string());
            return nullptr;
        }
        auto s = Sprite::Create(bmp, {0, 0, float(bmp->width()), float(bmp->height())});
        s->name = base.filename().string();
        return s;
    }
    if (fs::exists(json)) {
        std::optional<std::string> text = FileSystem::Read(json.string());
        return text ? SpriteLibrary::FromDescription(*text, base.filename().string()) : nullptr;
    }
    return nullptr;
}
}  // namespace

void SpriteLibrary::SetRoot(const std::string& folder) {
    g_root = folder;
    g_cache.clear();
    g_reported.clear();
    ForgetPictures();
}
const std::string& SpriteLibrary::root() { return g_root; }

std::shared_ptr<Sprite> SpriteLibrary::FromDescription(const std::string& text, const std::string& name) {
    try {
        auto j = nlohmann::json::parse(text);
        Vector2 size = ParseVec(j.at("size"));
        if (size.x < 1 || size.y < 1 || size.x > 4096 || size.y > 4096) throw std::runtime_error("bad size");
        auto bmp = std::make_shared<Bitmap>(int(size.x), int(size.y));
        if (j.contains("shapes"))
            for (auto& s : j["shapes"]) DrawShape(*bmp, s);
        auto sprite = Sprite::Create(bmp, {0, 0, size.x, size.y}, ParseVec(j.value("pivot", nlohmann::json()), {0.5f, 0.5f}),
                                     NumberOr(j, "pixelsPerUnit", 100.0f, 0.01, 1e5));
        if (j.contains("border") && j["border"].is_array() && j["border"].size() == 4)
            for (int i = 0; i < 4; ++i) sprite->border[i] = Number(j["border"][i], 0);
        sprite->name = name;
        return sprite;
    } catch (const std::exception& e) {
        Debug::LogError("broken sprite description " + name + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<Sprite> SpriteLibrary::TryLoad(const std::string& path) {
    if (auto it = g_cache.find(path); it != g_cache.end()) {
        Touch(path);
        return it->second->placeholder ? nullptr : it->second;
    }
    if (!SafePath(path)) return nullptr;
    std::shared_ptr<Sprite> s;
    if (auto it = g_letGo.find(path); it != g_letGo.end()) s = it->second.lock();
    if (!s) s = LoadFromDisk(path);
    if (s) Remember(path, s);
    return s;
}

void SpriteLibrary::SetPictureBudget(size_t bytes) {
    g_budget = bytes;
    KeepWithinBudget("");
}

size_t SpriteLibrary::decodedPictureBytes() { return g_decodedBytes; }

void SpriteLibrary::SetUnusedPictureBudget(size_t bytes) { g_unusedBudget = bytes; }

void SpriteLibrary::ReleaseUnused() {
    std::erase_if(g_letGo, [](auto& kv) { return kv.second.expired(); });
    // Held by the cache alone, sprite and picture both (a sprite may share its picture with others).
    std::vector<std::pair<unsigned long long, std::string>> unused;
    for (auto& [path, use] : g_pictures) {
        auto cached = g_cache.find(path);
        if (cached == g_cache.end()) continue;
        const std::shared_ptr<Sprite>& s = cached->second;
        if (s.use_count() == 1 && (!s->texture || s->texture.use_count() == 1))
            unused.emplace_back(use.lastUse, path);
    }
    std::sort(unused.begin(), unused.end(), std::greater<>());
    size_t kept = 0;
    for (auto& [lastUse, path] : unused) {
        auto it = g_pictures.find(path);
        if (kept + it->second.bytes <= g_unusedBudget) {
            kept += it->second.bytes;
            continue;
        }
        g_decodedBytes -= it->second.bytes;
        g_pictures.erase(it);
        g_cache.erase(path);
    }
}

bool SpriteLibrary::Exists(const std::string& path) {
    if (auto it = g_cache.find(path); it != g_cache.end()) return !it->second->placeholder;
    if (!SafePath(path)) return false;
    std::string base = (fs::path(g_root) / path).string();
    std::error_code ec;
    return fs::is_regular_file(base + ".png", ec) || fs::is_regular_file(base + ".json", ec);
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& path) {
    if (auto s = TryLoad(path)) return s;
    if (g_reported.insert(path).second) Debug::LogWarning("missing sprite " + path + ", drawing a placeholder");
    return Placeholder();
}

std::vector<std::string> SpriteLibrary::List(const std::string& folder) {
    std::set<std::string> out;
    std::string prefix = folder.empty() ? "" : folder + "/";
    for (auto& [p, s] : g_cache)
        if (!s->placeholder && p.rfind(prefix, 0) == 0 && p.find('/', prefix.size()) == std::string::npos) out.insert(p);
    std::error_code ec;
    if (SafePath(folder) || folder.empty())
        for (auto& e : fs::directory_iterator(fs::path(g_root) / folder, ec)) {
            auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".png" || ext == ".json")) out.insert(prefix + e.path().stem().string());
        }
    return {out.begin(), out.end()};
}

void SpriteLibrary::Register(const std::string& path, std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    // Made in code, it cannot be decoded again: never let go for the budget.
    if (auto it = g_pictures.find(path); it != g_pictures.end()) {
        g_decodedBytes -= it->second.bytes;
        g_pictures.erase(it);
    }
    g_letGo.erase(path);
    g_cache[path] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Placeholder() {
    static std::shared_ptr<Sprite> s = [] {
        // A magenta and grey checker: plainly not art, never mistaken for it.
        auto bmp = std::make_shared<Bitmap>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                bmp->SetPixel(x, y, ((x / 8) + (y / 8)) % 2 ? Color{1, 0, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1});
        auto sp = Sprite::Create(bmp, {0, 0, 32, 32});
        sp->name = "placeholder";
        sp->placeholder = true;
        return sp;
    }();
    return s;
}

}  // namespace engine
