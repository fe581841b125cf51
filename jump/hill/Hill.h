// One hill of the catalogue, its name already translated.
#pragma once
#include <string>

struct Hill {
    int id = 0;
    std::string name;
    std::string prefab;
    int constructionPoint = 0;
    std::string sprite;
    int hillSize = 0;
    std::string worldName;
    float lineScale = 1.0f;
    std::string backgroundSprite;
    std::string hillPreviewBackground;
    std::string hillPreviewStyle;
    bool isLocked = true;
    int hillPositionInWorld = 0;
};
