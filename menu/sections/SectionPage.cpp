/*
 * Lays out the frame shared by the simple sections and places buttons on it. Build returns a page
 * hidden twice over, by a disabled canvas and by content at alpha 0; the section later enables the
 * canvas and runs PanelAnimation on Content. CardButton finds the card by name, so it needs a root
 * made by Build.
 */
#include "menu/sections/SectionPage.h"

#include "core/ui/UiWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "menu/display/PanelAnimation.h"

namespace SectionPage {

using namespace UiWidgets;
using engine::GameObject;

GameObject* Build(const std::string& name, engine::Transform* parent, const std::string& titleId,
                  const std::string& messageId) {
    GameObject* root = ScreenCanvas(name, parent, kOrder);
    root->rectTransform()->Stretch();
    root->GetComponent<engine::Canvas>()->setEnabled(false);
    GameObject* content = Child("Content", root, {0, 8}, {900, 460});
    content->AddComponent<engine::CanvasGroup>()->alpha = 0;
    GameObject* card = Panel("Card", content, {0, 0}, {900, 460}, {kSnow.r, kSnow.g, kSnow.b, 0.95f});
    Panel("Band", card, {0, 170}, {860, 6}, kBlue);
    Label(Child("Title", card, {0, 200}, {820, 48}), Text(titleId), 34, kInk, true);
    Label(Child("Message", card, {0, 118}, {820, 70}), Text(messageId), 24, kMuted, false);
    content->AddComponent<PanelAnimation>();
    return root;
}

GameObject* CardButton(GameObject* root, const std::string& name, int row, int column, int columns,
                       const std::string& textId, bool accent) {
    GameObject* card = engine::FindDeepChildObject(root, "Card");
    float width = columns == 1 ? 520 : 380;
    // Two columns give x = (0 - 0.5) * 410 = -205 and +205; at width 380 that leaves 30 between
    // them. The 2.0f keeps the half, which integer division would drop.
    float x = columns == 1 ? 0 : (column - (columns - 1) / 2.0f) * 410;
    // Rows 0, 1 and 2 lie at 30, -62 and -154; the height of 76 leaves 16 between them.
    return Button(name, card, {x, 30 - row * 92.0f}, {width, 76}, accent ? kAccent : kBlue, Text(textId), kSnow, nullptr);
}

}  // namespace SectionPage
