#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/runtime/Log.h"

namespace engine {

namespace {
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

struct ClipVertex {
    Vector2 p, uv;
};

// The part of a triangle inside a rectangle (Sutherland-Hodgman), texture coordinates carried along.
std::vector<ClipVertex> ClipToRect(std::vector<ClipVertex> poly, Rect r) {
    auto clip = [&poly](auto inside, auto cross) {
        std::vector<ClipVertex> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % poly.size()];
            bool ina = inside(a.p), inb = inside(b.p);
            if (ina) out.push_back(a);
            if (ina != inb) {
                // From the same end whichever triangle cuts the edge, so neighbours meet without cracks.
                bool flip = b.p.x < a.p.x || (b.p.x == a.p.x && b.p.y < a.p.y);
                const ClipVertex& from = flip ? b : a;
                const ClipVertex& to = flip ? a : b;
                float t = cross(from.p, to.p);
                out.push_back({Vector2::LerpUnclamped(from.p, to.p, t), Vector2::LerpUnclamped(from.uv, to.uv, t)});
            }
        }
        poly = std::move(out);
    };
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    clip([&](Vector2 p) { return p.x >= x0; }, [&](Vector2 a, Vector2 b) { return (x0 - a.x) / (b.x - a.x); });
    clip([&](Vector2 p) { return p.x <= x1; }, [&](Vector2 a, Vector2 b) { return (x1 - a.x) / (b.x - a.x); });
    clip([&](Vector2 p) { return p.y >= y0; }, [&](Vector2 a, Vector2 b) { return (y0 - a.y) / (b.y - a.y); });
    clip([&](Vector2 p) { return p.y <= y1; }, [&](Vector2 a, Vector2 b) { return (y1 - a.y) / (b.y - a.y); });
    return poly;
}
}  // namespace

Graphics::Graphics(SDL_Renderer* r, int w, int h) : renderer_(r), width_(w), height_(h) {
    // Textures in the frame's own pixel order copy without converting every pixel.
    textureFormat_ = SDL_PIXELFORMAT_ABGR8888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        software_ = true;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    }
}

bool Graphics::Command::operator==(const Command& o) const {
    auto same = [](SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    return kind == o.kind && blend == o.blend && flip == o.flip && textureKey == o.textureKey && texture == o.texture &&
           std::memcmp(&color, &o.color, sizeof color) == 0 && same(rect, o.rect) && same(target, o.target) &&
           same(clipped, o.clipped) &&
           vertices.size() == o.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void Graphics::Invalidate() { previous_.clear(); }

bool Graphics::Flush() {
    if (commands_.empty()) return false;
    SDL_Rect clip{0, 0, -1, -1};
    for (Command& c : commands_) {
        if (c.kind == Command::kClear) clip = {0, 0, -1, -1};
        if (c.kind == Command::kClip) clip = c.rect;
        c.clipped = clip;
    }
    // Only a whole frame (from a clear) can stand for the one before it.
    bool whole = commands_.front().kind == Command::kClear;
    bool same = whole && commands_ == previous_;
    if (!same) {
        // The software target still holds the last frame: only what changed is drawn again.
        std::vector<SDL_Rect> damage = whole && software_ && !previous_.empty() ? Damage() : std::vector<SDL_Rect>{};
        if (damage.empty()) Execute(commands_);
        for (const SDL_Rect& area : damage) Execute(commands_, &area);
    }
    previous_.swap(commands_);
    commands_.clear();
    return !same;
}

namespace {
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

long long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

// Rectangles near each other go together, so a frame is drawn again in a few areas at most.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
    constexpr int kNear = 16;
    constexpr size_t kMost = 4;
    if (Empty(r)) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            SDL_Rect grown{areas[i].x - kNear, areas[i].y - kNear, areas[i].w + 2 * kNear, areas[i].h + 2 * kNear};
            if (SDL_HasIntersection(&grown, &r)) {
                r = Union(r, areas[i]);
                areas.erase(areas.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    areas.push_back(r);
    while (areas.size() > kMost) {
        // The pair whose union adds the least.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                long long extra = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
                if (best < 0 || extra < best) best = extra, bi = i, bj = j;
            }
        SDL_Rect u = Union(areas[bi], areas[bj]);
        areas.erase(areas.begin() + static_cast<long>(bj));
        areas.erase(areas.begin() + static_cast<long>(bi));
        AddArea(areas, u);
    }
}
}  // namespace

SDL_Rect Graphics::Bounds(const Command& c) const {
    SDL_Rect b{0, 0, 0, 0};
    switch (c.kind) {
        case Command::kClear:
            b = {0, 0, width_, height_};
            break;
        case Command::kClip:
            return b;
        case Command::kFill:
            b = c.rect;
            break;
        case Command::kCopy:
            b = c.target;
            break;
        case Command::kGeometry:
        case Command::kOutline: {
            if (c.vertices.empty()) return b;
            float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
            for (const SDL_Vertex& v : c.vertices) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
            auto edge = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
            b = {edge(std::floor(x0)) - 1, edge(std::floor(y0)) - 1, 0, 0};
            b.w = edge(std::ceil(x1)) + 2 - b.x;
            b.h = edge(std::ceil(y1)) + 2 - b.y;
            break;
        }
    }
    SDL_Rect frame{0, 0, width_, height_}, out;
    if (!SDL_IntersectRect(&b, &frame, &out)) return {0, 0, 0, 0};
    if (c.clipped.w >= 0 && !SDL_IntersectRect(&out, &c.clipped, &out)) return {0, 0, 0, 0};
    return out;
}

std::vector<SDL_Rect> Graphics::Damage() const {
    const std::vector<Command>&now = commands_, &before = previous_;
    // What both frames share at the start and at the end is drawn alike; the rest changed.
    size_t first = 0;
    while (first < now.size() && first < before.size() && now[first] == before[first]) ++first;
    size_t last = 0;
    while (last < now.size() - first && last < before.size() - first &&
           now[now.size() - 1 - last] == before[before.size() - 1 - last])
        ++last;
    std::vector<SDL_Rect> areas;
    for (size_t i = first; i < now.size() - last; ++i) AddArea(areas, Bounds(now[i]));
    for (size_t i = first; i < before.size() - last; ++i) AddArea(areas, Bounds(before[i]));
    // A scaled copy cut by an area would sample its picture from another origin than when drawn
    // whole: such a copy is drawn whole.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Command& c : now) {
            if (c.kind != Command::kCopy || (c.rect.w == c.target.w && c.rect.h == c.target.h)) continue;
            SDL_Rect b = Bounds(c);
            for (const SDL_Rect& a : areas) {
                SDL_Rect in;
                if (SDL_IntersectRect(&a, &b, &in) && (in.w != b.w || in.h != b.h)) {
                    AddArea(areas, b);
                    grown = true;
                    break;
                }
            }
            if (grown) break;
        }
    }
    long long total = 0;
    for (const SDL_Rect& a : areas) total += Area(a);
    // Most of the frame changed: one whole pass is cheaper than several cut ones.
    if (total * 2 > static_cast<long long>(width_) * height_) return {};
    if (areas.empty()) areas.push_back({0, 0, 0, 0});  // drawn alike, but asked for again
    return areas;
}

