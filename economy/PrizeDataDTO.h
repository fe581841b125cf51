// The prizes of a finished competition, handed from the result screens to the prize scene.
#pragma once

class PrizeDataDTO {
public:
    int exp = 0;
    int money = 0;
};
