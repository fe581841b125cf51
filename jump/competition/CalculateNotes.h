// The five judges' style notes of a jump, the highest and lowest dropped, and their display.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "jump/jumper/LandType.h"

class CalculateNotes : public engine::Component {
public:
    float jumpQuality = 0;
    float flightStability = 0;
    LandType landType = LandType::Landfall;
    float points = 0;
    std::vector<float> judgesFactor;
    std::vector<float> judgesPoints;
    // Sprite paths of the folder "Flags", and the five judges' flags drawn from them.
    std::vector<std::string> judgesFlags;
    std::array<std::string, 5> flagsToChoose;
    float bestPoints = 0;
    float worstPoints = 0;
    bool showedBestPoints = false;
    bool showedWorstPoints = false;
    int judgesNumber = 5;
    float finalPoints = 0;

    static constexpr engine::Color droppedNoteColor{0.10980392f, 0.29803923f, 0.62352943f, 1};
    static constexpr float kMaxNote = 20;
    static constexpr int kCountedNotes = 3;  // of five: the highest and the lowest are dropped
    // The plates behind the notes: the dropped notes' dark print sits on a light plate so that
    // it reads on the dark summary, the counted notes' white print on a faint one.
    static constexpr engine::Color droppedNotePlateColor{0.93f, 0.95f, 0.98f, 1};
    static constexpr engine::Color countedNotePlateColor{1, 1, 1, 0.1f};

    void Awake() override;

    // Draws the five notes of one jump and returns the sum of the three that count.
    float calculateNotes(float jumpQuality, float flightStability, LandType landType);
    // Shows the notes of the last calculateNotes on the panel's widgets tagged "Note".
    void showNotes();

    // What one note widget shows.
    struct ShownNote {
        std::string text;
        engine::Color color;
        std::string flag;
        engine::Color plate;
    };
    // The notes in their order with the two dropped ones marked in the dropped colour.
    std::vector<ShownNote> NotesToShow();

    static float LandingPoints(LandType landType);
    // A judge's note: half-point steps with halves away from zero, held to 0..20.
    static float JudgeNote(float points, float factor);

private:
    // Walks the notes in order: true for the first note equal to the best, then for the first
    // other one equal to the worst.
    std::vector<bool> DroppedNotes();
};
