/*
 * Recomputes the chests badge whenever the notifications are initialized and clears its stored
 * part on a press, using the record holder that the earlier initialization found.
 */
#include "economy/MainMenuLootBoxesNotifications.h"

#include <vector>

#include "core/save/UserPreferences.h"
#include "economy/LootBoxesManager.h"

void MainMenuLootBoxesNotifications::InitializeNotifications(IMainMenuNotificator* target) {
    uPrefs = UserPreferences::FindHolder();
    if (!uPrefs || !target) return;
    // A copy of the slot ids: asking may mark a chest ready and save the record.
    std::vector<int> slots;
    for (const auto& box : uPrefs->playerData.lootBoxesInInventory.lootBoxes) slots.push_back(box.slotId);
    int count = 0;
    for (int slot : slots) count += LootBoxesManager::instance()->CanOpenLootBoxToGetPrize(slot) ? 1 : 0;
    target->SetNotifications(count + uPrefs->playerData.chestsButtonNotifications);
}

void MainMenuLootBoxesNotifications::OnTargetButtonPressed(IMainMenuNotificator* target) {
    if (target) target->DiscardNotifications();
    if (!uPrefs) return;
    // Only the count of won chests is stored and zeroed; chests that can be opened are counted
    // again at the next initialization.
    uPrefs->playerData.chestsButtonNotifications = 0;
    uPrefs->Save(false);
}