void Graphics::Execute(const std::vector<Command>& list, const SDL_Rect* area) {
    if (area && Empty(*area)) return;
    // Within the area, each clip is the command's own cut down to the area.
    SDL_Surface* target = BlendTarget();
    std::optional<SDL_Rect> clipNow;
    auto clipTo = [&](const SDL_Rect* r) {
        clipNow.reset();
        if (!area) {
            if (r) clipNow = *r;
            SDL_RenderSetClipRect(renderer_, r);
            return;
        }
        SDL_Rect in = *area;
        if (r && !SDL_IntersectRect(r, area, &in)) in = {-10, -10, 1, 1};
        clipNow = in;
        SDL_RenderSetClipRect(renderer_, &in);
    };
    clipTo(nullptr);  // a list starts unclipped, as Flush reads it
    // Plain rectangles: blended or copied here when the target allows, the rest by SDL (whose
    // plain fill writes past the cache, to be read back at once by what is drawn over it).
    auto fill = [&](const SDL_Rect* rects, int count, SDL_Color k, SDL_BlendMode blend) {
        if (target && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE)) {
            SDL_RenderFlush(renderer_);  // what SDL was asked before lies under it
            for (int i = 0; i < count; ++i)
                if (blend == SDL_BLENDMODE_BLEND) BlendFill(target, rects[i], k, clipNow ? &*clipNow : nullptr);
                else CopyFill(target, rects[i], k, clipNow ? &*clipNow : nullptr);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
        SDL_RenderFillRects(renderer_, rects, count);
    };
    // What an opaque command later on covers wholly is drawn over: the list starts at the last
    // one covering the area (a frame's clear under a background filling the screen).
    SDL_Rect whole = area ? *area : SDL_Rect{0, 0, width_, height_};
    size_t first = 0;
    for (size_t i = list.size(); i-- > 1 && !first;)
        if (Covers(list[i], whole)) first = i;
    if (first) clipTo(list[first].clipped.w < 0 ? nullptr : &list[first].clipped);
    for (size_t at = first; at < list.size(); ++at) {
        const Command& c = list[at];
        auto blend = static_cast<SDL_BlendMode>(c.blend);
        if (area && c.kind != Command::kClip) {
            SDL_Rect b = Bounds(c);
            if (!SDL_HasIntersection(&b, area)) continue;
        }
        switch (c.kind) {
            case Command::kClear:
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, 255);
                if (target) {
                    clipTo(nullptr);
                    SDL_RenderFlush(renderer_);
                    CopyFill(target, whole, {c.color.r, c.color.g, c.color.b, 255}, nullptr);
                } else if (area) {
                    clipTo(nullptr);
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer_, area);
                } else {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                    SDL_RenderClear(renderer_);
                }
                break;
            case Command::kClip:
                clipTo(c.rect.w < 0 ? nullptr : &c.rect);
                break;
            case Command::kGeometry:
                if (c.texture)
                    SDL_SetTextureBlendMode(c.texture, blend);
                else
                    SDL_SetRenderDrawBlendMode(renderer_, blend);
                SDL_RenderGeometry(renderer_, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
                break;
            case Command::kCopy: {
                SDL_Texture* texture = c.texture;
                const SDL_Rect* source = &c.rect;
                SDL_Color tint = c.color;
                if (target && DrawOwn(target, c, clipNow ? &*clipNow : nullptr)) break;
                SDL_SetTextureBlendMode(texture, blend);
                SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(texture, tint.a);
                if (c.flip)
                    SDL_RenderCopyEx(renderer_, texture, source, &c.target, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
                else
                    SDL_RenderCopy(renderer_, texture, source, &c.target);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                break;
            }
            case Command::kOutline:
                FillOutline(c);
                if (!runs_.empty()) fill(runs_.data(), static_cast<int>(runs_.size()), c.color, blend);
                break;
            case Command::kFill:
                fill(&c.rect, 1, c.color, blend);
                break;
        }
    }
}

void Graphics::FillOutline(const Command& c) {
    const std::vector<SDL_Vertex>& v = c.vertices;
    auto firstRow = [](float y) { return static_cast<int>(std::ceil(std::clamp(y, -1e6f, 1e6f) - 0.5f)); };
    edges_.clear();
    // Edges wholly left of the frame only say whether a row starts inside: their count per row, odd
    // or even (a wide silhouette has hundreds of them); edges wholly right of it say nothing.
    leftParity_.assign(static_cast<size_t>(std::max(0, height_)) + 1, 0);
    int rowFrom = height_, rowTo = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        SDL_FPoint a = v[i].position, b = v[(i + 1) % v.size()].position;
        if (a.y == b.y || std::min(a.x, b.x) >= width_) continue;
        if (a.y > b.y) std::swap(a, b);
        int r0 = std::clamp(firstRow(a.y), 0, height_), r1 = std::clamp(firstRow(b.y), 0, height_);
        if (r1 <= r0) continue;
        rowFrom = std::min(rowFrom, r0);
        rowTo = std::max(rowTo, r1);
        if (std::max(a.x, b.x) < 0) {
            leftParity_[static_cast<size_t>(r0)] ^= 1;
            leftParity_[static_cast<size_t>(r1)] ^= 1;
            continue;
        }
        edges_.push_back({a.y, b.y, a.x, a.x, (b.x - a.x) / (b.y - a.y)});
    }
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    runs_.clear();
    active_.clear();
    size_t next = 0;
    uint8_t open = 0;
    for (int row = 0; row < rowFrom; ++row) open ^= leftParity_[static_cast<size_t>(row)];
    // Rows whose centre lies in an edge's [top, bottom); within a row, pixels whose centre lies
    // between two crossings (even-odd): neighbouring shapes share no pixel and leave no gap.
    for (int row = rowFrom; row < rowTo; ++row) {
        open ^= leftParity_[static_cast<size_t>(row)];
        float y = row + 0.5f;
        while (next < edges_.size() && edges_[next].top <= y) active_.push_back(edges_[next++]);
        std::erase_if(active_, [y](const Edge& e) { return y >= e.bottom; });
        // The active edges stay ordered by their crossing: from one row to the next the order
        // barely changes, so an insertion sort is all but free.
        for (Edge& e : active_) e.x = e.start + (y - e.top) * e.slope;
        for (size_t k = 1; k < active_.size(); ++k)
            for (size_t m = k; m > 0 && active_[m].x < active_[m - 1].x; --m) std::swap(active_[m], active_[m - 1]);
        bool inside = open;
        float from = 0;
        auto close = [&](float to) {
            int x0 = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
            int x1 = std::min(width_, static_cast<int>(std::ceil(std::min(to, float(width_)) - 0.5f)));
            if (x1 > x0) runs_.push_back({x0, row, x1 - x0, 1});
        };
        for (const Edge& e : active_) {
            if (inside) close(e.x);
            else from = e.x;
            inside = !inside;
        }
        if (inside) close(float(width_) + 1);
    }
}

#if defined(__SSE2__)
namespace {
// t / 255 rounded down in each 16-bit lane, for t up to 255 * 255.
__m128i By255(__m128i t) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8)), 8);
}
}  // namespace
#endif

namespace {
// Row y of a 32-bit surface from column x on.
uint32_t* Row(SDL_Surface* s, int y, int x) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + x;
}
}  // namespace

