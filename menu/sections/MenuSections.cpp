/*
 * Keeps the table of section builders and picks between a registered builder and the built-in page
 * for a kind; the second half is the ComingPopUp. Show registers the pop-up's template on first
 * use, instantiates it and fills in the title and the OK listener. Start puts the pop-up on the
 * back stack, and Close destroys the object, which leads to OnDestroy taking it off again.
 */
#include <map>

#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/career/MainMenuMapController.h"
#include "menu/career/UIStoryModeController.h"
#include "menu/chests/ChestsSectionPage.h"
#include "menu/rivalry/RivalryComingSection.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/MenuSection.h"
#include "menu/teams/TeamsComingSection.h"

// A missing canvas counts as not shown.
bool MenuSection::Shown() const {
    auto* canvas = GetComponent<engine::Canvas>();
    return canvas && canvas->enabled();
}

namespace {
// The builders the running engine's subsystems put in; they go with the engine.
struct SectionBuilders {
    std::map<MenuSections::Kind, MenuSections::Builder> builders;
};
std::map<MenuSections::Kind, MenuSections::Builder>& Builders() { return engine::Services::Get<SectionBuilders>().builders; }
}  // namespace

// The rivalry and teams pages name their roots with the same literals in their Build, so a name
// changed here must be changed there too.
const char* MenuSections::ObjectName(Kind kind) {
    switch (kind) {
        case Kind::Career: return "UI_StoryModeCanvas";
        case Kind::CareerMap: return "UI_Canvas_Map";
        case Kind::Chests: return "ChestsCanvas";
        case Kind::Rivalry: return "UI_Rivalry";
        case Kind::Teams: return "UI_TeamWorlds";
    }
    return "";
}

// A second call for a kind overwrites the first. It acts on later Build calls; a section already
// built stays.
void MenuSections::Register(Kind kind, Builder builder) { Builders()[kind] = std::move(builder); }

engine::GameObject* MenuSections::Build(Kind kind, engine::Transform* parent) {
    // The second test lets an empty builder fall through to the built-in page; calling an empty
    // std::function would throw.
    if (auto it = Builders().find(kind); it != Builders().end() && it->second) return it->second(parent);
    switch (kind) {
        case Kind::Career: return UIStoryModeController::Build(parent);
        case Kind::CareerMap: return MainMenuMapController::Build(parent);
        case Kind::Chests: return ChestsSectionPage::Build(parent);
        case Kind::Rivalry: return RivalryComingSection::Build(parent);
        case Kind::Teams: return TeamsComingSection::Build(parent);
    }
    return nullptr;
}

// The pop-up.

namespace {
using namespace UiWidgets;
using engine::GameObject;

engine::GameObject* BuildComingPopUp(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("UI_ComingSoon", parent, 600);
    root->rectTransform()->Stretch();
    GameObject* dim = Stretched("Dim", root);
    dim->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    GameObject* panel = Panel("Panel", root, {0, 0}, {620, 300}, kSnow);
    Panel("Band", panel, {0, 110}, {580, 8}, kAccent);
    // Empty in the template; Show writes the part's name.
    Label(Child("TitleText", panel, {0, 60}, {540, 56}), "", 36, kInk, true);
    Label(Child("MessageText", panel, {0, -10}, {540, 70}), Text("MainMenu_ComingLater"), 24, kMuted, false);
    Button("OkButton", panel, {0, -100}, {220, 70}, kAccent, Text("MainMenu_Ok"), kSnow, nullptr);
    root->AddComponent<ComingPopUp>();
    return root;
}
}  // namespace

ComingPopUp* ComingPopUp::Show(const std::string& partTextId) {
    // The name is the template root's with "(Clone)" added, so renaming the root in
    // BuildComingPopUp without kObjectName would let pop-ups pile up.
    if (engine::GameObject::Find(kObjectName)) return nullptr;
    if (!engine::Engine::HasTemplate(kTemplate)) engine::Engine::RegisterTemplate(kTemplate, BuildComingPopUp);
    engine::GameObject* root = engine::Instantiate(kTemplate);
    if (!root) return nullptr;
    if (auto* title = engine::GetComponentFromNamedChild<engine::Text>(root, "TitleText")) title->text = Text(partTextId);
    if (auto* ok = engine::GetComponentFromNamedChild<engine::Button>(root, "OkButton")) {
        engine::Ref<ComingPopUp> popUp = root->GetComponent<ComingPopUp>();
        // Leaves Close as the button's one action.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([popUp] {
            if (popUp) popUp->Close();
        });
    }
    return root->GetComponent<ComingPopUp>();
}

void ComingPopUp::Start() {
    if (auto* back = Globals::instance()->backManager.get()) back->RegisterObject(this);
}

void ComingPopUp::Close() { engine::Destroy(gameObject()); }

void ComingPopUp::OnDestroy() {
    // Unregistering here and not in Close also covers a pop-up destroyed some other way, such as
    // with its scene. Globals or its back manager may be gone by then.
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
}
