#include "jump/hill/HillView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "jump/hill/CrowdAnimationController.h"
#include "jump/hill/SkiHillController.h"
#include "jump/hill/SkyBackdrop.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

// Back to front. Whatever stands behind the snow (trees, tower, boards, crowd) comes before it, so
// the snow hides anything below its surface; the jumper and the scene's own lines draw over all.
enum Order : int {
    kSky = -1000,
    kMountains = -950,
    kHills = -940,
    kForest = -930,
    kTrees = -490,
    kTower = -480,
    kStructure = -470,
    kStartHut = -465,
    kCrowd = -460,
    kBoards = -450,
    kSnow = -400,  // and the shade bands above it
    kSurfaceLine = -380,
    kMarks = -370,
    kInrun = -360,
};

// How far the far ground reaches beyond the hill on either side and below it.
constexpr float kReach = 2500;
constexpr float kDeep = 2000;

using UiWidgets::Hex;

GameObject* Part(const std::string& name, GameObject* parent, Vector3 position = {}) {
    GameObject* part = GameObject::Create(name, parent->transform());
    part->transform()->setLocalPosition(position);
    return part;
}

// The spectators stand still until their animation starts, then bob up and down (their child
// "People"), each stand at the pace its controller gives it.
std::shared_ptr<engine::AnimatorController> CrowdStates() {
    auto cheer = engine::AnimationClip::Make("Cheer", 0.7f, true);
    cheer->Curve("People", "localPosition.y", engine::AnimationCurve({{0, 0}, {0.35f, 0.35f}, {0.7f, 0}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->Trigger("StartAnimation").State("Still").State("Cheer", cheer);
    c->Transition("Still", "Cheer").When("StartAnimation");
    return c;
}

// The outline without points that lie on the line through their neighbours: the triangulation
// gives up on such corners and would cut across the shape.
std::vector<Vector2> WithoutStraightCorners(std::vector<Vector2> points) {
    for (size_t i = 0; points.size() > 3 && i < points.size();) {
        Vector2 a = points[(i + points.size() - 1) % points.size()], b = points[i],
                c = points[(i + 1) % points.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) <= 1e-4f * ((b - a).magnitude() * (c - b).magnitude()) + 1e-9f)
            points.erase(points.begin() + long(i));
        else
            ++i;
    }
    return points;
}

engine::PolygonRenderer* Fill(GameObject* parent, const std::string& name, std::vector<Vector2> points,
                              Color color, int order, float z = 0) {
    auto* fill = Part(name, parent, {0, 0, z})->AddComponent<engine::PolygonRenderer>();
    fill->points = WithoutStraightCorners(std::move(points));
    fill->color = color;
    fill->sortingOrder = order;
    return fill;
}

engine::LineRenderer* Stroke(GameObject* parent, const std::string& name, const std::vector<Vector2>& points,
                             float width, Color color, int order) {
    auto* line = Part(name, parent)->AddComponent<engine::LineRenderer>();
    for (Vector2 p : points) line->points.push_back(p);
    line->width = width;
    line->color = color;
    line->sortingOrder = order;
    return line;
}

// A sprite standing with its pivot at position, scaled to a height in metres.
engine::SpriteRenderer* Picture(GameObject* parent, const std::string& name,
                                std::shared_ptr<engine::Sprite> sprite, Vector2 position, float height,
                                int order, Color tint = Color::white()) {
    auto* picture = Part(name, parent, position)->AddComponent<engine::SpriteRenderer>();
    picture->sprite = std::move(sprite);
    picture->color = tint;
    picture->sortingOrder = order;
    float native = picture->sprite->bounds().height;
    float scale = native > 0 ? height / native : 1;
    picture->transform()->setLocalScale({scale, scale, 1});
    return picture;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float t = ab.sqrMagnitude() > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / ab.sqrMagnitude()) : 0;
    return Vector2::Distance(p, a + ab * t);
}

// Fewer points for the same line (the polygons are triangulated by ear clipping, which grows fast
// with the count); no kept point strays more than tolerance from the original.
std::vector<Vector2> Simplify(const std::vector<Vector2>& line, float tolerance) {
    if (line.size() < 3) return line;
    std::vector<bool> keep(line.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<size_t, size_t>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        auto [a, b] = spans.back();
        spans.pop_back();
        float worst = 0;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i)
            if (float d = DistanceToSegment(line[i], line[a], line[b]); d > worst) worst = d, at = i;
        if (worst <= tolerance) continue;
        keep[at] = true;
        spans.push_back({a, at});
        spans.push_back({at, b});
    }
    std::vector<Vector2> out;
    for (size_t i = 0; i < line.size(); ++i)
        if (keep[i]) out.push_back(line[i]);
    return out;
}