SDL_Surface* Graphics::BlendTarget() const {
    if (!software_ || !shortcuts_ || !softwareTarget_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* s = softwareTarget_();
    if (!s || SDL_MUSTLOCK(s) || s->w != width_ || s->h != height_) return nullptr;
    // Four bytes a pixel, one byte a channel (the unused one of a window's frame kept at nought).
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
    return s;
}

void Graphics::BlendFill(SDL_Surface* s, SDL_Rect r, SDL_Color k, const SDL_Rect* clip) {
    SDL_Rect frame{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&r, &frame, &r) || (clip && !SDL_IntersectRect(&r, clip, &r))) return;
    // SDL's blend, byte by byte: d * (255 - a) / 255 (rounded down) plus the colour times a / 255,
    // alpha plus a. Within a word the bytes go as two pairs of 16-bit lanes: no lane carries over.
    uint32_t keep = s->format->Amask ? 0xffffffffu : s->format->Rmask | s->format->Gmask | s->format->Bmask;
    auto times = [&](Uint8 v) { return static_cast<Uint8>(unsigned(v) * k.a / 255); };
    uint32_t add = SDL_MapRGBA(s->format, times(k.r), times(k.g), times(k.b), k.a) & keep;
    uint32_t inva = 255u - k.a;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), inv = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i adds = _mm_set1_epi32(static_cast<int>(add)), keeps = _mm_set1_epi32(static_cast<int>(keep));
#endif
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = Row(s, y, r.x);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= r.w; x += 4) {  // the same sums, four pixels at a time
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = By255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), inv));
            __m128i hi = By255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), inv));
            __m128i out = _mm_add_epi8(_mm_and_si128(_mm_packus_epi16(lo, hi), keeps), adds);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
        }
