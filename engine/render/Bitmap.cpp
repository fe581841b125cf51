#include "engine/render/Bitmap.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/io/FileSystem.h"
#include "engine/io/ImageDecoder.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};

// Rounds half away from zero as lround does (exact in double for these magnitudes), without the
// library call: shape drawing does this four times a pixel.
uint8_t ToByte(float v) {
    float s = Mathf::Clamp01(v) * 255.0f;
    return s >= 0 ? static_cast<uint8_t>(static_cast<int>(static_cast<double>(s) + 0.5)) : 0;
}

struct ByteFractions {
    float of[256];
    ByteFractions() {
        for (int i = 0; i < 256; ++i) of[i] = i / 255.0f;
    }
};
const ByteFractions kFraction;

// Source over destination, straight alpha, on one packed pixel; a the source's alpha times its coverage.
inline void BlendPixel(uint8_t* b, Color c, float a) {
    if (a == 1) {
        b[0] = ToByte(c.r);
        b[1] = ToByte(c.g);
        b[2] = ToByte(c.b);
        b[3] = ToByte(a);
        return;
    }
    float da = kFraction.of[b[3]];
    float outA = a + da * (1 - a);
    if (outA <= 0) return;
    auto mix = [&](float s, uint8_t t) { return (s * a + kFraction.of[t] * da * (1 - a)) / outA; };
    b[0] = ToByte(mix(c.r, b[0]));
    b[1] = ToByte(mix(c.g, b[1]));
    b[2] = ToByte(mix(c.b, b[2]));
    b[3] = ToByte(outA);
}

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

std::vector<Vector2> CounterClockwise(std::vector<Vector2> p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}
}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(g_nextId++), pixels_(size_t(width_) * height_, 0) {}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    auto* b = reinterpret_cast<const uint8_t*>(&pixels_[size_t(height_ - 1 - y) * width_ + x]);
    return {kFraction.of[b[0]], kFraction.of[b[1]], kFraction.of[b[2]], kFraction.of[b[3]]};
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* b = reinterpret_cast<uint8_t*>(&pixels_[size_t(height_ - 1 - y) * width_ + x]);
    b[0] = ToByte(c.r);
    b[1] = ToByte(c.g);
    b[2] = ToByte(c.b);
    b[3] = ToByte(c.a);
}

void Bitmap::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = c.a * Mathf::Clamp01(coverage);
    if (a <= 0) return;
    BlendPixel(reinterpret_cast<uint8_t*>(&pixels_[size_t(height_ - 1 - y) * width_ + x]), c, a);
}

