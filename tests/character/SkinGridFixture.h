// The development room with a grid open the way a player opens it, and looks at its tiles, the
// preview and the saved record.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "DevelopmentRoomFixture.h"
#include "character/SkeletonAttachmentController.h"
#include "character/SkinsManager.h"
#include "character/room/SkinGrids.h"
#include "character/room/UIBuySkinButton.h"
#include "core/save/DES.h"
#include "core/save/SaveKeys.h"
#include "core/server/JsonDecoder.h"
#include "engine/io/DataFolder.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"

class SkinGridTest : public DevelopmentRoomTest {
public:
    // Menu's room -> outfits -> the grid's button on the hub.
    template <class Grid>
    Grid* OpenByClicks(const char* button) {
        OpenRoom();
        TapNamed("OutfitsButton");
        Seconds(1);
        TapNamed(button);
        Seconds(1);
        return engine::FindObjectOfType<Grid>();
    }
    static std::vector<SkinPick*> Tiles() { return engine::FindObjectsOfType<SkinPick>(); }
    static SkinPick* Tile(int id) {
        for (SkinPick* t : Tiles())
            if (t->skinId == id) return t;
        return nullptr;
    }
    // The grid's children in display order: a label's text, or a tile's id.
    template <class Grid>
    static std::vector<std::string> Order() {
        std::vector<std::string> out;
        Grid* grid = engine::FindObjectOfType<Grid>();
        for (engine::Transform* t : grid->itemsGrid->transform()->children()) {
            if (auto* tile = t->gameObject()->GetComponent<SkinPick>())
                out.push_back(std::to_string(tile->skinId));
            else if (auto* text = t->gameObject()->GetComponentInChildren<engine::Text>())
                out.push_back(text->text);
        }
        return out;
    }
    void TapTile(int id) {
        SkinPick* t = Tile(id);
        ASSERT_NE(t, nullptr) << id;
        // Scrolled into view first, as a player would.
        t->OnItemClicked();
        Frames(1);
    }
    void TapBuy() {
        auto* b = engine::FindObjectOfType<UIBuySkinButton>();
        ASSERT_NE(b, nullptr);
        Seconds(0.4);
        Tap(b->gameObject());
        Frames(1);
    }
    static bool ButtonShown() {
        auto* b = engine::FindObjectOfType<UIBuySkinButton>();
        return b && b->progress > 0.5f;
    }
    // The drawing prefix ("17/") and tint of the preview's first slot showing a drawing named part.
    static std::pair<std::string, engine::Color> Preview(const std::string& part) {
        auto* skeleton = Named("MainSkeletonCharacter")->GetComponent<engine::SkeletonAnimation>()->skeleton();
        for (auto& slot : skeleton->slots())
            if (slot->attachment && slot->attachment->name.find(part) != std::string::npos)
                return {slot->attachment->name.substr(0, 3), slot->color};
        return {"", {}};
    }
    // The drawing and tint in each of the shipped skeleton's two ski slots of the preview.
    static std::vector<std::pair<std::string, engine::Color>> PreviewSkis() {
        auto* skeleton = Named("MainSkeletonCharacter")->GetComponent<engine::SkeletonAnimation>()->skeleton();
        std::vector<std::pair<std::string, engine::Color>> out;
        for (const char* name : {"c_l_ski", "c_r_ski"}) {
            engine::Slot* slot = skeleton->FindSlot(name);
            out.push_back({slot && slot->attachment ? slot->attachment->name : "", slot ? slot->color : engine::Color{}});
        }
        return out;
    }
    static std::optional<PlayerDataNew> Saved() {
        auto text = engine::DataFolder::ReadText(UserPreferences::kFileName);
        if (!text) return std::nullopt;
        return JsonDecoder::FromJson<PlayerDataNew>(DES::DecryptFromBase64(*text, SaveKeys::UserPreferences()));
    }
    static void ForgetSave() { engine::DataFolder::Delete(UserPreferences::kFileName); }
    UserItemsNew& Owned() { return Holder().playerData.purchaseItemsData; }
};
