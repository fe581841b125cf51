/*
 * Computes the style notes of a jump and puts them on the note widgets. Awake draws the judges'
 * flags. For each jump calculateNotes builds one raw score from quality, stability and landing,
 * scales it by a random factor per judge, shuffles the notes and sums those that DroppedNotes
 * leaves. showNotes displays these stored results, so it has to follow calculateNotes.
 */
#include "jump/competition/CalculateNotes.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Random;

namespace {
// Sprite names ("Flags/at") of the pictures packaged in a sprite folder, sorted, one per name.
std::vector<std::string> SpriteNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& file : engine::Resources::List("Sprites/" + folder)) {
        std::string name = file.substr(std::string("Sprites/").size());
        size_t dot = name.rfind('.');
        // The dot must lie beyond the first character of the file name, so a dot in the folder
        // name or at the start of the file name cuts nothing off.
        if (dot != std::string::npos && dot > folder.size() + 1) name.erase(dot);
        // Only the previous name is compared, so duplicates have to be neighbours in the listing.
        if (names.empty() || names.back() != name) names.push_back(std::move(name));
    }
    return names;
}
}  // namespace

void CalculateNotes::Awake() {
    judgesFlags = SpriteNames("Flags");
    // Flags are drawn from a copy and removed once picked, so no list entry is used twice and
    // judgesFlags stays complete.
    std::vector<std::string> left = judgesFlags;
    if (left.size() < flagsToChoose.size()) engine::Debug::LogError("The folder Flags holds fewer than five flags");
    for (std::string& flag : flagsToChoose) {
        if (left.empty()) break;
        int pick = Random::Range(0, static_cast<int>(left.size()));
        flag = left[pick];
        left.erase(left.begin() + pick);
    }
}

float CalculateNotes::LandingPoints(LandType landType) {
    switch (landType) {
        case LandType::Telemark: return 8;
        case LandType::TelemarkWeak: return 6;
        case LandType::Landfall: return 4;
        case LandType::LandfallWeak: return 2;
        case LandType::FallDown: return 0;
    }
    return 0;
}

float CalculateNotes::JudgeNote(float points, float factor) {
    // Doubling, rounding to a whole number and halving gives half-point steps: 17.3 with factor 1
    // becomes 34.6, then 35, then 17.5.
    float doubled = points * factor * 2;
    float note = static_cast<float>(engine::Mathf::RoundAwayFromZero(doubled)) * 0.5f;
    return engine::Mathf::Clamp(note, 0.0f, kMaxNote);
}

float CalculateNotes::calculateNotes(float quality, float stability, LandType type) {
    points = 0;
    judgesFactor.clear();
    judgesPoints.clear();
    // Each extreme starts at the opposite end of the float range, so the first note replaces both.
    bestPoints = std::numeric_limits<float>::lowest();
    worstPoints = std::numeric_limits<float>::max();
    showedBestPoints = showedWorstPoints = false;
    finalPoints = 0;

    engine::IniFile judges = engine::IniFile::FromResource("Judges");
    for (int i = 0; i < judgesNumber; ++i) {
        std::string section = "judge" + std::to_string(i);
        // A missing judge entry makes both bounds 0, which leads to a note of 0.
        float min = judges.GetFloat(section, "min", 0.0f), max = judges.GetFloat(section, "max", 0.0f);
        judgesFactor.push_back(Random::Range(min, max));
    }

    jumpQuality = engine::Mathf::Clamp(quality, 0.5f, 1.0f);
    // Quality gives 0 to 7 points, stability 0 to 5 and the landing 0 to 8, which together reach
    // kMaxNote. Quality 0.8, stability 10 and a Telemark give 4.2 + 4 + 8 = 16.2.
    points += (jumpQuality - 0.5f) * 2 * 7;
    flightStability = engine::Mathf::Clamp(stability, 0.0f, 50.0f);
    // A lower stability input means a steadier flight: 0 earns the full 5 points and 50 earns
    // none.
    points += (50 - flightStability) / 50 * 5;
    landType = type;
    points += LandingPoints(landType);
    // The field is turned round to make higher steadier, which must wait until the points above
    // are computed.
    flightStability = 50 - flightStability;

    for (float factor : judgesFactor) judgesPoints.push_back(JudgeNote(points, factor));
    int count = static_cast<int>(judgesPoints.size());
    // A shuffle that swaps each position with a random one from itself onwards, so a note's place
    // no longer tells which judge section produced it.
    for (int i = 0; i + 1 < count; ++i) std::swap(judgesPoints[i], judgesPoints[Random::Range(i, count)]);

    for (float note : judgesPoints) {
        bestPoints = std::max(bestPoints, note);
        worstPoints = std::min(worstPoints, note);
    }
    // Notes 17.5, 18, 17, 18, 17.5 lose the first 18 and the 17, leaving 17.5 + 18 + 17.5 = 53.
    std::vector<bool> dropped = DroppedNotes();
    for (int i = 0; i < count; ++i)
        if (!dropped[i]) finalPoints += judgesPoints[i];
    return finalPoints;
}

std::vector<bool> CalculateNotes::DroppedNotes() {
    std::vector<bool> dropped(judgesPoints.size(), false);
    showedBestPoints = showedWorstPoints = false;
    for (size_t i = 0; i < judgesPoints.size(); ++i) {
        // Exact float comparison works because bestPoints and worstPoints are copies of stored
        // notes. When all notes are equal, the first is dropped as the best and the second as the
        // worst, so two still go.
        if (!showedBestPoints && judgesPoints[i] == bestPoints) {
            showedBestPoints = dropped[i] = true;
        } else if (!showedWorstPoints && judgesPoints[i] == worstPoints) {
            showedWorstPoints = dropped[i] = true;
        }
    }
    // The two flags only serve this walk and are cleared again for the next caller.
    showedBestPoints = showedWorstPoints = false;
    return dropped;
}

std::vector<CalculateNotes::ShownNote> CalculateNotes::NotesToShow() {
    std::vector<bool> dropped = DroppedNotes();
    std::vector<ShownNote> shown;
    for (size_t i = 0; i < judgesPoints.size(); ++i)
        shown.push_back({engine::Culture::FloatToString(judgesPoints[i]),
                         dropped[i] ? droppedNoteColor : engine::Color::white(),
                         i < flagsToChoose.size() ? flagsToChoose[i] : std::string(),
                         dropped[i] ? droppedNotePlateColor : countedNotePlateColor});
    return shown;
}

void CalculateNotes::showNotes() {
    std::vector<ShownNote> shown = NotesToShow();
    std::vector<engine::GameObject*> widgets;
    for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->CompareTag("Note")) widgets.push_back(t->gameObject());
    // Stops at the shorter list, so surplus widgets keep their old content and surplus notes are
    // not shown.
    for (size_t i = 0; i < widgets.size() && i < shown.size(); ++i) {
        widgets[i]->setName("UI_Note" + std::to_string(i));
        if (auto* plate = widgets[i]->GetComponent<engine::Image>()) plate->color = shown[i].plate;
        if (auto* text = widgets[i]->GetComponentInChildren<engine::Text>(true)) {
            text->text = shown[i].text;
            text->color = shown[i].color;
        }
        engine::GameObject* flag = engine::FindDeepChildObject(widgets[i], "Image_flag");
        auto* image = flag ? flag->GetComponent<engine::Image>() : nullptr;
        // A judge without a drawn flag leaves the widget's sprite unchanged.
        if (image && !shown[i].flag.empty()) image->sprite = engine::SpriteLibrary::Load(shown[i].flag);
    }
}