// y of a left-to-right line at x (held at its ends).
float HeightAt(const std::vector<Vector2>& line, float x) {
    if (line.empty()) return 0;
    if (x <= line.front().x) return line.front().y;
    for (size_t i = 1; i < line.size(); ++i)
        if (x <= line[i].x) {
            float span = line[i].x - line[i - 1].x;
            return span > 0 ? Mathf::LerpUnclamped(line[i - 1].y, line[i].y, (x - line[i - 1].x) / span)
                            : line[i].y;
        }
    return line.back().y;
}

// The unit direction of a left-to-right line at x.
Vector2 TangentAt(const std::vector<Vector2>& line, float x) {
    for (size_t i = 1; i < line.size(); ++i)
        if (x <= line[i].x) return (line[i] - line[i - 1]).normalized();
    return line.size() > 1 ? (line.back() - line[line.size() - 2]).normalized() : Vector2{1, 0};
}

std::vector<Vector2> Shifted(const std::vector<Vector2>& line, float dy) {
    std::vector<Vector2> out = line;
    for (Vector2& p : out) p.y += dy;
    return out;
}

// Ground below a left-to-right line, down to far under the hill.
std::vector<Vector2> Below(std::vector<Vector2> line, float bottom) {
    float left = line.front().x, right = line.back().x;
    line.push_back({right, bottom});
    line.push_back({left, bottom});
    return line;
}

// Snow over the ground of a line: white at the surface, a little bluer with depth in steps that
// follow the surface.
void Snow(GameObject* parent, const std::string& name, const std::vector<Vector2>& surface, float bottom,
          float depthScale, float surfaceLineWidth) {
    static constexpr struct {
        float depth;
        uint32_t color;
    } bands[] = {{0, 0xf8fbfe},  {1.5f, 0xedf3fa}, {4, 0xdfe8f2},  {8, 0xcfdcea},
                 {15, 0xbfcfe2}, {28, 0xafc3da},   {50, 0xa0b7d1}, {90, 0x93acc9}};
    GameObject* snow = Part(name, parent);
    int order = kSnow;
    for (const auto& band : bands)
        Fill(snow, "Band", Below(Shifted(surface, -band.depth * depthScale), bottom), Hex(band.color),
             order++);
    Stroke(snow, "Edge", surface, surfaceLineWidth, Hex(0xa9bdd3), kSurfaceLine);
}

// A silhouette along x: ridge(x) over [left, right], closed far below.
template <class Ridge>
std::vector<Vector2> Silhouette(float left, float right, int samples, float bottom, Ridge ridge) {
    std::vector<Vector2> line;
    for (int i = 0; i <= samples; ++i) {
        float x = Mathf::LerpUnclamped(left, right, float(i) / float(samples));
        line.push_back({x, ridge(x)});
    }
    return Below(std::move(line), bottom);
}

