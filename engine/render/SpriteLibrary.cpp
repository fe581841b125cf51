/*
 * Finds sprites by path, decoding them from PNG files or drawing them from JSON descriptions, and
 * caches the results. Load falls back to a placeholder; TryLoad looks in the cache, then among the
 * weak handles, then on disk, and passes what it finds to Remember, which counts its bytes and
 * evicts others when over budget. g_cache owns the sprites, while g_pictures tracks only those
 * loaded through TryLoad, so sprites given to Register stay outside the budget. The maps and the
 * byte total are shared by these functions without a lock and must change together.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/io/FileSystem.h"
#include "engine/io/JsonScan.h"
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
// Each key here is also in g_cache, and g_decodedBytes is the sum of the bytes recorded here. Code
// that adds or removes an entry has to adjust the total with it.
std::map<std::string, PictureUse> g_pictures;
std::map<std::string, std::weak_ptr<Sprite>> g_letGo;
size_t g_budget = SpriteLibrary::kDefaultPictureBudget;
size_t g_unusedBudget = SpriteLibrary::kDefaultUnusedPictureBudget;
size_t g_decodedBytes = 0;
// A counter, not a clock: every use gets its own number, so two pictures never tie for least
// recently used.
unsigned long long g_useTick = 0;
bool g_overBudgetReported = false;

// Four bytes per pixel: a 1024 by 512 picture counts as 2,097,152 bytes. A sprite without a
// texture counts as 0.
size_t BytesOf(const Sprite& s) { return s.texture ? size_t(s.texture->width()) * size_t(s.texture->height()) * 4 : 0; }

void Touch(const std::string& path) {
    // Registered sprites have no entry here, so touching them does nothing.
    if (auto it = g_pictures.find(path); it != g_pictures.end()) it->second.lastUse = ++g_useTick;
}

void KeepWithinBudget(const std::string& newest) {
    // With a budget of 10 MB and three pictures of 4 MB, the total of 12 evicts the oldest and
    // stops at 8. The last picture always stays, even if it is over the budget alone; this also
    // ensures that the search below finds one other than the newest.
    while (g_decodedBytes > g_budget && g_pictures.size() > 1) {
        auto oldest = g_pictures.end();
        for (auto it = g_pictures.begin(); it != g_pictures.end(); ++it)
            if (it->first != newest && (oldest == g_pictures.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
        if (!g_overBudgetReported) {
            g_overBudgetReported = true;
            // Rounds up to whole megabytes, so a budget of 1.5 MB is reported as 2.
            Debug::LogWarning("sprites: the pictures asked for exceed the " + std::to_string((g_budget + (1u << 20) - 1) >> 20) +
                              " MB budget of decoded pictures; the least recently used are let go");
        }
        // The weak handle must be taken before the cache drops its reference, or there would be
        // nothing left to point at. The g_pictures entry goes last because its key and byte count
        // are still read here.
        g_letGo[oldest->first] = g_cache[oldest->first];
        g_cache.erase(oldest->first);
        g_decodedBytes -= oldest->second.bytes;
        g_pictures.erase(oldest);
    }
}

// Expects a path that is not in g_pictures, as TryLoad ensures by checking the cache first;
// otherwise its bytes would be counted twice.
void Remember(const std::string& path, std::shared_ptr<Sprite> s) {
    g_letGo.erase(path);
    PictureUse use{BytesOf(*s), ++g_useTick};
    g_cache[path] = std::move(s);
    g_pictures[path] = use;
    g_decodedBytes += use.bytes;
    KeepWithinBudget(path);
}

// Leaves g_cache alone, so the caller has to clear that as well to keep the maps in step. The
// budgets are kept.
void ForgetPictures() {
    g_pictures.clear();
    g_letGo.clear();
    g_decodedBytes = 0;
    g_overBudgetReported = false;
}

// Resource paths stay inside the sprite folder.
bool SafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    // Compared part by part, so "a/../b" is refused while a name such as "a..b" passes.
    for (auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// Coordinates, sizes and widths far past any sprite's are damage, not drawing.
constexpr double kMaxCoordinate = 65536;

// Descriptions are mostly numbers (a waving flag is some 2,000): read as a light tree.
using Node = JsonScan::Node;
using Kind = JsonScan::Kind;

// Throws on a missing, mistyped or out-of-range number; FromDescription catches it and rejects the
// whole sprite. NaN needs the isfinite test, since it would pass both range comparisons.
float Number(const Node* j, double low = -kMaxCoordinate, double high = kMaxCoordinate) {
    if (!j || j->kind != Kind::Number) throw std::runtime_error("a number missing");
    double v = j->number;
    if (!std::isfinite(v) || v < low || v > high) throw std::runtime_error("a number out of range");
    return static_cast<float>(v);
}

// The fallback serves only an absent key. A value that is present but wrong still throws, and the
// fallback itself is not range checked.
float NumberOr(const JsonScan& d, const Node& s, const char* key, float fallback,
               double low = -kMaxCoordinate, double high = kMaxCoordinate) {
    const Node* v = d.Member(s, key);
    return v ? Number(v, low, high) : fallback;
}

// Takes an array of three or four numbers from 0 to 1, or a string "#rrggbb" or "#rrggbbaa"; alpha
// defaults to 1. For example "#ff8000" gives 1, about 0.502 and 0. Other kinds and lengths give
// the fallback, but an array number out of range throws.
Color ParseColor(const JsonScan& d, const Node* j, Color fallback) {
    if (!j) return fallback;
    if (j->kind == Kind::Array && d.Size(*j) >= 3) {
        float a = d.Size(*j) > 3 ? Number(d.At(*j, 3), 0, 1) : 1.0f;
        return {Number(d.At(*j, 0), 0, 1), Number(d.At(*j, 1), 0, 1), Number(d.At(*j, 2), 0, 1), a};
    }
    if (j->kind != Kind::String) return fallback;
    std::string s(j->text);
    if (s.size() != 7 && s.size() != 9) return fallback;
    if (s[0] != '#') return fallback;
    // Where stoi finds no number at all it throws, which fails the description instead of using
    // the fallback.
    auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}

Vector2 ParseVec(const JsonScan& d, const Node* j, Vector2 fallback = {}) {
    if (j && j->kind == Kind::Array && d.Size(*j) >= 2) return {Number(d.At(*j, 0)), Number(d.At(*j, 1))};
    return fallback;
}

// A malformed point takes the fallback of ParseVec and is not dropped, so the number of points is
// kept. Anything but an array gives an empty list.
std::vector<Vector2> ParsePoints(const JsonScan& d, const Node* j) {
    std::vector<Vector2> out;
    if (j && j->kind == Kind::Array)
        for (const Node* p : d.Children(*j)) out.push_back(ParseVec(d, p));
    return out;
}

// Null means the key is absent, which callers treat as the default; a value of another kind
// throws.
const Node* Typed(const JsonScan& d, const Node& s, const char* key, Kind kind) {
    const Node* v = d.Member(s, key);
    if (v && v->kind != kind) throw std::runtime_error(std::string("a ") + key + " of the wrong kind");
    return v;
}

// Draws one shape, chosen by the first key present in the order rect, circle, polygon, line, text.
// Errors are thrown, not logged, so that FromDescription can report them with the sprite's name.
void DrawShape(Bitmap& bmp, const JsonScan& d, const Node& s) {
    if (s.kind != Kind::Object) throw std::runtime_error("a shape that is no object");
    Bitmap::Paint paint;
    paint.color = ParseColor(d, d.Member(s, "color"), Color::white());
    paint.bounds = {0, 0, float(bmp.width()), float(bmp.height())};
    // The presence of color2 is what turns the gradient on; any direction but "horizontal" means
    // vertical.
    if (const Node* second = d.Member(s, "color2")) {
        paint.color2 = ParseColor(d, second, paint.color);
        const Node* gradient = Typed(d, s, "gradient", Kind::String);
        paint.gradient =
            gradient && gradient->text == "horizontal" ? Bitmap::Paint::Horizontal : Bitmap::Paint::Vertical;
    }
    if (const Node* edges = d.Member(s, "rect")) {
        Rect rect{Number(d.At(*edges, 0)), Number(d.At(*edges, 1)), Number(d.At(*edges, 2), 0),
                  Number(d.At(*edges, 3), 0)};
        // A gradient runs across the shape's own box for rectangles and circles, but across the
        // whole bitmap for polygons and lines.
        if (paint.gradient != Bitmap::Paint::None) paint.bounds = rect;
        bmp.FillRoundedRect(rect, NumberOr(d, s, "radius", 0.0f, 0), paint);
    } else if (const Node* circle = d.Member(s, "circle")) {
        Vector2 c = ParseVec(d, circle);
        float r = NumberOr(d, s, "radius", 1.0f, 0);
        // A centre of (50, 50) and a radius of 20 give a box from (30, 30), 40 wide and 40 high.
        if (paint.gradient != Bitmap::Paint::None) paint.bounds = {c.x - r, c.y - r, 2 * r, 2 * r};
        bmp.FillCircle(c, r, paint);
    } else if (const Node* polygon = d.Member(s, "polygon")) {
        bmp.FillPolygon(ParsePoints(d, polygon), paint);
    } else if (const Node* stroke = d.Member(s, "line")) {
        bmp.StrokeLine(ParsePoints(d, stroke), NumberOr(d, s, "width", 1.0f, 0), paint);
    } else if (const Node* text = d.Member(s, "text")) {
        if (text->kind != Kind::String) throw std::runtime_error("a text that is no string");
        int size = static_cast<int>(NumberOr(d, s, "size", 16, 1, 512));
        const Node* bold = Typed(d, s, "bold", Kind::Bool);
        auto line =
            Font::RenderLine(text->text, size, bold && bold->flag ? FontStyle::Bold : FontStyle::Normal);
        // Text that yields no bitmap draws nothing and does not fail the sprite.
        if (!line) return;
        Vector2 at = ParseVec(d, d.Member(s, "at"), {bmp.width() / 2.0f, bmp.height() / 2.0f});
        // Centres the line on the point: 41 pixels wide at x 64 starts at 43.5, which lround takes
        // to 44. Only the first colour is used, so color2 has no effect on text.
        bmp.Blit(*line, int(std::lround(at.x - line->width() / 2.0f)), int(std::lround(at.y - line->height() / 2.0f)),
                 paint.color);
    } else {
        throw std::runtime_error("a shape needs rect, circle, polygon, line or text");
    }
}

std::shared_ptr<Sprite> LoadFromDisk(const std::string& path) {
    fs::path base = fs::path(g_root) / path;
    // The extension is appended, not replaced, so a sprite named "tree.v2" is looked for as
    // "tree.v2.png".
    fs::path png = base.string() + ".png", json = base.string() + ".json";
    // A PNG wins over a description of the same name, and an unreadable PNG gives null without
    // trying the JSON.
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
    // This drops registered sprites too, so they must be registered again after a change of root.
    // Clearing g_reported lets missing paths be warned about anew.
    g_cache.clear();
    g_reported.clear();
    ForgetPictures();
}
const std::string& SpriteLibrary::root() { return g_root; }

// Builds a sprite from JSON text without touching the cache. Any exception on the way, even from a
// single shape, discards the whole sprite, logs the reason and returns null.
std::shared_ptr<Sprite> SpriteLibrary::FromDescription(const std::string& text, const std::string& name) {
    try {
        JsonScan d(text);
        const Node& j = d.root();
        if (j.kind != Kind::Object) throw std::runtime_error("no object");
        const Node* sizeOf = d.Member(j, "size");
        if (!sizeOf) throw std::runtime_error("no size");
        Vector2 size = ParseVec(d, sizeOf);
        // Checked before the bitmap is allocated, so a damaged size cannot ask for a huge one.
        if (size.x < 1 || size.y < 1 || size.x > 4096 || size.y > 4096) throw std::runtime_error("bad size");
        auto bmp = std::make_shared<Bitmap>(int(size.x), int(size.y));
        if (const Node* shapes = d.Member(j, "shapes")) {
            if (shapes->kind == Kind::Array || shapes->kind == Kind::Object) {
                for (const Node* s : d.Children(*shapes)) DrawShape(*bmp, d, *s);
            } else if (shapes->kind != Kind::Null) {
                // A bare number or string goes to DrawShape so that it throws there; null counts
                // as having no shapes.
                DrawShape(*bmp, d, *shapes);  // one that is no shape
            }
        }
        auto sprite =
            Sprite::Create(bmp, {0, 0, size.x, size.y}, ParseVec(d, d.Member(j, "pivot"), {0.5f, 0.5f}),
                           NumberOr(d, j, "pixelsPerUnit", 100.0f, 0.01, 1e5));
        const Node* border = d.Member(j, "border");
        // A border without exactly four entries is ignored, while a negative entry throws.
        if (border && border->kind == Kind::Array && d.Size(*border) == 4)
            for (int i = 0; i < 4; ++i) sprite->border[i] = Number(d.At(*border, i), 0);
        sprite->name = name;
        return sprite;
    } catch (const std::exception& e) {
        Debug::LogError("broken sprite description " + name + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<Sprite> SpriteLibrary::TryLoad(const std::string& path) {
    // The cache comes before the path check, so a sprite registered under a path that SafePath
    // refuses is still found. A cached placeholder counts as missing.
    if (auto it = g_cache.find(path); it != g_cache.end()) {
        Touch(path);
        return it->second->placeholder ? nullptr : it->second;
    }
    if (!SafePath(path)) return nullptr;
    std::shared_ptr<Sprite> s;
    // A sprite evicted but still held elsewhere is taken up again, so its users and new callers
    // share one copy.
    if (auto it = g_letGo.find(path); it != g_letGo.end()) s = it->second.lock();
    if (!s) s = LoadFromDisk(path);
    // Failures are not cached, so a missing file is looked for again on each call.
    if (s) Remember(path, s);
    return s;
}

void SpriteLibrary::SetPictureBudget(size_t bytes) {
    g_budget = bytes;
    // Applied at once, whereas the budget for unused pictures takes effect at the next
    // ReleaseUnused.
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
        // A count of 1 means only g_cache holds the sprite. It is read through a reference, since
        // a copied pointer would raise the count to 2 and nothing would look unused.
        if (s.use_count() == 1 && (!s->texture || s->texture.use_count() == 1))
            unused.emplace_back(use.lastUse, path);
    }
    // Most recently used first, so the newest unused pictures get the first claim on the budget.
    std::sort(unused.begin(), unused.end(), std::greater<>());
    size_t kept = 0;
    for (auto& [lastUse, path] : unused) {
        auto it = g_pictures.find(path);
        // One that does not fit is skipped and smaller, older ones may still stay: with a budget
        // of 10, sizes 6, 5 and 3 keep 6, release 5 and keep 3.
        if (kept + it->second.bytes <= g_unusedBudget) {
            kept += it->second.bytes;
            continue;
        }
        g_decodedBytes -= it->second.bytes;
        g_pictures.erase(it);
        g_cache.erase(path);
    }
}

// Nothing is decoded, so a damaged file still counts as existing although Load would return the
// placeholder. File system errors read as false.
bool SpriteLibrary::Exists(const std::string& path) {
    if (auto it = g_cache.find(path); it != g_cache.end()) return !it->second->placeholder;
    if (!SafePath(path)) return false;
    std::string base = (fs::path(g_root) / path).string();
    std::error_code ec;
    return fs::is_regular_file(base + ".png", ec) || fs::is_regular_file(base + ".json", ec);
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& path) {
    if (auto s = TryLoad(path)) return s;
    // insert succeeds only the first time, so each missing path is warned about once until
    // SetRoot. The result is never null.
    if (g_reported.insert(path).second) Debug::LogWarning("missing sprite " + path + ", drawing a placeholder");
    return Placeholder();
}

std::vector<std::string> SpriteLibrary::List(const std::string& folder) {
    std::set<std::string> out;
    std::string prefix = folder.empty() ? "" : folder + "/";
    // Only direct children count: for the folder "ui", "ui/ok" is listed and "ui/icons/ok" is not,
    // because of the slash after the prefix.
    for (auto& [p, s] : g_cache)
        if (!s->placeholder && p.rfind(prefix, 0) == 0 && p.find('/', prefix.size()) == std::string::npos) out.insert(p);
    std::error_code ec;
    // The root itself is allowed here although SafePath refuses an empty path. A folder that
    // cannot be opened adds nothing, and the set merges a cached name with its files and sorts the
    // result.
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
    // Built on first use and shared by all callers, so a change to it shows wherever a sprite is
    // missing.
    static std::shared_ptr<Sprite> s = [] {
        // A magenta and grey checker: plainly not art, never mistaken for it.
        auto bmp = std::make_shared<Bitmap>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                bmp->SetPixel(x, y, ((x / 8) + (y / 8)) % 2 ? Color{1, 0, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1});
        auto sp = Sprite::Create(bmp, {0, 0, 32, 32});
        sp->name = "placeholder";
        // This flag makes TryLoad, Exists and List treat the sprite as missing if it is ever
        // registered under a path.
        sp->placeholder = true;
        return sp;
    }();
    return s;
}

}  // namespace engine
