/*
 * Builds the row templates of the rankings and fills their copies from server records. The
 * builders give the rows named children and load the pictures into the element component;
 * InitializePanel later finds those children by name, so a child renamed in a builder drops out of
 * the filling without an error. Register has to run before a list asks for a row. Both
 * InitializePanel methods settle isLocalPlayer first, because the panel picture, the shown name
 * and the ink depend on it.
 */
#include "online/rankings/RankingRows.h"

#include <algorithm>

#include "character/SkinsManager.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/OnlineServices.h"
#include "online/RankedDataController.h"

namespace {
using namespace UiWidgets;
using engine::GameObject;
using engine::Vector2;

constexpr float kWidth = 700;
constexpr const char* kDefaultHead = "icon_helmet";

std::shared_ptr<engine::Sprite> Art(const std::string& name) { return engine::SpriteLibrary::Load("BestPlayersRanking/" + name); }

// A row anchored at the top of the list, its pivot on its top edge; its panel takes no touches, so
// the list scrolls under a finger on it.
GameObject* Row(engine::Transform* parent, const std::string& name, float height) {
    GameObject* row = GameObject::CreateUI(name, parent);
    Place(row, {0.5f, 1}, {0, 0}, {kWidth, height}, {0.5f, 1});
    return row;
}

engine::Image* PanelImage(GameObject* row) {
    GameObject* panel = Stretched("PanelImage", row);
    engine::Image* image = Picture(panel, kRounded, kWhite, true);
    image->raycastTarget = false;
    return image;
}

// The text starts empty and is written by InitializePanel. It takes no touches, so a drag begun on
// a name still scrolls the list.
engine::Text* Field(GameObject* row, const std::string& name, Vector2 at, Vector2 size, int fontSize, engine::Color color,
                    engine::TextAnchor anchor) {
    engine::Text* text = Label(Child(name, row, at, size), "", fontSize, color, true, anchor);
    text->raycastTarget = false;
    return text;
}

engine::Image* IconSlot(GameObject* row, const std::string& name, Vector2 at) {
    auto* image = Child(name, row, at, {32, 32})->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

GameObject* BuildBest(engine::Transform* parent) {
    GameObject* row = Row(parent, "BestPlayerInRankingElement", 150);
    PanelImage(row);
    auto* best = row->AddComponent<BestPlayerInRankingElement>();
    best->globalPlayer = Art("global_player");
    best->globalLocalPlayer = Art("global_local_player");
    best->fbPlayer = Art("fb_player");
    best->fbLocalPlayer = Art("fb_local_player");
    best->globalMasterIcon = Art("global_master_icon");
    best->fbMasterIcon = Art("fb_master_icon");
    IconSlot(row, "MasterIcon", {-290, 0});
    Field(row, "MasterText", {-40, 40}, {360, 36}, 24, kSnow, engine::TextAnchor::MiddleLeft);
    Field(row, "Name", {-40, -8}, {360, 48}, 36, kSnow, engine::TextAnchor::MiddleLeft);
    Field(row, "Score", {-40, -48}, {360, 32}, 24, kSnow, engine::TextAnchor::MiddleLeft);
    IconSlot(row, "RankIcon", {270, 0});
    return row;
}

// Places 2 and 3 are taller than the rest and print the place larger.
GameObject* BuildPlace(engine::Transform* parent, bool podium) {
    float height = podium ? 84.0f : 68.0f;
    GameObject* row = Row(parent, podium ? "PodiumPlayerInRankingElement" : "PlayerInRankingElement", height);
    PanelImage(row);
    // The podium element derives from the plain one, so both are set up through the base pointer
    // and filled by the same InitializePanel.
    PlayerInRankingElement* place = podium ? row->AddComponent<PodiumPlayerInRankingElement>() : row->AddComponent<PlayerInRankingElement>();
    place->otherPlayer = Art("other_player");
    place->localPlayer = Art("local_player");
    // The sizes follow the row's height: a podium row of 84 gets a place label 72 high and a head
    // of 68 by 68, a plain row of 68 gets 56 and 52.
    Field(row, "Position", {-310, 0}, {60, height - 12}, podium ? 34 : 28, kInk, engine::TextAnchor::MiddleCenter);
    auto* head = Child("Head", row, {-240, 0}, {height - 16, height - 16})->AddComponent<engine::Image>();
    head->preserveAspect = true;
    head->raycastTarget = false;
    Field(row, "Name", {-20, 0}, {340, height - 20}, podium ? 30 : 26, kInk, engine::TextAnchor::MiddleLeft);
    IconSlot(row, "RankIcon", {210, 0});
    // Clear of the row's right edge, as the place is of its left.
    Field(row, "Score", {280, 0}, {100, height - 20}, podium ? 28 : 24, kInk, engine::TextAnchor::MiddleRight);
    return row;
}

// The list leaves 6 units after a row, so this spacer of 18 puts 6 + 18 + 6 = 30 units between two
// groups.
GameObject* BuildSpace(engine::Transform* parent) { return Row(parent, "RankingGridSpace", 18); }

RankedDataController* Ranks() {
    Globals* globals = Globals::instance();
    return globals ? globals->rankedDataController.get() : nullptr;
}

engine::Text* TextOf(engine::GameObject* row, const char* name) { return engine::GetComponentFromNamedChild<engine::Text>(row, name); }
engine::Image* ImageOf(engine::GameObject* row, const char* name) { return engine::GetComponentFromNamedChild<engine::Image>(row, name); }

// A negative score counts as none.
int Points(const NetworkRanksRankingPlayer& player) { return std::max(0, player.rank_score); }
}  // namespace

void RankingRowTemplates::Register() {
    OfferTemplate(kBest, BuildBest);
    OfferTemplate(kPodium, [](engine::Transform* p) { return BuildPlace(p, true); });
    OfferTemplate(kNormal, [](engine::Transform* p) { return BuildPlace(p, false); });
    OfferTemplate(kSpace, BuildSpace);
}

bool RankingRowElement::IsLocal(const NetworkRanksRankingPlayer& player) {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder && player.name == holder->playerData.playerName;
}

// The server's name is used outside friends mode, without a social controller, and when the social
// network returns an empty name. The local player's name comes from the signed-in account, the
// others' from their facebook_id.
std::string RankingRowElement::ShownName(const NetworkRanksRankingPlayer& player, bool fbMode, bool local) {
    if (!fbMode) return player.name;
    OnlineServices& social = OnlineServices::Current();
    if (!social.HasSocialController()) return player.name;
    std::string name = local ? social.GetSocialUserName() : social.GetFriendName(player.facebook_id);
    return name.empty() ? player.name : name;
}

// isLocalPlayer must be set before this call. A child that is not found is left out and the rest
// of the row is still filled.
void RankingRowElement::Fill(const NetworkRanksRankingPlayer& player, bool fbMode, const std::shared_ptr<engine::Sprite>& panel) {
    if (auto* image = ImageOf(gameObject(), "PanelImage")) {
        image->sprite = panel;
        image->color = engine::Color::white();
    }
    // The local row prints light on its accent panel.
    engine::Color ink = isLocalPlayer ? kSnow : kInk;
    if (auto* name = TextOf(gameObject(), "Name")) {
        name->text = ShownName(player, fbMode, isLocalPlayer);
        // The first place keeps the light ink it was built with, whoever holds it; the other rows
        // change colour with the local player.
        if (!GetComponent<BestPlayerInRankingElement>()) name->color = ink;
    }
    if (auto* score = TextOf(gameObject(), "Score")) {
        score->text = std::to_string(player.rank_score);
        if (!GetComponent<BestPlayerInRankingElement>()) score->color = ink;
    }
}

void RankingRowElement::SetRankIcon(const std::shared_ptr<engine::Sprite>& icon) {
    auto* image = ImageOf(gameObject(), "RankIcon");
    if (!image) return;
    image->sprite = icon;
    // Set both ways, so a row filled again with an icon shows it even after a fill without one.
    image->setEnabled(icon != nullptr);
    if (icon) image->SetNativeSize();
}

void BestPlayerInRankingElement::InitializePanel(const NetworkRanksRankingPlayer& player, bool fbMode) {
    isLocalPlayer = IsLocal(player);
    const auto& panel = fbMode ? (isLocalPlayer ? fbLocalPlayer : fbPlayer) : (isLocalPlayer ? globalLocalPlayer : globalPlayer);
    Fill(player, fbMode, panel);
    RankedDataController* ranks = Ranks();
    SetRankIcon(ranks ? ranks->GetRankIcon(false, Points(player)) : nullptr);
    if (auto* title = TextOf(gameObject(), "MasterText")) title->text = Text(fbMode ? "FbRanking_Master" : "GlobalRanking_Master");
    if (auto* icon = ImageOf(gameObject(), "MasterIcon")) {
        icon->sprite = fbMode ? fbMasterIcon : globalMasterIcon;
        if (icon->sprite) icon->SetNativeSize();
    }
}

// pos is the place counted from 1 and is printed as given; the list passes 2 and up, as the first
// place has its own element.
void PlayerInRankingElement::InitializePanel(int pos, const NetworkRanksRankingPlayer& player, bool fbMode) {
    isLocalPlayer = IsLocal(player);
    Fill(player, fbMode, isLocalPlayer ? localPlayer : otherPlayer);
    if (auto* position = TextOf(gameObject(), "Position")) {
        position->text = std::to_string(pos);
        position->color = isLocalPlayer ? kSnow : kInk;
    }
    RankedDataController* ranks = Ranks();
    // The points are turned into a rank first and the icon is looked up by that rank; without
    // ranked data the icon is hidden.
    SetRankIcon(ranks ? ranks->GetRankIconForRank(true, ranks->GetCurrentRank(Points(player))) : nullptr);
    if (auto* head = ImageOf(gameObject(), "Head")) head->sprite = HeadPicture(player.profile.head, player.gender);
}

std::shared_ptr<engine::Sprite> PlayerInRankingElement::HeadPicture(int helmetId, int gender) {
    SkinsManager* skins = SkinsManager::instance();
    const HelmetSkin* helmet = skins ? skins->GetHelmetSkin(helmetId) : nullptr;
    auto kind = gender == 0 ? Globals::GENDER::MALE : Globals::GENDER::FEMALE;
    // One branch is a temporary, so the whole expression yields a new string, and binding it to
    // the const reference keeps it alive until the function returns.
    const std::string& path = helmet ? helmet->GetShopImage(kind) : std::string();
    // An empty path covers three cases: no skins manager, no such helmet, or a helmet without a
    // picture for this gender.
    return engine::SpriteLibrary::Load(path.empty() ? kDefaultHead : path);
}
