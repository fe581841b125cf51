/*
 * Lays out a development scene of twelve cards: one for each rank with icon, name, point range and
 * small icon, and a last one with a sample player's progress ring. Show creates a switched-off
 * RankedDataController, fills its thresholds by hand and passes it to the card builders, which
 * take ranks, names and icons from it. The thresholds must therefore be loaded before the first
 * card is built.
 */
#include "online/RanksPreview.h"

#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "core/ui/WidgetAnimations.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "online/RankedDataController.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using UiWidgets::Icon;

// The points of the sample player whose ring the last card shows.
constexpr int kSamplePoints = 180;

// The default covers unranked, which gets the muted text colour.
Color GroupColor(int rank) {
    switch (RankedDataController::GroupOf(rank)) {
        case RankedDataController::RankGroup::Bronze:
            return {0.93f, 0.66f, 0.45f, 1};
        case RankedDataController::RankGroup::Silver:
            return {0.89f, 0.92f, 0.95f, 1};
        case RankedDataController::RankGroup::Gold:
            return {1.0f, 0.85f, 0.35f, 1};
        case RankedDataController::RankGroup::Master:
            return {0.80f, 0.65f, 1.0f, 1};
        default:
            return UiWidgets::kMuted;
    }
}

// The upper end is one below the next threshold, as the threshold itself belongs to the next rank.
// With 100 and 250 the texts are "0 – 99", "100 – 249" and "250+". The rank may be at most the
// number of thresholds, since the entry before it is read.
std::string RangeText(const std::vector<int>& thresholds, int rank) {
    int low = rank == 0 ? 0 : thresholds[rank - 1];
    if (rank >= static_cast<int>(thresholds.size())) return std::to_string(low) + "+";
    return std::to_string(low) + " – " + std::to_string(thresholds[rank] - 1);
}

void RankCard(GameObject* canvas, const RankedDataController& ranks, int rank, Vector2 at) {
    GameObject* card =
        UiWidgets::Panel("Rank" + std::to_string(rank), canvas, at, {190, 300}, UiWidgets::kNightLight);
    Icon("Icon", card, {0, 64}, ranks.GetRankIconForRank(false, rank));
    UiWidgets::Caption("Name", card, {0, -30}, {176, 34}, ranks.GetRankNameByIndex(rank), 25, GroupColor(rank), true);
    UiWidgets::Caption("Points", card, {0, -66}, {176, 26}, RangeText(ranks.ranksRange, rank), 19, UiWidgets::kMuted,
            false);
    GameObject* strip = UiWidgets::Panel("Small", card, {0, -116}, {64, 48}, UiWidgets::kNight);
    Icon("SmallIcon", strip, {0, 0}, ranks.GetRankIconForRank(true, rank));
}

void PlayerCard(GameObject* canvas, const RankedDataController& ranks, Vector2 at) {
    int rank = ranks.GetCurrentRank(kSamplePoints);
    GameObject* card = UiWidgets::Panel("Player", canvas, at, {190, 300}, UiWidgets::kSnow);
    Vector2 centre{0, 50};
    // Two copies of the same ring lie on one centre: a pale full one as the track and, over it,
    // the accent one that is filled only as far as the progress.
    engine::Image* track = Icon("Track", card, centre, engine::SpriteLibrary::Load("UI/rank_ring"));
    track->color = {0.80f, 0.85f, 0.91f, 1};
    engine::Image* fill = Icon("Progress", card, centre, engine::SpriteLibrary::Load("UI/rank_ring"));
    fill->color = UiWidgets::kAccent;
    fill->type = engine::Image::Type::Filled;
    fill->fillOrigin = 2;
    auto* ring = fill->gameObject()->AddComponent<UICircleProgress>();
    ring->progressImage = fill;
    ring->Progress(ranks.GetRankProgress(kSamplePoints));
    Icon("Icon", card, centre, ranks.GetRankIconForRank(false, rank));
    UiWidgets::Caption("Name", card, {0, -78}, {176, 34}, ranks.GetRankNameByIndex(rank), 25, UiWidgets::kInk, true);
    // At the top rank there is no next threshold, so the sample's own points stand on both sides
    // of the slash.
    int next = rank < static_cast<int>(ranks.ranksRange.size()) ? ranks.ranksRange[rank] : kSamplePoints;
    UiWidgets::Caption("Points", card, {0, -114}, {176, 28},
            std::to_string(kSamplePoints) + " / " + std::to_string(next), 22, UiWidgets::kInk, false);
}

}  // namespace

void RanksPreview::Register() {
    engine::Engine::RegisterScene(kSceneName, [] { Show(); });
}

GameObject* RanksPreview::Show() {
    // Called for its effect: GetRankNameByIndex looks for a language controller and returns an
    // empty name without one.
    LanguageController::instance();
    // Thresholds from the cache or the packaged asset; the controller stays off, so it asks no server.
    GameObject* holder = GameObject::Create("RanksPreviewData");
    auto* ranks = holder->AddComponent<RankedDataController>();
    ranks->setEnabled(false);
    // Start would fill this list, but it does not run on a disabled component.
    ranks->ranksRange = ranks->GetRankRange();

    GameObject* canvas = UiWidgets::ScreenCanvas("RanksPreview", nullptr, 0);
    auto* sky = UiWidgets::Stretched("Sky", canvas)->AddComponent<engine::Image>();
    sky->color = UiWidgets::kNight;
    sky->raycastTarget = false;
    for (int i = 0; i < 12; ++i) {
        // Six columns from x = -510 to 510 in two rows: index 7 lands at -306, -160. Cards of 190
        // by 300 leave gaps of 14 and 20 units.
        Vector2 at{-510.0f + 204.0f * (i % 6), i < 6 ? 160.0f : -160.0f};
        if (i < RankedDataController::kRanksNumber) {
            RankCard(canvas, *ranks, i, at);
        } else {
            PlayerCard(canvas, *ranks, at);
        }
    }
    return canvas;
}