void Bitmap::FillCoverage(const std::vector<std::vector<Vector2>>& contours, const Paint& paint) {
    float minY = 1e9f, maxY = -1e9f;
    for (auto& c : contours)
        for (auto& p : c) {
            // A point off every scale (from a damaged description) draws nothing rather than overflow.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    minY = std::clamp(minY, -1.0f, float(height_) + 1);
    maxY = std::clamp(maxY, -1.0f, float(height_) + 1);
    int y0 = std::max(0, Mathf::FloorToInt(minY)), y1 = std::min(height_ - 1, Mathf::CeilToInt(maxY));
    struct Edge {
        Vector2 a, b;
        float low, high;
    };
    // Edges by the row they start on, so each row looks only at the edges crossing it.
    std::vector<Edge> edges;
    for (auto& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            Vector2 a = c[i], b = c[(i + 1) % c.size()];
            if (a.y != b.y) edges.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
        }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.low < r.low; });
    std::vector<const Edge*> active;
    size_t next = 0;
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> xs;
    constexpr int kSub = 4;
    constexpr float kWhole = 1.0f / kSub;
    // A row's coverage as its sub-rows add it, in their order: a part of a pixel where a span ends
    // (`end` < 0), or a run of whole pixels [at, end). Where every sub-row covers a pixel whole
    // (`core`), the pixel is covered exactly once and nothing else touches it, so it is painted as a
    // run; every other pixel adds its shares one by one into `row`, as a pixel-by-pixel sum would.
    struct Share {
        int at, end;
        float v;
    };
    struct Run {
        int at, end;
    };
    std::vector<Share> shares;
    std::vector<Run> runs[kSub], core, both;
    std::vector<float> row(width_ + 1);
    auto intersect = [&](const std::vector<Run>& a, const std::vector<Run>& b) {
        both.clear();
        for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
            int at = std::max(a[i].at, b[j].at), end = std::min(a[i].end, b[j].end);
            if (at < end) both.push_back({at, end});
            (a[i].end < b[j].end ? i : j)++;
        }
        core.swap(both);
    };
    // [at, end) less the core, by pieces.
    auto outsideCore = [&](int at, int end, auto&& piece) {
        auto c =
            std::upper_bound(core.begin(), core.end(), at, [](int x, const Run& r) { return x < r.end; });
        for (; at < end && c != core.end() && c->at < end; ++c) {
            if (at < c->at) piece(at, c->at);
            at = std::max(at, c->end);
        }
        if (at < end) piece(at, end);
    };
    for (int y = y0; y <= y1; ++y) {
        std::erase_if(active, [&](const Edge* e) { return e->high <= float(y); });
        while (next < edges.size() && edges[next].low < float(y + 1)) {
            if (edges[next].high > float(y)) active.push_back(&edges[next]);
            ++next;
        }
        if (active.empty()) continue;
        int from = width_, to = 0;  // the columns this row touches
        shares.clear();
        for (int k = 0; k < kSub; ++k) {
            runs[k].clear();
            float sy = y + (k + 0.5f) / kSub;
            xs.clear();
            for (const Edge* e : active) {
                // Exactly one end at or below the line.
                if ((e->a.y <= sy) == (e->b.y <= sy)) continue;
                float t = (sy - e->a.y) / (e->b.y - e->a.y);
                xs.push_back({e->a.x + (e->b.x - e->a.x) * t, e->b.y > e->a.y ? 1 : -1});
            }
            std::sort(xs.begin(), xs.end(), [](auto& l, auto& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].dir;
                if (winding == 0) continue;
                float l = std::clamp(xs[i].x, 0.0f, float(width_)), r = std::clamp(xs[i + 1].x, 0.0f, float(width_));
                if (!(r > l)) continue;  // also a crossing lost to overflow (NaN)
                auto partOf = [&](int at) {
                    shares.push_back({at, -1, (std::min(r, at + 1.0f) - std::max(l, float(at))) / kSub});
                };
                // Pixels left of `whole` end inside the span.
                int px = int(l), whole = std::min(width_, int(r));
                from = std::min(from, px);
                if (px < width_ && px < r && !(float(px) >= l && px < whole)) partOf(px++);
                if (px < whole) {
                    shares.push_back({px, whole, kWhole});
                    // Spans of one sub-row are apart, but a span's whole pixels can meet the next's.
                    if (!runs[k].empty() && runs[k].back().end == px)
                        runs[k].back().end = whole;
                    else
                        runs[k].push_back({px, whole});
                }
                px = std::max(px, whole);
                for (; px < width_ && px < r; ++px) partOf(px);
                to = std::max(to, px);
            }
        }
        if (from >= to) continue;
        core = runs[0];
        for (int k = 1; k < kSub && !core.empty(); ++k) intersect(core, runs[k]);
        for (const Share& s : shares) {
            if (s.end < 0) {
                row[s.at] += s.v;
                continue;
            }
            outsideCore(s.at, s.end, [&](int at, int end) {
                for (int i = at; i < end; ++i) row[i] += s.v;
            });
        }

        uint32_t* rowPixels = &pixels_[size_t(height_ - 1 - y) * width_];
        auto* line = reinterpret_cast<uint8_t*>(rowPixels);
        const Rect& b = paint.bounds;
        // Plain or vertical paint is one colour along the row: a wholly covered opaque pixel is
        // that colour's bytes.
        bool acrossRow = paint.gradient == Paint::Horizontal;
        Color rowColour = paint.gradient == Paint::Vertical
                              ? Color::Lerp(paint.color, paint.color2, b.height > 0 ? (y + 0.5f - b.y) / b.height : 0)
                              : paint.color;
        uint32_t solid = 0;
        if (!acrossRow && rowColour.a == 1) {
            uint8_t bytes[4];
            BlendPixel(bytes, rowColour, 1);
            std::memcpy(&solid, bytes, 4);
        }
        auto colourAt = [&](int x) {
            return acrossRow
                       ? Color::Lerp(paint.color, paint.color2, b.width > 0 ? (x + 0.5f - b.x) / b.width : 0)
                       : rowColour;
        };
        auto paintPixels = [&](int at, int end) {
            for (int x = at; x < end; ++x) {
                if (row[x] <= 0) continue;
                if (solid && row[x] >= 1) {
                    std::memcpy(line + size_t(x) * 4, &solid, 4);
                    continue;
                }
                Color c = colourAt(x);
                float a = c.a * Mathf::Clamp01(row[x]);
                if (a > 0) BlendPixel(line + size_t(x) * 4, c, a);
            }
            std::fill(row.begin() + at, row.begin() + end, 0.0f);
        };
        int x = from;
        for (const Run& c : core) {
            paintPixels(x, c.at);
            x = c.end;
            if (solid) {
                std::fill(rowPixels + c.at, rowPixels + c.end, solid);
                continue;
            }
            // One colour over like pixels (a plain or graded ground) blends to one result.
            uint32_t under = 0, over = 0;
            bool known = false;
            for (int i = c.at; i < c.end; ++i) {
                Color col = colourAt(i);
                if (!(col.a > 0)) continue;
                if (acrossRow) {
                    BlendPixel(line + size_t(i) * 4, col, col.a);
                    continue;
                }
                if (known && rowPixels[i] == under) {
                    rowPixels[i] = over;
                    continue;
                }
                under = rowPixels[i];
                BlendPixel(line + size_t(i) * 4, col, col.a);
                over = rowPixels[i];
                known = true;
            }
        }
        paintPixels(x, to);
    }
}

