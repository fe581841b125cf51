/*
 * Maps each ski skin id to its picture by walking the sections of the feet skins' ini, and answers
 * queries with a linear search.
 */
#include "character/SkisContainer.h"

#include <string>

#include "engine/io/IniFile.h"
#include "engine/render/SpriteLibrary.h"

SkisContainer SkisContainer::Load() {
    SkisContainer container;
    engine::IniFile ini = engine::IniFile::FromResource("Skins/Feet");
    std::vector<std::string> sections;
    // The numbering must have no gap: with foot_1, foot_2 and foot_4 the walk stops at 3 and
    // foot_4 is left out.
    for (int n = 1; ini.HasSection("foot_" + std::to_string(n)); ++n)
        sections.push_back("foot_" + std::to_string(n));
    sections.push_back("foot_lord");
    for (const std::string& section : sections) {
        int id = ini.GetInt(section, "id", 0);
        // A missing section or id reads as 0 and is skipped.
        if (id <= 0) continue;
        if (auto sprite = engine::SpriteLibrary::Load("Skis/ski_" + std::to_string(id)))
            container.skisData.push_back({id, sprite});
    }
    return container;
}

std::shared_ptr<engine::Sprite> SkisContainer::GetSkis(int id) const {
    for (const SkisData& entry : skisData)
        if (entry.id == id) return entry.sprite;
    return nullptr;
}
