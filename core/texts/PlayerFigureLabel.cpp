/*
 * Start finds the text, the save record and the updater, joins the updater's list through the
 * subclass and shows the first figure. Later showings come from OnEnable or from the updater.
 */
#include "core/texts/PlayerFigureLabel.h"

#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/RefreshLayout.h"
#include "core/save/UserPreferences.h"
#include "engine/scene/GameObject.h"

std::string PlayerFigureLabel::FormatGroups(int value) {
    const std::string digits = std::to_string(value);
    std::string out;
    int taken = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++taken) {
        // Digits are taken from the right: in 1234567 the 4 is the fourth, so a blank goes in
        // before it, giving "1 234 567".
        if (taken > 0 && taken % 3 == 0) out.insert(out.begin(), ' ');
        out.insert(out.begin(), *it);
    }
    return out;
}

void PlayerFigureLabel::Start() {
    textComponent = GetComponentInChildren<engine::Text>(true);
    userPreferences = UserPreferences::FindHolder();
    moneyAndPointsUpdater = engine::FindObjectOfType<MoneyAndPointsUpdater>();
    if (moneyAndPointsUpdater) Register(*moneyAndPointsUpdater);
    started_ = true;
    Show();
}

void PlayerFigureLabel::OnEnable() {
    if (!started_) return;  // the first showing comes with the start
    if (moneyAndPointsUpdater) Register(*moneyAndPointsUpdater);
    // Picks up a figure that changed while the label was disabled.
    Show();
}

void PlayerFigureLabel::Show() {
    if (textComponent && userPreferences) textComponent->text = FormatGroups(Figure(*userPreferences));
    if (auto* layout = GetComponent<RefreshLayout>()) layout->Refresh();
}