// A board with a text on it, made once per text and colour.
std::shared_ptr<engine::Sprite> Board(const std::string& text, const char* color, const char* textColor) {
    std::string path = std::string("Hill/Boards/") + color + "/" + text;
    if (auto cached = engine::SpriteLibrary::TryLoad(path)) return cached;
    int width = 28 + 22 * int(text.size());
    std::string description = "{\"size\":[" + std::to_string(width) +
                              ",48],\"pivot\":[0.5,0],\"pixelsPerUnit\":40," + "\"shapes\":[{\"rect\":[0,0," +
                              std::to_string(width) + ",48],\"radius\":6,\"color\":\"" + color +
                              "\"},{\"text\":\"" + text + "\",\"at\":[" + std::to_string(width / 2) +
                              ",24],\"size\":34,\"bold\":true,\"color\":\"" + textColor + "\"}]}";
    auto sprite = engine::SpriteLibrary::FromDescription(description, path);
    if (!sprite) return engine::SpriteLibrary::Placeholder();
    engine::SpriteLibrary::Register(path, sprite);
    return sprite;
}

}  // namespace

HillView* HillView::Attach(GameObject* hill, const HillProfile& profile,
                           const HillProfileParameters& parameters) {
    auto* view = hill->AddComponent<HillView>();
    view->constructionPoint = parameters.constructionPoint;
    view->hillSize = parameters.hillSize;
    GameObject* root = Part("View", hill);
    const float k = float(std::max(parameters.constructionPoint, 10));
    const float hs = float(std::max(parameters.hillSize, parameters.constructionPoint + 1));
    // Decoration is seeded by the hill, never by the game's generator: drawing a hill must not
    // change the jumps.
    std::mt19937 rng(uint32_t(parameters.constructionPoint) * 7919u + uint32_t(parameters.hillSize));
    auto range = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

    const std::vector<Vector2> inrun = Simplify(profile.inrun, 0.01f);
    const std::vector<Vector2> slope = Simplify(profile.slopeSurface, 0.01f);
    const Vector2 top = inrun.front();
    const float edgeHeight = -profile.slopeSurface.front().y;
    const Vector2 end = slope.back();
    const float bottom = std::min(end.y, -edgeHeight) - kDeep;
    const float size = 0.4f + k / 150;  // how big hill-bound fittings are drawn

    // Sky and far land: the backdrop fills every camera; the far layers lie deep enough that a
    // following camera sees them drift slowly.
    auto* sky = Part("Sky", root)->AddComponent<SkyBackdrop>();
    sky->sprite = engine::SpriteLibrary::Load("Hill/sky");
    sky->sortingOrder = kSky;
    const float rise = std::max(top.y - end.y, 20.0f);
    const float left = top.x - kReach, right = end.x + kReach;
    float phase[6];
    for (float& p : phase) p = range(0, 6.2832f);
    {
        // Peaks of random height and width; the range is the highest of them at every x.
        struct Peak {
            float x, height, halfWidth;
        };
        std::vector<Peak> peaks;
        for (float x = left; x < right + 400; x += range(150, 420))
            peaks.push_back({x, rise * range(0.9f, 2.1f), range(220, 480)});
        Fill(root, "Mountains",
             Silhouette(left, right, 480, bottom - 2000,
                        [&](float x) {
                            float y = rise * 0.6f;
                            for (const Peak& p : peaks)
                                y = std::max(y, p.height * (1 - std::fabs(x - p.x) / p.halfWidth));
                            return end.y + y + 0.04f * rise * std::sin(x / 23 + phase[0]) +
                                   0.06f * rise * std::sin(x / 57 + phase[1]);
                        }),
             Hex(0xb4c7de), kMountains, 900);
    }
    Fill(root, "Hills",
         Silhouette(left, right, 240, bottom - 1000,
                    [&](float x) {
                        return end.y + rise * (0.3f + 0.22f * std::sin(x / 170 + phase[3]) +
                                               0.1f * std::sin(x / 61 + phase[4]));
                    }),
         Hex(0x93abc6), kHills, 400);
    {
        // A band of forest: saw-toothed tree tops over a gentle line.
        std::vector<Vector2> line;
        float x = left;
        while (x < right) {
            float base = end.y + rise * 0.05f + 6 * std::sin(x / 90 + phase[5]);
            float width = range(4, 8), height = range(7, 14);
            line.push_back({x, base});
            line.push_back({x + width * 0.5f, base + height});
            x += width;
        }
        line.push_back({x, line.back().y});
        Fill(root, "Forest", Below(std::move(line), bottom - 500), Hex(0x54766f), kForest, 120);
    }

    // The hillside under the in-run: close under the table, farther under the top where the in-run
    // stands on its supports, then a shoulder and flat land behind the start.
    const float gapTop = 4 + 0.15f * k;
    std::vector<Vector2> hillside;
    hillside.push_back({left, top.y - gapTop * 0.35f});
    for (float x = top.x - 0.8f * k - 30; x < top.x; x += 4) {
        float t = Mathf::SmoothStep(0, 1, (x - (top.x - 0.8f * k - 30)) / (0.8f * k + 30));
        hillside.push_back({x, Mathf::LerpUnclamped(top.y - gapTop * 0.35f, top.y - gapTop, t)});
    }
    for (Vector2 p : profile.inrun) {
        if (!hillside.empty() && p.x < hillside.back().x + 2 && p.x < 0) continue;
        // Close under the table, then opening up towards the top.
        float tableLength = profile.table.empty() ? 0 : -profile.table.front().x;
        float t = Mathf::SmoothStep(0, 1, (-p.x - tableLength) / std::max(-top.x - tableLength, 1.0f));
        hillside.push_back({p.x, p.y - Mathf::LerpUnclamped(edgeHeight, gapTop, t)});
    }
    hillside.back() = {0, -edgeHeight};
    hillside = Simplify(hillside, 0.02f);
    Snow(root, "Hillside", hillside, bottom, size, 0.05f + 0.001f * k);

    // Trees on the hillside behind and under the in-run, and on the flat land behind the crowd.
    const float treeHeight = std::clamp(4 + 0.05f * k, 5.0f, 12.0f);
    auto plant = [&](float from, float to, const std::vector<Vector2>& ground, float spacing) {
        for (float x = from + range(0, spacing); x < to; x += range(0.6f, 1.4f) * spacing * treeHeight / 9) {
            float h = treeHeight * range(0.7f, 1.25f);
            float shade = range(0.85f, 1.05f);
            Picture(root, "Tree", engine::SpriteLibrary::Load("Hill/tree"), {x, HeightAt(ground, x) - 0.3f},
                    h, kTrees, {shade, shade, shade, 1});
        }
    };
    plant(top.x - 1.4f * k - 60, -0.12f * k, hillside, 4);

    // The judges' tower beside the landing slope, short of the K-point.
    {
        float x = 0.72f * profile.kPoint.x;
        float height = 9 + 0.09f * k;
        Picture(root, "JudgesTower", engine::SpriteLibrary::Load("Hill/judges_tower"),
                {x, HeightAt(slope, x) - 3}, height + 3, kTower);
    }

    // The in-run: a steel track on pillars, an icy surface with a rail beside it, the start hut at
    // the top and the take-off table on its concrete block.
    {
        GameObject* structure = Part("InrunStructure", root);
        const float thickness = 0.9f + 0.008f * k;
        const float pillarWidth = 0.3f + 0.006f * k;
        const Color steel = Hex(0x4c5664);
        const std::vector<Vector2>& table = profile.table;
        const float tableStart = table.empty() ? 0 : table.front().x;
        // Pillars, braced crosswise where they stand tall.
        std::optional<Vector2> lastTop, lastFoot;
        for (float x = top.x + 1.5f; x < tableStart; x += std::max(2.5f, 0.06f * k)) {
            Vector2 head{x, HeightAt(inrun, x) - thickness}, foot{x, HeightAt(hillside, x) - 0.5f};
            if (head.y - foot.y < 1) continue;
            Stroke(structure, "Pillar", {head, foot}, pillarWidth, steel, kStructure);
            if (lastTop && head.y - foot.y > 3) {
                Stroke(structure, "Brace", {*lastTop, foot}, pillarWidth * 0.45f, steel, kStructure);
                Stroke(structure, "Brace", {*lastFoot, head}, pillarWidth * 0.45f, steel, kStructure);
            }
            lastTop = head;
            lastFoot = foot;
        }
        std::vector<Vector2> block = table;
        block.push_back({0, -edgeHeight - 0.5f});
        block.push_back({tableStart, HeightAt(hillside, tableStart) - 0.5f});
        Fill(structure, "TableBlock", block, Hex(0x9ea9b6), kStructure);

        std::vector<Vector2> track = inrun;
        std::vector<Vector2> under = Shifted(inrun, -thickness);
        track.insert(track.end(), under.rbegin(), under.rend());
        Fill(structure, "Track", track, steel, kInrun);
        std::vector<Vector2> tableBand = table;
        std::vector<Vector2> tableUnder = Shifted(table, -thickness);
        tableBand.insert(tableBand.end(), tableUnder.rbegin(), tableUnder.rend());
        Fill(structure, "TakeOffTable", tableBand, Hex(0x7d8896), kInrun + 1);
        Stroke(structure, "Ice", inrun, 0.1f + 0.001f * k, Hex(0xf4f9fe), kInrun + 2);
        const float railHeight = 0.9f;
        const float railWidth = 0.05f + 0.0005f * k;
        std::vector<Vector2> rail = Shifted(inrun, railHeight);
        rail.pop_back();  // the rail stops short of the edge
        rail.back() = {tableStart, HeightAt(inrun, tableStart) + railHeight};
        Stroke(structure, "Rail", rail, railWidth, Hex(0x3c4450), kInrun + 3);
        for (float x = top.x + 0.5f; x <= tableStart; x += 2.5f) {
            float y = HeightAt(inrun, x);
            Stroke(structure, "Post", {{x, y}, {x, y + railHeight}}, railWidth, Hex(0x3c4450), kInrun + 3);
        }

        auto hut = engine::SpriteLibrary::Load("Hill/start_hut");
        float hutHeight = 3 + 0.025f * k;
        float hutFloor = top.y - thickness;
        Picture(structure, "StartHut", hut, {top.x + 0.5f, hutFloor}, hutHeight, kStartHut);
        float hutWidth = hutHeight * hut->bounds().width / std::max(hut->bounds().height, 0.01f);
        float ground = HeightAt(hillside, top.x - hutWidth * 0.5f);
        if (hutFloor - ground > 0.5f)
            Fill(structure, "StartTower",
                 {{top.x - hutWidth * 0.8f, ground - 1},
                  {top.x - hutWidth * 0.2f, ground - 1},
                  {top.x - hutWidth * 0.25f, hutFloor},
                  {top.x - hutWidth * 0.75f, hutFloor}},
                 steel, kStructure);
    }

    // The landing slope and out-run, then flat land beyond the crowd.
    std::vector<Vector2> ground = slope;
    ground.push_back({right, end.y});
    Snow(root, "LandingSlope", ground, bottom, size, 0.06f + 0.0015f * k);

    // Marks across the slope where the controller measures their distance: the K-point red, the
    // hill size green, boards with the metres beside the landing area.
    if (auto* controller = hill->GetComponentInChildren<SkiHillController>()) {
        GameObject* marks = Part("Marks", root);
        auto at = [&](float distance) -> std::optional<Vector2> {
            Vector3 world = controller->CalculatePositionOnSlopeDistance(distance);
            if (world == SkiHillController::offSlope) return std::nullopt;
            return Vector2(root->transform()->InverseTransformPoint(world));
        };
        const float boardHeight = 0.5f + 0.004f * k;
        auto board = [&](Vector2 p, const std::string& text, const char* color, const char* textColor,
                         float height) {
            float post = height * 0.9f;
            Stroke(marks, "Post", {{p.x, p.y - 0.5f}, {p.x, p.y + post}}, height * 0.12f, Hex(0x39414d),
                   kBoards);
            Picture(marks, "Board " + text, Board(text, color, textColor), {p.x, p.y + post}, height,
                    kBoards + 1);
        };
        auto line = [&](float distance, uint32_t color, const std::string& label, const char* boardColor) {
            std::optional<Vector2> p = at(distance);
            if (!p) return;
            Vector2 t = TangentAt(profile.slopeSurface, p->x);
            Vector2 n{-t.y, t.x};
            float depth = 1.2f + 0.015f * k, width = 0.35f + 0.004f * k;
            Stroke(marks, label + " line", {*p + n * 0.05f, *p - n * depth}, width, Hex(color), kMarks);
            board(*p, label, boardColor, "#ffffff", boardHeight * 1.5f);
        };
        line(k, 0xd7322b, "K " + std::to_string(int(k)), "#d7322b");
        line(hs, 0x2e9e4f, "HS " + std::to_string(int(hs)), "#2e9e4f");
        int step = k < 60 ? 5 : 10;
        for (int d = int(std::ceil(0.5f * k / step)) * step; d <= hs + step * 0.5f; d += step) {
            if (std::fabs(d - k) < step * 0.6f || std::fabs(d - hs) < step * 0.6f) continue;
            if (auto p = at(float(d))) board(*p, std::to_string(d), "#1d3557", "#ffffff", boardHeight);
        }
    }

    // The crowd at the end of the out-run: boards along its side, spectators behind them, a
    // raised stand past the end.
    {
        GameObject* crowd = Part("Spectators", root);
        const std::shared_ptr<engine::AnimatorController> crowdStates = CrowdStates();
        auto people = engine::SpriteLibrary::Load("Hill/crowd");
        auto boards = engine::SpriteLibrary::Load("Hill/boards");
        float tile = people->bounds().width, boardTile = boards->bounds().width;
        float from = profile.crowd.x - 30 - 0.1f * k;
        // Every other tile mirrored, so the repetition shows less.
        bool mirrored = false;
        auto stand = [&](float x, float y, int order) {
            GameObject* fans = Part("Stand", crowd, {x, y});
            Picture(fans, "People", people, {0, 0}, people->bounds().height, order)->flipX = mirrored = !mirrored;
            fans->AddComponent<engine::Animator>()->setController(crowdStates);
            fans->AddComponent<CrowdAnimationController>();
        };
        for (float x = from; x < end.x + 60; x += tile) stand(x, end.y - 0.2f, kCrowd);
        // Past the end the stand rises in tiers, more of them on bigger hills.
        const int tiers = 1 + int(k / 70);
        const float tierHeight = 4.5f;
        for (int tier = 1; tier <= tiers; ++tier) {
            float x0 = end.x - 6 + 8 * float(tier - 1), y = end.y + tierHeight * float(tier);
            int order = kCrowd - 2 * tier;
            Fill(crowd, "Terrace", {{x0, end.y - 1}, {end.x + 60, end.y - 1}, {end.x + 60, y}, {x0, y}},
                 Hex(0x7d8896), order - 1);
            for (float x = x0; x < end.x + 60; x += tile) stand(x, y - 0.2f, order);
        }
        for (float x = from; x < end.x + 60; x += boardTile)
            Picture(crowd, "Boards", boards, {x, end.y - 0.1f}, boards->bounds().height, kCrowd + 1);
        plant(end.x + 62, end.x + 250, ground, 7);
    }

    float extentTop = top.y + 3 + 0.025f * k;
    const float extentLeft = top.x - 8 - 0.05f * k, extentRight = end.x + 25;
    view->extent = {extentLeft, end.y - 4, extentRight - extentLeft, extentTop - (end.y - 4)};
    return view;
}