void Bitmap::FillPolygon(const std::vector<Vector2>& points, const Paint& paint) {
    if (points.size() >= 3) FillCoverage({points}, paint);
}
void Bitmap::FillRoundedRect(Rect r, float radius, const Paint& paint) { FillCoverage({Shapes::RoundedRect(r, radius)}, paint); }
void Bitmap::FillCircle(Vector2 c, float radius, const Paint& paint) { FillCoverage({Shapes::Circle(c, radius)}, paint); }

void Bitmap::StrokeLine(const std::vector<Vector2>& pts, float width, const Paint& paint) {
    std::vector<std::vector<Vector2>> contours;
    float h = width / 2;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 d = (pts[i + 1] - pts[i]).normalized();
        Vector2 n{-d.y * h, d.x * h};
        contours.push_back(CounterClockwise({pts[i] - n, pts[i + 1] - n, pts[i + 1] + n, pts[i] + n}));
    }
    // Round joins and caps keep a thick line whole at its bends.
    for (auto& p : pts) contours.push_back(CounterClockwise(Shapes::Circle(p, h, 16)));
    FillCoverage(contours, paint);
}

void Bitmap::Blit(const Bitmap& src, int x, int y, Color tint) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            Color c = src.GetPixel(sx, sy);
            if (c.a <= 0) continue;
            Blend(x + sx, y + sy, {c.r * tint.r, c.g * tint.g, c.b * tint.b, 1}, c.a * tint.a);
        }
}

std::shared_ptr<Bitmap> Bitmap::LoadPng(const std::string& path) {
    std::optional<std::string> bytes = FileSystem::Read(path);
    if (!bytes) return nullptr;
    std::optional<DecodedImage> image = ImageDecoder::DecodePng(*bytes);
    if (!image) {
        Debug::LogError("bitmap: cannot load " + path);
        return nullptr;
    }
    auto bmp = std::make_shared<Bitmap>(image->width, image->height);
    std::memcpy(bmp->pixels(), image->rgba.data(), image->rgba.size());
    return bmp;
}

bool Bitmap::SavePng(const std::string& path) const {
    // Encoded in memory and written atomically: a full disk or a device in the file's place is an
    // error, not a picture reported written.
    std::string png;
    auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4)) return false;
    return FileSystem::WriteAtomic(path, png);
}

namespace Shapes {

std::vector<Vector2> RoundedRect(Rect r, float radius, int seg) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    if (radius <= 0) return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    std::vector<Vector2> out;
    Vector2 centers[4] = {{r.x + r.width - radius, r.y + radius},
                          {r.x + r.width - radius, r.y + r.height - radius},
                          {r.x + radius, r.y + r.height - radius},
                          {r.x + radius, r.y + radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= seg; ++i) {
            float a = (-90.0f + 90.0f * c + 90.0f * i / seg) * Mathf::Deg2Rad;
            out.push_back(centers[c] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    return out;
}

std::vector<Vector2> Circle(Vector2 c, float radius, int segments) {
    std::vector<Vector2> out;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * Mathf::PI * i / segments;
        out.push_back(c + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}

}  // namespace Shapes

}  // namespace engine
