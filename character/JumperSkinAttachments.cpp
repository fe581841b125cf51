/*
 * Builds coloured variants of a skeleton's own drawings. AddTo reads the looks of helmets, suits
 * and skis, each an id with two colours, and passes them with a table of pieces to Dress. Dress
 * copies a slot's setup drawing for each look and name ending, tints the copy and adds it under a
 * prefixed name. Those names must match the ones SkeletonAttachmentController puts together,
 * because it finds skins by name alone.
 */
#include "character/JumperSkinAttachments.h"

#include <optional>
#include <string>
#include <vector>

#include "character/SkeletonAttachmentController.h"
#include "engine/io/IniFile.h"
#include "engine/runtime/ColorUtility.h"
#include "engine/runtime/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

struct Look {
    int id;
    engine::Color main;
    engine::Color trim;
};

// Where each dressed slot takes its colour from; gloves and boots keep a dark leather.
enum class Paint { Main, Trim, Leather };

// The slot is where the drawing is taken from and where the copies go; the suffix is the middle
// part of their names.
struct Piece {
    const char* slot;
    const char* suffix;
    Paint paint;
};

constexpr engine::Color kLeather{0.17f, 0.18f, 0.21f, 1};

const Piece kHelmet[] = {{"a_head", "a_head", Paint::Main},
                         {"a_neck", "a_neck", Paint::Trim},
                         {"a_head_accesory", "a_head_accesory", Paint::Trim}};
const Piece kSuit[] = {{"b_torso", "b_torso", Paint::Main},
                       {"b_l_upper_arm", "b_l_upper_arm", Paint::Main},
                       {"b_l_lower_arm", "b_l_lower_arm", Paint::Trim},
                       {"b_l_hand", "b_l_hand", Paint::Leather},
                       {"b_r_upper_arm", "b_r_upper_arm", Paint::Main},
                       {"b_r_lower_arm", "b_r_lower_arm", Paint::Trim},
                       {"b_r_hand", "b_r_hand", Paint::Leather},
                       {"b_l_upper_leg", "b_l_upper_leg", Paint::Main},
                       {"b_l_lower_leg", "b_l_lower_leg", Paint::Trim},
                       {"b_r_upper_leg", "b_r_upper_leg", Paint::Main},
                       {"b_r_lower_leg", "b_r_lower_leg", Paint::Trim}};
// Slot and suffix differ just for "ski", because SkeletonAttachmentController asks that slot for
// names built on c_l_ski. A skeleton usually lacks some of these slots, and Dress passes over
// their rows.
const Piece kSkis[] = {{"c_l_foot", "c_l_foot", Paint::Leather},
                       {"c_r_foot", "c_r_foot", Paint::Leather},
                       {"ski", "c_l_ski", Paint::Main},
                       {"c_l_ski", "c_l_ski", Paint::Main},
                       {"c_r_ski", "c_r_ski", Paint::Main}};

// Text that does not parse as an HTML colour gives the fallback, without a log entry.
engine::Color ColourOr(const engine::IniFile& ini, const std::string& section, const char* key,
                       engine::Color fallback) {
    std::optional<engine::Color32> c = engine::ColorUtility::TryParseHtmlString(ini.GetString(section, key));
    return c ? c->ToColor() : fallback;
}

// Numbered sections up to the first gap, then the VIP section.
std::vector<Look> ReadLooks(const char* asset, const std::string& prefix) {
    engine::IniFile ini = engine::IniFile::FromResource(asset);
    std::vector<std::string> sections;
    for (int n = 1; ini.HasSection(prefix + std::to_string(n)); ++n)
        sections.push_back(prefix + std::to_string(n));
    if (ini.HasSection(prefix + "lord")) sections.push_back(prefix + "lord");
    std::vector<Look> looks;
    for (const std::string& section : sections) {
        int id = ini.GetInt(section, "id", 0);
        // A missing id reads as 0, so it is dropped together with zero and negative ids.
        if (id <= 0) continue;
        engine::Color main = ColourOr(ini, section, "colour_main", engine::Color::white());
        // A trim that does not parse takes the main colour, which gives a look in a single colour.
        looks.push_back({id, main, ColourOr(ini, section, "colour_trim", main)});
    }
    return looks;
}

// Returns how many attachments were really added. One piece with three looks and two endings
// yields at most 3 x 2 = 6.
int Dress(engine::SkeletonData& data, const std::vector<Look>& looks, const Piece* begin, const Piece* end,
          std::initializer_list<const char*> endings) {
    int added = 0;
    for (const Piece* piece = begin; piece != end; ++piece) {
        int slot = data.FindSlot(piece->slot);
        if (slot < 0) continue;
        const engine::Attachment* drawing = data.FindAttachment(slot, data.slots()[slot].attachment);
        if (!drawing) continue;
        engine::Attachment shape = *drawing;  // copied: adding attachments may move the original
        for (const Look& look : looks) {
            engine::Color colour = piece->paint == Paint::Main   ? look.main
                                   : piece->paint == Paint::Trim ? look.trim
                                                                 : kLeather;
            for (const char* ending : endings) {
                engine::Attachment skin = shape;
                // Look 7 on the piece a_head with the ending _female becomes "07/a_head_female".
                skin.name = SkeletonAttachmentController::SkinPrefix(look.id) + piece->suffix + ending;
                skin.color = colour;
                // A name the slot already has is kept and not counted, so skins that come with the
                // skeleton win over these copies.
                if (!data.FindAttachment(slot, skin.name) && data.AddAttachment(piece->slot, skin)) ++added;
            }
        }
    }
    return added;
}

}  // namespace

namespace JumperSkinAttachments {

int AddTo(engine::SkeletonData& data) {
    // Helmets are added under two names because SetHelmet ends its look-up with the gender; both
    // copies have the same shape and colour.
    int added = Dress(data, ReadLooks("Skins/Helmets", "helmet_"), std::begin(kHelmet), std::end(kHelmet),
                      {"_male", "_female"});
    added += Dress(data, ReadLooks("Skins/Torsos", "torso_"), std::begin(kSuit), std::end(kSuit), {""});
    added += Dress(data, ReadLooks("Skins/Feet", "foot_"), std::begin(kSkis), std::end(kSkis), {""});
    engine::Debug::Log("skin attachments: " + std::to_string(added) + " on " + data.name);
    return added;
}

}  // namespace JumperSkinAttachments