#endif
        for (; x < r.w; ++x) {
            uint32_t p = row[x];
            uint32_t lo = (p & 0x00ff00ffu) * inva, hi = ((p >> 8) & 0x00ff00ffu) * inva;
            lo = ((lo + 0x00010001u + ((lo >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;  // each lane / 255
            hi = ((hi + 0x00010001u + ((hi >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            row[x] = ((lo | (hi << 8)) & keep) + add;
        }
    }
}

namespace {
// Pixel buffers of kept copies and of the scratch picture, given back for the next ones, within
// this many bytes: fresh memory is faulted in page by page as it is first written, which costs more
// than sampling a picture into it (3 ms for a frame-sized copy here).
constexpr size_t kPooledPixels = 2'000'000;  // two frames of 1280 x 720
struct PixelPool {
    std::multimap<size_t, std::unique_ptr<uint32_t[]>> free;
    size_t pixels = 0;
};
PixelPool& Pool() {
    static auto* pool = new PixelPool;  // outlives every picture, whatever order statics go in
    return *pool;
}
std::vector<uint32_t>& UploadBuffer() {
    static auto* buffer = new std::vector<uint32_t>;
    return *buffer;
}
}  // namespace

Graphics::PooledSurface::PooledSurface(int w, int h) {
    size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    PixelPool& pool = Pool();
    // The smallest free buffer that holds it, unless it would waste more than it holds.
    if (auto it = pool.free.lower_bound(n); it != pool.free.end() && it->first <= 2 * n + 4096) {
        capacity_ = it->first;
        pixels_ = std::move(it->second);
        pool.pixels -= capacity_;
        pool.free.erase(it);
    } else {
        capacity_ = n;
        pixels_ = std::make_unique_for_overwrite<uint32_t[]>(n);
    }
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
}

Graphics::PooledSurface& Graphics::PooledSurface::operator=(PooledSurface&& o) noexcept {
    if (this != &o) {
        Release();
        surface_ = std::exchange(o.surface_, nullptr);
        pixels_ = std::move(o.pixels_);
        capacity_ = std::exchange(o.capacity_, 0);
    }
    return *this;
}

void Graphics::PooledSurface::Release() {
    if (surface_) SDL_FreeSurface(surface_);  // the pixels are ours
    surface_ = nullptr;
    if (!pixels_) return;
    PixelPool& pool = Pool();
    // Over budget, the smallest free buffers go first (the large ones are the dear ones to fault in).
    while (!pool.free.empty() && pool.pixels + capacity_ > kPooledPixels && pool.free.begin()->first <= capacity_) {
        pool.pixels -= pool.free.begin()->first;
        pool.free.erase(pool.free.begin());
    }
    if (pool.pixels + capacity_ <= kPooledPixels) {
        pool.pixels += capacity_;
        pool.free.emplace(capacity_, std::move(pixels_));
    }
    pixels_.reset();
    capacity_ = 0;
}

void Graphics::CopyFill(SDL_Surface* s, SDL_Rect r, SDL_Color k, const SDL_Rect* clip) {
    SDL_Rect frame{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&r, &frame, &r) || (clip && !SDL_IntersectRect(&r, clip, &r))) return;
    uint32_t pixel = SDL_MapRGBA(s->format, k.r, k.g, k.b, k.a);
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(s, y, r.x), r.w, pixel);
}

bool Graphics::Covers(const Command& c, const SDL_Rect& area) const {
    if (c.blend != SDL_BLENDMODE_NONE || (c.kind != Command::kFill && c.kind != Command::kCopy)) return false;
    if (c.kind == Command::kCopy) {
        int w = 0, h = 0;  // SDL copies only what of the region lies in the texture
        if (SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0 || c.rect.x < 0 || c.rect.y < 0 ||
            c.rect.x + c.rect.w > w || c.rect.y + c.rect.h > h)
            return false;
    }
    SDL_Rect b = Bounds(c);
    return b.x <= area.x && b.y <= area.y && b.x + b.w >= area.x + area.w && b.y + b.h >= area.y + area.h;
}

Graphics::~Graphics() {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
}

namespace {
// Copies at most this large are kept at their drawn size (people, trees, icons, particles), within
// this many pixels in all (8 MB); larger ones (backgrounds, bands) within two frames' worth.
constexpr long long kScaledArea = 256 * 256;
constexpr long long kScaledBudget = 2'000'000;
constexpr long long kLargeScaledFrames = 2;
constexpr long long kLargeIdleFrames = 4;
}  // namespace

Graphics::Sizing Graphics::SizingOf(const Command& c) const {
    Sizing z{c.rect, c.target.w, c.target.h, {0, 0, c.target.w, c.target.h}};
    // A large picture scrolled through a window a whole number of times larger (a moving
    // background) is kept whole at that scale, each of its pixels a block: every window of it is
    // then a plain copy, wherever it starts.
    int across = c.target.w / c.rect.w, up = c.target.h / c.rect.h;
    if (static_cast<long long>(c.target.w) * c.target.h > kScaledArea && across * c.rect.w == c.target.w &&
        up * c.rect.h == c.target.h) {
        SDL_QueryTexture(c.texture, nullptr, nullptr, &z.from.w, &z.from.h);
        z.from.x = z.from.y = 0;
        z.w = z.from.w * across;
        z.h = z.from.h * up;
        z.source = {c.rect.x * across, c.rect.y * up, c.target.w, c.target.h};
    }
    return z;
}

namespace {
bool Tinted(SDL_Color c) { return c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255; }

// A bitmap's bytes R, G, B, A in the target's order B, G, R, A.
uint32_t ToTarget(uint32_t p) { return (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16; }
#if defined(__SSE2__)
__m128i ToTarget(__m128i p) {
    const __m128i middle = _mm_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm_set1_epi32(0xff);
    return _mm_or_si128(_mm_and_si128(p, middle),
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low), _mm_slli_epi32(_mm_and_si128(p, low), 16)));
}
#endif
}  // namespace

void Graphics::Sample(const Bitmap& bmp, const Sizing& z, SDL_Rect region, uint32_t* out, int stride) {
    // SDL's nearest scaling: each pixel takes the source pixel under its centre, stepped in 16.16
    // fixed point with its rounding (and its wrap-around).
    uint32_t incx = (uint32_t(z.from.w) << 16) / uint32_t(z.w), incy = (uint32_t(z.from.h) << 16) / uint32_t(z.h);
    columns_.resize(static_cast<size_t>(region.w));
    for (int x = 0; x < region.w; ++x) columns_[size_t(x)] = z.from.x + int((incx / 2 + uint32_t(region.x + x) * incx) >> 16);
    int last = -1;
    for (int y = 0; y < region.h; ++y) {
        int sy = z.from.y + int((incy / 2 + uint32_t(region.y + y) * incy) >> 16);
        const uint32_t* row = bmp.pixels() + static_cast<ptrdiff_t>(sy) * bmp.width();
        uint32_t* dst = out + static_cast<ptrdiff_t>(y) * stride;
        if (sy == last) {  // an enlarged row again
            std::memcpy(dst, dst - stride, static_cast<size_t>(region.w) * 4);
            continue;
        }
        last = sy;
        int x = 0;
#if defined(__SSE2__)
        if (incx == 0x8000u) {  // twice as wide: each source pixel twice (column x takes x / 2)
            if ((region.x + x) % 2 && x < region.w) dst[x] = ToTarget(row[columns_[size_t(x)]]), ++x;
            const uint32_t* src = row + (x < region.w ? columns_[size_t(x)] : 0);
            for (; x + 8 <= region.w; x += 8, src += 4) {
                __m128i p = ToTarget(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_unpacklo_epi32(p, p));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x + 4), _mm_unpackhi_epi32(p, p));
            }
        }
#endif
        for (; x < region.w; ++x) dst[x] = ToTarget(row[columns_[size_t(x)]]);
    }
}

std::shared_ptr<Bitmap> Graphics::PictureOf(const Command& c, const SDL_Rect& from) const {
    if (c.textureKey % 2) return nullptr;  // a grey copy's pixels are its texture's alone
    auto it = textures_.find(c.textureKey);
    std::shared_ptr<Bitmap> bmp = it != textures_.end() ? it->second.bitmap.lock() : nullptr;
    if (!bmp || from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > bmp->width() ||
        from.y + from.h > bmp->height())
        return nullptr;
    return bmp;
}

SDL_Surface* Graphics::ScaledCopy(const Command& c, const Sizing& z) {
    long long area = static_cast<long long>(z.w) * z.h;
    if (area <= 0) return nullptr;
    // Kept untinted: the tint goes on as the copy is drawn, so a fade asks for no new copy.
    ScaledKey key{c.textureKey, z.from.x, z.from.y, z.from.w, z.from.h, z.w, z.h};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.pixels.get();
    }
    // A zoom asks for a new size every frame: a picture asked for at another size a frame or two
    // ago is drawn afresh from its picture until it keeps one size. One drawn at two sizes a frame
    // asks for each of them again: that is two sizes kept, not a zoom.
    auto& missed = missed_[c.textureKey];
    bool again = false, other = false;
    for (const Missed& m : missed)
        if (frame_ - m.frame <= 2) (m.w == z.w && m.h == z.h ? again : other) = true;
    *std::min_element(missed.begin(), missed.end(), [](auto& a, auto& b) { return a.frame < b.frame; }) = {
        z.w, z.h, frame_};
    if (other && !again) return nullptr;
    bool large = area > kScaledArea;
    long long& used = large ? largeScaledPixels_ : scaledPixels_;
    long long budget = large ? kLargeScaledFrames * width_ * height_ : kScaledBudget;
    if (used + area > budget) {
        // Small ones beyond their budget are drawn afresh; room for a large one is made from the
        // large ones longest unused, none drawn this frame, and none of the same picture drawn in
        // the last few frames (a background a pixel wider for a frame, as it moves, is drawn afresh
        // rather than put out the copy it goes back to).
        if (!large) return nullptr;
        std::vector<std::pair<long long, ScaledKey>> idle;
        for (const auto& [k, e] : scaled_)
            if (static_cast<long long>(k.targetW) * k.targetH > kScaledArea && e.lastUsed < frame_ &&
                (k.texture != key.texture || frame_ - e.lastUsed > kLargeIdleFrames))
                idle.emplace_back(e.lastUsed, k);
        std::sort(idle.begin(), idle.end());
        long long freed = 0;
        size_t dropped = 0;
        while (dropped < idle.size() && used - freed + area > budget) {
            const ScaledKey& k = idle[dropped++].second;
            freed += static_cast<long long>(k.targetW) * k.targetH;
        }
        if (used - freed + area > budget) return nullptr;
        idle.resize(dropped);
        DropScaled([&](const ScaledKey& k, const ScaledEntry&) {
            return std::any_of(idle.begin(), idle.end(), [&](const auto& i) { return i.second == k; });
        });
    }
    PooledSurface kept(z.w, z.h);
    SDL_Surface* pixels = kept.get();
    if (!pixels) return nullptr;
    if (std::shared_ptr<Bitmap> bmp = PictureOf(c, z.from)) {
        Sample(*bmp, z, {0, 0, z.w, z.h}, static_cast<uint32_t*>(pixels->pixels), pixels->pitch / 4);
    } else {
        // The same nearest-pixel scaling by SDL, done once without blending, and read back.
        SDL_Texture* sized = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET, z.w, z.h);
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        bool made = sized && SDL_SetRenderTarget(renderer_, sized) == 0;
        if (made) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
            made = SDL_RenderCopy(renderer_, c.texture, &z.from, nullptr) == 0 &&
                   SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
            SDL_SetRenderTarget(renderer_, target);
        }
        if (sized) SDL_DestroyTexture(sized);
        if (!made) return nullptr;
    }
    scaled_[key] = {std::move(kept), frame_};
    used += area;
    return pixels;
}

