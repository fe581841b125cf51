/*
 * Checks how a jump is judged: take-off, flight and landing make one style value, five judges turn
 * it into notes in half points, and the highest and lowest are dropped before the other three are
 * added. Each test builds a panel over its own temporary judge ranges. A range from 1 to 1 leaves
 * the style value unscaled, so exact notes can be expected, while a wider range lets the judges
 * differ.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ui/UiWidgets.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/CalculateNotes.h"
#include "tests/jump/TempAssets.h"

namespace {
// Writes the sections judge0 to judge4, all with the same range.
std::string Judges(float min, float max) {
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += "[judge" + std::to_string(i) + "]\nmin=" + std::to_string(min) + "\nmax=" + std::to_string(max) + "\n";
    return text;
}

// The engine comes first and so outlives the asset folder. The notes pointer refers to a component
// in the engine's scene and is not freed here. Ranges and flags are written before the component
// is added, so they are there whenever it reads them.
struct NotesPanel {
    engine::Engine engine;
    TempAssets assets;
    CalculateNotes* notes = nullptr;
    explicit NotesPanel(const std::string& judges) {
        assets.Write("Judges.ini", judges);
        // Seven flags for five judges leave the choice something to pass over.
        for (const char* flag : {"at", "cz", "de", "fi", "jp", "no", "pl"}) assets.Write(std::string("Sprites/Flags/") + flag + ".json", "{}");
        // The fixed seed makes the draws repeat from run to run.
        engine::Random::InitState(7);
        notes = engine::GameObject::Create("UI_Notes_Group")->AddComponent<CalculateNotes>();
    }
};
}  // namespace

// The shares for take-off and flight stop at their limits: quality 1.2 with stability -3 gives the
// full 20, and 0.3 with 80 leaves just the 8 of the telemark. Quality 1 and stability 0 are worth
// 7 + 5 = 12, to which a landfall adds 4 and a weak one 2.
TEST(CalculateNotes, StylePointsFromTakeOffFlightAndLanding) {
    NotesPanel panel(Judges(1, 1));
    struct Case {
        float quality, stability;
        LandType land;
        float points;
    } cases[] = {
        {0.3f, 80, LandType::Telemark, 8},         {1.2f, -3, LandType::Telemark, 20},
        {0.75f, 25, LandType::TelemarkWeak, 12},   {1, 0, LandType::Landfall, 16},
        {1, 0, LandType::LandfallWeak, 14},        {0.5f, 50, LandType::FallDown, 0},
    };
    for (const Case& c : cases) {
        panel.notes->calculateNotes(c.quality, c.stability, c.land);
        EXPECT_FLOAT_EQ(panel.notes->points, c.points);
    }
}

TEST(CalculateNotes, HalfPointNotesAndThreeOfFiveCount) {
    NotesPanel panel(Judges(1, 1));
    // 5.3 for the take-off, 5 for a steady flight, 8 for a telemark.
    float sum = panel.notes->calculateNotes(0.5f + 5.3f / 14, 0, LandType::Telemark);
    EXPECT_NEAR(panel.notes->points, 18.3f, 1e-4f);
    // 18.3 doubled is 36.6, which rounds to 37 and halves to 18.5.
    for (float note : panel.notes->judgesPoints) EXPECT_FLOAT_EQ(note, 18.5f);
    EXPECT_FLOAT_EQ(sum, 55.5f);  // five equal notes: two dropped, three counted
    EXPECT_FLOAT_EQ(CalculateNotes::JudgeNote(18.25f, 1), 18.5f);  // 36.5 rounds away from zero
    // 20 * 1.2 would be 24; a note stops at 20.
    EXPECT_FLOAT_EQ(CalculateNotes::JudgeNote(20, 1.2f), 20.0f);
    EXPECT_FLOAT_EQ(CalculateNotes::JudgeNote(0, 1.2f), 0.0f);
}

TEST(CalculateNotes, HighestAndLowestDroppedOnceEachAndShownInTheDroppedColour) {
    NotesPanel panel(Judges(0.8f, 1.1f));
    for (int jump = 0; jump < 20; ++jump) {
        float sum = panel.notes->calculateNotes(0.9f, 10, LandType::Telemark);
        std::vector<float> sorted = panel.notes->judgesPoints;
        // Sorts a copy, as judgesPoints is in the judges' own order. After the sort the dropped
        // notes are at both ends.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_FLOAT_EQ(sum, sorted[1] + sorted[2] + sorted[3]);
        auto shown = panel.notes->NotesToShow();
        ASSERT_EQ(shown.size(), 5u);
        int dropped = 0;
        for (const auto& note : shown) {
            // Exactly two notes take the dropped colour, even when several judges tie for the
            // highest or lowest.
            dropped += note.color == CalculateNotes::droppedNoteColor;
            // Each print on its own plate, readable on the dark summary.
            engine::Color plate = UiWidgets::Over(note.plate, UiWidgets::kNavy);
            EXPECT_GE(UiWidgets::ContrastRatio(note.color, plate), UiWidgets::kMinContrast);
        }
        EXPECT_EQ(dropped, 2);
        // A note in half points becomes a whole number when doubled, so a note left unrounded
        // would fail here.
        for (float note : panel.notes->judgesPoints) EXPECT_FLOAT_EQ(note * 2, std::round(note * 2));
    }
}

TEST(CalculateNotes, FiveDifferentFlagsKeptForTheScene) {
    NotesPanel panel(Judges(1, 1));
    // A set removes duplicates, so a flag given to two judges would bring the size below 5.
    std::set<std::string> flags(panel.notes->flagsToChoose.begin(), panel.notes->flagsToChoose.end());
    EXPECT_EQ(flags.size(), 5u);
    EXPECT_EQ(panel.notes->judgesFlags.size(), 7u);
    EXPECT_EQ(flags.count(""), 0u);
}

TEST(CalculateNotes, MissingJudgeRangeGivesThatJudgeZero) {
    NotesPanel panel("[judge0]\nmin=1\nmax=1\n");
    float sum = panel.notes->calculateNotes(1, 0, LandType::Telemark);
    // Notes 20, 0, 0, 0, 0: the 20 and one 0 dropped.
    EXPECT_FLOAT_EQ(sum, 0.0f);
    // A sum of 0 would also fit five zeros, so the count proves that the one judge with a range
    // did give his 20.
    EXPECT_EQ(std::count(panel.notes->judgesPoints.begin(), panel.notes->judgesPoints.end(), 20.0f), 1);
}
