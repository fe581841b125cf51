// The extra prizes per place of an online tournament, from the text asset "AdditionalPrizesOnlineTournaments":
// the experience every finisher gets for the place, and the coins of a place with no prize of its own.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class IniFile;
}

struct AdditionalPrizeDTO {
    int place = 0;  // 1 for the winner
    int exp = 0;
    int money = 0;
};

class AdditionalPrizesOnlineTournament {
public:
    static constexpr const char* kAsset = "AdditionalPrizesOnlineTournaments";

    AdditionalPrizesOnlineTournament() { LoadPrizesFromFile(); }
    // Places 1, 2, ... up to the first missing section; a value that is no whole number reads 0 (logged).
    void LoadPrizesFromFile();
    void LoadPrizes(const engine::IniFile& ini);
    std::optional<AdditionalPrizeDTO> GetPrize(int position) const;

    std::vector<AdditionalPrizeDTO> prizesList;
};