namespace {
// One row of source pixels onto the target as SDL's generic copy draws them when scaled or tinted:
// each channel times the tint / 255, rounded down; blended, the colour times its alpha / 255 plus
// the destination times (255 - alpha) / 255, and alpha plus the destination's share; unblended,
// the tinted pixel itself. Sources hold bytes B, G, R, A as the target does, or R, G, B, A (a
// bitmap's) when `rgba`.
void TintRow(uint32_t* dst, const uint32_t* src, int n, SDL_Color tint, bool blend, bool rgba, uint32_t keep) {
    bool tinted = Tinted(tint);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i keeps = _mm_set1_epi32(static_cast<int>(keep));
    const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    auto own = [&](__m128i p) {  // two pixels, a channel a lane, in the target's order
        if (rgba) p = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        return tinted ? By255(_mm_mullo_epi16(p, tints)) : p;
    };
    auto blend2 = [&](__m128i p, __m128i d) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff);
        __m128i mine = By255(_mm_mullo_epi16(p, a));
        mine = _mm_or_si128(_mm_andnot_si128(alphaLanes, mine), _mm_and_si128(alphaLanes, p));
        return _mm_add_epi16(mine, By255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    for (; x + 4 <= n; x += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i lo = own(_mm_unpacklo_epi8(p, zero)), hi = own(_mm_unpackhi_epi8(p, zero));
        if (blend) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
            lo = blend2(lo, _mm_unpacklo_epi8(d, zero));
            hi = blend2(hi, _mm_unpackhi_epi8(d, zero));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(_mm_packus_epi16(lo, hi), keeps));
    }
#endif
    const uint32_t mods[4] = {tint.b, tint.g, tint.r, tint.a};
    for (; x < n; ++x) {
        uint32_t p = src[x], d = dst[x], out = 0;
        if (rgba) p = ToTarget(p);
        uint32_t c[4];
        for (int k = 0; k < 4; ++k) c[k] = (p >> (8 * k) & 255) * mods[k] / 255;
        for (int k = 0; k < 4; ++k) {
            uint32_t v = c[k];
            if (blend) v = (k == 3 ? v : v * c[3] / 255) + (d >> (8 * k) & 255) * (255 - c[3]) / 255;
            out |= v << (8 * k);
        }
        dst[x] = out & keep;
    }
}
}  // namespace

void Graphics::DrawKept(SDL_Surface* s, const Source& kept, SDL_Rect from, SDL_Rect to, const Command& c,
                        const SDL_Rect* clip) {
    const SDL_Rect& whole = c.target;
    bool inside = whole.x >= 0 && whole.y >= 0 && whole.x + whole.w <= s->w && whole.y + whole.h <= s->h;
    bool tinted = Tinted(c.color);
    if (kept.surface && c.blend == SDL_BLENDMODE_BLEND && !tinted && !inside) {
        // SDL scales a copy reaching past the frame apart first, then blends it unscaled: so here.
        SDL_Rect was;
        SDL_GetClipRect(s, &was);
        SDL_SetClipRect(s, clip);
        SDL_SetSurfaceBlendMode(kept.surface, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(kept.surface, &from, s, &to);
        SDL_SetClipRect(s, &was);
        return;
    }
    SDL_Rect frame{0, 0, s->w, s->h}, in;
    if (!SDL_IntersectRect(&to, &frame, &in) || (clip && !SDL_IntersectRect(&in, clip, &in))) return;
    uint32_t keep = s->format->Amask ? 0xffffffffu : 0x00ffffffu;
    bool blend = c.blend == SDL_BLENDMODE_BLEND;
    for (int y = 0; y < in.h; ++y) {
        const uint32_t* src = kept.pixels + static_cast<ptrdiff_t>(from.y + in.y - to.y + y) * kept.stride +
                              (from.x + in.x - to.x);
        uint32_t* dst = Row(s, in.y + y, in.x);
        if (!blend && !tinted && !kept.rgba && keep == 0xffffffffu)
            std::memcpy(dst, src, static_cast<size_t>(in.w) * 4);
        else
            TintRow(dst, src, in.w, c.color, blend, kept.rgba, keep);
    }
}

bool Graphics::DrawOwn(SDL_Surface* s, const Command& c, const SDL_Rect* clip) {
    if (c.flip || (c.blend != SDL_BLENDMODE_BLEND && c.blend != SDL_BLENDMODE_NONE)) return false;
    bool tinted = Tinted(c.color);
    bool scaled = c.rect.w != c.target.w || c.rect.h != c.target.h;
    if (!tinted && !scaled) return false;  // SDL's own plain copy is as fast
    if (c.target.w <= 0 || c.target.h <= 0) return true;
    if (!scaled) {
        // A tinted copy at its own size (a line of text) straight from its picture.
        if (std::shared_ptr<Bitmap> bmp = PictureOf(c, c.rect)) {
            SDL_RenderFlush(renderer_);  // what SDL was asked before lies under it
            DrawKept(s, {nullptr, bmp->pixels(), bmp->width(), true}, c.rect, c.target, c, clip);
            return true;
        }
    }
    Sizing z = SizingOf(c);
    if (SDL_Surface* kept = ScaledCopy(c, z)) {
        SDL_RenderFlush(renderer_);
        DrawKept(s, {kept, static_cast<const uint32_t*>(kept->pixels), kept->pitch / 4}, z.source, c.target, c, clip);
        return true;
    }
    // Not kept (yet): the part in view sampled afresh into a scratch picture.
    std::shared_ptr<Bitmap> bmp = PictureOf(c, z.from);
    if (!bmp) return false;
    SDL_Rect frame{0, 0, s->w, s->h}, in;
    if (!SDL_IntersectRect(&c.target, &frame, &in) || (clip && !SDL_IntersectRect(&in, clip, &in))) return true;
    SDL_Surface* scratch = scratch_.get();
    if (!scratch || scratch->w < in.w || scratch->h < in.h) {
        scratch_ = PooledSurface(std::max(in.w, scratch ? scratch->w : 0), std::max(in.h, scratch ? scratch->h : 0));
        if (!(scratch = scratch_.get())) return false;
    }
    SDL_Rect region{z.source.x + in.x - c.target.x, z.source.y + in.y - c.target.y, in.w, in.h};
    Sample(*bmp, z, region, static_cast<uint32_t*>(scratch->pixels), scratch->pitch / 4);
    SDL_RenderFlush(renderer_);
    DrawKept(s, {scratch, static_cast<const uint32_t*>(scratch->pixels), scratch->pitch / 4}, {0, 0, in.w, in.h}, in, c,
             clip);
    return true;
}

void Graphics::DropScaled(const std::function<bool(const ScaledKey&, const ScaledEntry&)>& drop) {
    std::erase_if(scaled_, [&](auto& kv) {
        if (!drop(kv.first, kv.second)) return false;
        long long area = static_cast<long long>(kv.first.targetW) * kv.first.targetH;
        (area > kScaledArea ? largeScaledPixels_ : scaledPixels_) -= area;
        return true;
    });
}

void Graphics::SetSize(int w, int h) {
    width_ = w;
    height_ = h;
    Invalidate();
}

void Graphics::Clear(Color c) {
    clip_.reset();
    // A frame starts here: what was recorded and never shown is dropped.
    commands_.clear();
    commands_.push_back({.kind = Command::kClear, .color = ToSdl(c)});
    triangles_ = 0;
}

void Graphics::SetClip(const Rect* r) {
    if (!r) {
        clip_.reset();
        commands_.push_back({.kind = Command::kClip, .rect = {0, 0, -1, -1}});
        return;
    }
    clip_ = *r;
    int x0 = int(std::floor(r->x)), x1 = int(std::ceil(r->x + r->width));
    int y0 = int(std::floor(height_ - (r->y + r->height))), y1 = int(std::ceil(height_ - r->y));
    SDL_Rect sr{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL reads an empty clip rectangle as "no clipping": clip to a pixel outside the frame instead.
    if (sr.w == 0 || sr.h == 0) sr = {-10, -10, 1, 1};
    commands_.push_back({.kind = Command::kClip, .rect = sr});
}

Graphics::Entry* Graphics::TextureFor(const std::shared_ptr<Bitmap>& bmp, bool grey) {
    uint64_t key = bmp->id() * 2 + (grey ? 1 : 0);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    int w = bmp->width(), h = bmp->height();
    SDL_Texture* t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Debug::LogError(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // The picture's bytes R, G, B, A into the texture's order in one pass, through the process's
    // buffer kept between uploads (fresh memory costs more to fault in than the copy).
    size_t n = size_t(w) * h;
    std::vector<uint32_t>& upload = UploadBuffer();
    upload.resize(n);
    const uint32_t* src = bmp->pixels();
    uint32_t* px = upload.data();
    bool swap = textureFormat_ == SDL_PIXELFORMAT_ARGB8888;
    uint32_t all = 0xffffffffu;  // the bits every pixel has
    size_t i = 0;
    if (!grey) {
#if defined(__SSE2__)
        __m128i every = _mm_set1_epi32(-1);
        for (; i + 4 <= n; i += 4) {
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            every = _mm_and_si128(every, p);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), swap ? ToTarget(p) : p);
        }
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), every);
        all = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
    }
    for (; i < n; ++i) {
        uint32_t p = src[i];
        all &= p;
        auto* c = reinterpret_cast<uint8_t*>(&p);
        if (grey) {
            auto l = static_cast<uint8_t>(0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]);
            c[0] = c[1] = c[2] = l;
        }
        px[i] = swap ? ToTarget(p) : p;
    }
    bool opaque = (all >> 24) == 255;
    if (textureFormat_ != SDL_PIXELFORMAT_ABGR8888 && !swap)
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, px, w * 4, textureFormat_, px, w * 4);
    SDL_UpdateTexture(t, nullptr, px, w * 4);
    if (upload.size() > kPooledPixels / 2) std::vector<uint32_t>().swap(upload);  // kept up to a frame's size
    Entry& e = textures_[key];
    e = {bmp, t, key, opaque, frame_};
    return &e;
}

std::optional<SDL_Color> Graphics::PlainColour(Entry& e, const Bitmap& bmp, SDL_Rect src) {
    constexpr int kLargestRegion = 64 * 64;
    if (e.key % 2 || src.w * src.h > kLargestRegion) return std::nullopt;  // grey copies keep their texture
    auto [it, fresh] = e.plainRegions.try_emplace({src.x, src.y, src.w, src.h});
    if (!fresh) return it->second;
    const uint32_t* px = bmp.pixels();
    uint32_t first = px[size_t(src.y) * bmp.width() + src.x];
    for (int y = src.y; y < src.y + src.h; ++y)
        for (int x = src.x; x < src.x + src.w; ++x)
            if (px[size_t(y) * bmp.width() + x] != first) return std::nullopt;
    auto* c = reinterpret_cast<const uint8_t*>(&first);  // bytes R, G, B, A
    it->second = SDL_Color{c[0], c[1], c[2], c[3]};
    return it->second;
}

void Graphics::DrawTriangles(const std::vector<Vector2>& v, Color color, const std::shared_ptr<Bitmap>& tex,
                             const std::vector<Vector2>& uvs, bool grey) {
    if (v.size() < 3 || color.a <= 0) return;
    Entry* e = tex ? TextureFor(tex, grey) : nullptr;
    SDL_Texture* t = e ? e->texture : nullptr;
    SDL_Color c = ToSdl(color);
    bool blend = e ? !e->opaque || c.a < 255 : c.a < 255;
    std::vector<SDL_Vertex> out;
    out.reserve(v.size());
    auto emit = [&](Vector2 p, Vector2 uv) {
        out.push_back({{p.x, height_ - p.y}, c, t ? SDL_FPoint{uv.x, 1 - uv.y} : SDL_FPoint{0, 0}});
    };
    // The software rasteriser goes wrong on triangles reaching far off the frame (a hill seen from
    // close by floods the view; long slivers leave pinholes), so those are cut to a narrow band first.
    float margin = 64;
    Rect band{-margin, -margin, width_ + 2 * margin, height_ + 2 * margin};
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector2 uv[3];
        for (size_t k = 0; k < 3; ++k) uv[k] = t && i + k < uvs.size() ? uvs[i + k] : Vector2{};
        if (band.Contains(v[i]) && band.Contains(v[i + 1]) && band.Contains(v[i + 2])) {
            for (size_t k = 0; k < 3; ++k) emit(v[i + k], uv[k]);
            continue;
        }
        auto poly = ClipToRect({{v[i], uv[0]}, {v[i + 1], uv[1]}, {v[i + 2], uv[2]}}, band);
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            for (const ClipVertex& q : {poly[0], poly[k], poly[k + 1]}) emit(q.p, q.uv);
    }
    if (!out.empty())
        commands_.push_back({.kind = Command::kGeometry,
                             .blend = static_cast<uint8_t>(blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE),
                             .textureKey = e ? e->key : 0,
                             .texture = t,
                             .vertices = std::move(out)});
    triangles_ += static_cast<int>(v.size() / 3);
}

namespace {
constexpr float kAxisSlack = 1e-3f;

bool AxisAligned(const Vector2 c[4]) {
    return std::abs(c[0].x - c[1].x) < kAxisSlack && std::abs(c[3].x - c[2].x) < kAxisSlack &&
           std::abs(c[0].y - c[3].y) < kAxisSlack && std::abs(c[1].y - c[2].y) < kAxisSlack;
}

bool Whole(float v) { return std::abs(v - std::round(v)) < kAxisSlack; }

// Pixels whose centres lie in [a, b), as a triangle rasteriser fills them.
int PixelEdge(float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); }
}  // namespace

bool Graphics::CopyQuad(Entry& e, const Vector2 c[4], Color color, const std::shared_ptr<Bitmap>& tex, Rect uv) {
    if (!AxisAligned(c) || !Whole(uv.x) || !Whole(uv.y) || !Whole(uv.width) || !Whole(uv.height)) return false;
    int sx = int(std::round(uv.x)), sw = int(std::round(uv.width)), sh = int(std::round(uv.height));
    int sy = tex->height() - int(std::round(uv.y)) - sh;  // SDL counts rows from the top
    if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > tex->width() || sy + sh > tex->height()) return false;
    // Screen rows from the top; a quad given right to left or upside down is a mirrored copy.
    float left = c[0].x, right = c[3].x, top = height_ - c[1].y, bottom = height_ - c[0].y;
    bool flipH = right < left, flipV = bottom < top;
    if (flipH) std::swap(left, right);
    if (flipV) std::swap(top, bottom);
    float scaleX = (right - left) / sw, scaleY = (bottom - top) / sh;
    if (scaleX <= 0 || scaleY <= 0) return true;
    // Only the source pixels that reach the frame: a scaled copy past the frame's edge is made
    // through a temporary surface as large as the whole quad.
    float viewLeft = 0, viewRight = float(width_), viewTop = 0, viewBottom = float(height_);
    if (clip_) {
        viewLeft = std::max(viewLeft, clip_->x);
        viewRight = std::min(viewRight, clip_->x + clip_->width);
        viewTop = std::max(viewTop, height_ - (clip_->y + clip_->height));
        viewBottom = std::min(viewBottom, height_ - clip_->y);
    }
    if (right <= viewLeft || left >= viewRight || bottom <= viewTop || top >= viewBottom) return true;
    // Whole source pixels cut off each side, in the order they appear on the screen.
    auto cut = [](float inside, float edge, float scale, int count) {
        return std::clamp(static_cast<int>(std::floor((inside - edge) / scale)), 0, count);
    };
    int cutLeft = cut(viewLeft, left, scaleX, sw), cutRight = cut(right, viewRight, scaleX, sw - cutLeft);
    int cutTop = cut(viewTop, top, scaleY, sh), cutBottom = cut(bottom, viewBottom, scaleY, sh - cutTop);
    if (cutLeft + cutRight >= sw || cutTop + cutBottom >= sh) return true;
    left += cutLeft * scaleX;
    right -= cutRight * scaleX;
    top += cutTop * scaleY;
    bottom -= cutBottom * scaleY;
    SDL_Rect src{sx + (flipH ? cutRight : cutLeft), sy + (flipV ? cutBottom : cutTop), sw - cutLeft - cutRight,
                 sh - cutTop - cutBottom};
    // What still hangs over the frame is under one source pixel; a huge magnification would still
    // make a large temporary surface, so that goes as triangles.
    if ((left < 0 || right > width_) && scaleX > 64) return false;
    if ((top < 0 || bottom > height_) && scaleY > 64) return false;
    SDL_Rect dst{PixelEdge(left), PixelEdge(top), 0, 0};
    dst.w = PixelEdge(right) - dst.x;
    dst.h = PixelEdge(bottom) - dst.y;
    if (dst.w <= 0 || dst.h <= 0) return true;
    SDL_Color k = ToSdl(color);
    if (auto plain = PlainColour(e, *tex, src)) {
        auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };  // as SDL tints
        SDL_Color u = *plain;
        SDL_Color fill{times(u.r, k.r), times(u.g, k.g), times(u.b, k.b), times(u.a, k.a)};
        if (fill.a > 0)
            commands_.push_back({.kind = Command::kFill,
                                 .blend = static_cast<uint8_t>(fill.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE),
                                 .color = fill,
                                 .rect = dst});
        triangles_ += 2;
        return true;
    }
    bool blend = !e.opaque || k.a < 255;
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    commands_.push_back({.kind = Command::kCopy,
                         .blend = static_cast<uint8_t>(blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE),
                         .flip = static_cast<uint8_t>(flip),
                         .textureKey = e.key,
                         .texture = e.texture,
                         .color = k,
                         .rect = src,
                         .target = dst});
    triangles_ += 2;
    return true;
}

void Graphics::DrawQuad(const Vector2 c[4], Color color, const std::shared_ptr<Bitmap>& tex, Rect uv, bool grey) {
    if (color.a <= 0) return;
    if (!tex) {
        if (AxisAligned(c)) {
            FillRect({std::min(c[0].x, c[3].x), std::min(c[0].y, c[1].y), std::abs(c[3].x - c[0].x), std::abs(c[1].y - c[0].y)},
                     color);
            return;
        }
        DrawTriangles({c[0], c[1], c[2], c[0], c[2], c[3]}, color);
        return;
    }
    if (Entry* e = TextureFor(tex, grey); e && CopyQuad(*e, c, color, tex, uv)) return;
    float w = float(tex->width()), h = float(tex->height());
    Vector2 u0{uv.x / w, uv.y / h}, u1{(uv.x + uv.width) / w, (uv.y + uv.height) / h};
    // The software rasteriser crashes on very large textured triangles: big quads go in tiles.
    constexpr float kTile = 256;
    auto length = [](Vector2 a, Vector2 b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); };
    int across = std::max(1, static_cast<int>(std::ceil(std::max(length(c[0], c[3]), length(c[1], c[2])) / kTile)));
    int up = std::max(1, static_cast<int>(std::ceil(std::max(length(c[0], c[1]), length(c[3], c[2])) / kTile)));
    across = std::min(across, 64);
    up = std::min(up, 64);
    // c[0] bottom-left, c[1] top-left, c[2] top-right, c[3] bottom-right (as the uvs above pair them).
    auto at = [&](float s, float t) {
        Vector2 bottom = c[0] + (c[3] - c[0]) * s, top = c[1] + (c[2] - c[1]) * s;
        return bottom + (top - bottom) * t;
    };
    std::vector<Vector2> v, uvs;
    v.reserve(size_t(across) * up * 6);
    uvs.reserve(v.capacity());
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < up; ++j) {
            float s0 = float(i) / across, s1 = float(i + 1) / across, t0 = float(j) / up, t1 = float(j + 1) / up;
            Vector2 q[4] = {at(s0, t0), at(s0, t1), at(s1, t1), at(s1, t0)};
            Vector2 a{u0.x + (u1.x - u0.x) * s0, u0.y + (u1.y - u0.y) * t0};
            Vector2 b{u0.x + (u1.x - u0.x) * s1, u0.y + (u1.y - u0.y) * t1};
            for (Vector2 p : {q[0], q[1], q[2], q[0], q[2], q[3]}) v.push_back(p);
            for (Vector2 p : {a, Vector2{a.x, b.y}, b, a, b, Vector2{b.x, a.y}}) uvs.push_back(p);
        }
    DrawTriangles(v, color, tex, uvs, grey);
}

void Graphics::FillRect(Rect r, Color color) {
    if (color.a <= 0) return;
    SDL_Rect sr{PixelEdge(r.x), PixelEdge(height_ - (r.y + r.height)), 0, 0};
    sr.w = PixelEdge(r.x + r.width) - sr.x;
    sr.h = PixelEdge(height_ - r.y) - sr.y;
    if (sr.w <= 0 || sr.h <= 0) return;
    SDL_Color c = ToSdl(color);
    commands_.push_back({.kind = Command::kFill,
                         .blend = static_cast<uint8_t>(c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE),
                         .color = c,
                         .rect = sr});
    triangles_ += 2;
}

std::vector<int> Graphics::Triangulate(const std::vector<Vector2>& p) {
    std::vector<int> out;
    int n = static_cast<int>(p.size());
    if (n < 3) return out;
    float area = 0;
    for (int i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise
    int guard = 0;
    while (idx.size() > 3 && guard < 4 * n * n) {
        ++guard;
        bool clipped = false;
        int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (Cross(p[a], p[b], p[c]) <= 0) continue;  // reflex or flat
            bool inside = false;
            for (int k = 0; k < m && !inside; ++k) {
                int q = idx[k];
                if (q == a || q == b || q == c) continue;
                inside = Cross(p[a], p[b], p[q]) >= 0 && Cross(p[b], p[c], p[q]) >= 0 && Cross(p[c], p[a], p[q]) >= 0;
            }
            if (inside) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Degenerate outline (collinear or self-touching points): drop a point and go on.
            idx.erase(idx.begin());
        }
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

namespace {
// The outline split at its lowest and highest point along one axis into two chains, each of which
// must move only forward along that axis; between every two neighbouring vertex positions the
// chains bound one strip. Empty when the outline turns back on itself along that axis.
std::vector<Vector2> MonotoneStrips(const std::vector<Vector2>& p, bool alongX) {
    size_t n = p.size();
    auto key = [&](Vector2 v) { return alongX ? v.x : v.y; };
    auto other = [&](Vector2 v) { return alongX ? v.y : v.x; };
    auto make = [&](float k, float o) { return alongX ? Vector2{k, o} : Vector2{o, k}; };
    size_t lo = 0, hi = 0;
    for (size_t i = 1; i < n; ++i) {
        if (key(p[i]) < key(p[lo])) lo = i;
        if (key(p[i]) > key(p[hi])) hi = i;
    }
    if (!(key(p[hi]) > key(p[lo]))) return {};
    std::vector<Vector2> chains[2];  // lo to hi forward through the outline, and backward
    for (int dir = 0; dir < 2; ++dir) {
        size_t i = lo;
        chains[dir].push_back(p[i]);
        while (i != hi) {
            i = dir == 0 ? (i + 1) % n : (i + n - 1) % n;
            if (key(p[i]) < key(chains[dir].back())) return {};
            chains[dir].push_back(p[i]);
        }
    }
    std::vector<float> steps;
    steps.reserve(n);
    for (auto& v : p) steps.push_back(key(v));
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    // Ends of an edge are taken as they are, so neighbouring strips share their corners exactly.
    auto along = [&](Vector2 s, Vector2 e, float k) {
        if (k == key(s)) return other(s);
        if (k == key(e)) return other(e);
        return other(s) + (other(e) - other(s)) * ((k - key(s)) / (key(e) - key(s)));
    };
    std::vector<Vector2> out;
    out.reserve(steps.size() * 6);
    size_t at[2] = {0, 0};
    for (size_t s = 0; s + 1 < steps.size(); ++s) {
        float a = steps[s], b = steps[s + 1];
        Vector2 ends[2][2];
        for (int c = 0; c < 2; ++c) {
            const auto& ch = chains[c];
            while (at[c] + 2 < ch.size() && key(ch[at[c] + 1]) <= a) ++at[c];
            Vector2 from = ch[at[c]], to = ch[at[c] + 1];
            ends[c][0] = make(a, along(from, to, a));
            ends[c][1] = make(b, along(from, to, b));
        }
        auto triangle = [&](Vector2 x, Vector2 y, Vector2 z) {
            if (std::abs(Cross(x, y, z)) > 1e-9f) out.insert(out.end(), {x, y, z});
        };
        triangle(ends[0][0], ends[0][1], ends[1][1]);
        triangle(ends[0][0], ends[1][1], ends[1][0]);
    }
    return out;
}
}  // namespace

std::vector<Vector2> Graphics::FillTriangles(const std::vector<Vector2>& points) {
    if (points.size() < 3) return {};
    for (bool alongX : {true, false}) {
        auto strips = MonotoneStrips(points, alongX);
        if (!strips.empty()) return strips;
    }
    std::vector<Vector2> tris;
    for (int i : Triangulate(points)) tris.push_back(points[i]);
    return tris;
}

void Graphics::FillPolygon(const std::vector<Vector2>& points, Color color, const std::vector<Vector2>* triangles) {
    if (points.size() < 3 || color.a <= 0) return;
    if (!software_) {
        DrawTriangles(triangles ? *triangles : FillTriangles(points), color);
        return;
    }
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> outline;
    outline.reserve(points.size());
    for (Vector2 p : points) outline.push_back({{p.x, height_ - p.y}, c, {0, 0}});
    commands_.push_back({.kind = Command::kOutline,
                         .blend = static_cast<uint8_t>(c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE),
                         .color = c,
                         .vertices = std::move(outline)});
    triangles_ += static_cast<int>(points.size()) - 2;
}

void Graphics::FillRoundedRect(Rect r, float radius, Color color) {
    auto outline = Shapes::RoundedRect(r, radius);
    if (software_) {
        FillPolygon(outline, color);
        return;
    }
    std::vector<Vector2> tris;
    Vector2 c = r.center();
    for (size_t i = 0; i < outline.size(); ++i) tris.insert(tris.end(), {c, outline[i], outline[(i + 1) % outline.size()]});
    DrawTriangles(tris, color);
}

void Graphics::FillCircle(Vector2 center, float radius, Color color) {
    int segments = std::clamp(int(radius * 0.8f), 12, 96);
    auto outline = Shapes::Circle(center, radius, segments);
    if (software_) {
        FillPolygon(outline, color);
        return;
    }
    std::vector<Vector2> tris;
    for (size_t i = 0; i < outline.size(); ++i) tris.insert(tris.end(), {center, outline[i], outline[(i + 1) % outline.size()]});
    DrawTriangles(tris, color);
}

void Graphics::DrawPolyline(const std::vector<Vector2>& pts, float width, Color color, bool closed) {
    if (pts.size() < 2) return;
    std::vector<Vector2> tris;
    float h = std::max(0.5f, width / 2);
    size_t segments = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        Vector2 d = (b - a).normalized();
        Vector2 n{-d.y * h, d.x * h};
        tris.insert(tris.end(), {a - n, b - n, b + n, a - n, b + n, a + n});
    }
    DrawTriangles(tris, color);
    // Joints filled so thick lines bend without gaps.
    if (width > 3)
        for (size_t i = closed ? 0 : 1; i < (closed ? pts.size() : pts.size() - 1); ++i) FillCircle(pts[i], h, color);
}

std::shared_ptr<Bitmap> Graphics::TextLine(const std::string& text, int size, FontStyle style) {
    TextKey key{text, size, static_cast<int>(style)};
    auto it = text_.find(key);
    if (it == text_.end()) it = text_.emplace(key, TextEntry{Font::RenderLine(text, size, style)}).first;
    it->second.lastUsed = frame_;
    return it->second.bitmap;
}

std::shared_ptr<Bitmap> Graphics::ReadPixels() {
    // A frame left as it was is still on a software target; other targets lose it once presented.
    if (!Flush() && !software_ && !previous_.empty()) Execute(previous_);
    auto bmp = std::make_shared<Bitmap>(width_, height_);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ABGR8888, bmp->pixels(), width_ * 4);
    // The read-back is opaque: the cleared frame carries no alpha of its own.
    for (auto& p : std::span<uint32_t>(bmp->pixels(), size_t(width_) * height_)) p |= 0xFF000000u;
    return bmp;
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto bmp = ReadPixels();
    if (!bmp->SavePng(path)) {
        Debug::LogError("cannot write screenshot " + path);
        return false;
    }
    Debug::Log("screenshot written to " + path);
    return true;
}

void Graphics::EndFrame() {
    ++frame_;
    // A picture not drawn for ten seconds is made again when it is (its bitmap stays with its owner).
    constexpr long long kUnusedFrames = 600;
    bool sweep = frame_ % 60 == 0;
    std::erase_if(textures_, [&](auto& kv) {
        if (!kv.second.bitmap.expired() && !(sweep && frame_ - kv.second.lastUsed > kUnusedFrames)) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    if (frame_ % 60 == 0) std::erase_if(text_, [&](auto& kv) { return frame_ - kv.second.lastUsed > 120; });
    // Sized copies go with their picture, and when unused for two seconds (a zoom leaves a trail of sizes).
    if (!scaled_.empty())
        DropScaled([&](const ScaledKey& k, const ScaledEntry& e) {
            return !textures_.contains(k.texture) || (frame_ % 60 == 0 && frame_ - e.lastUsed > 120);
        });
    if (frame_ % 60 == 0)
        std::erase_if(missed_, [&](auto& kv) {
            return std::all_of(kv.second.begin(), kv.second.end(),
                               [&](const Missed& m) { return frame_ - m.frame > 120; });
        });
}

}  // namespace engine
