// The plain records of the item table: a suit or skis (id, picture, price) and a helmet with its
// gender and the eye and pupil colours it gives the face.
#pragma once
#include <string>

#include "engine/runtime/Math.h"

struct ItemData {
    int id = -1;
    std::string image;
    int price = 0;
};

struct HelmetData : ItemData {
    engine::Color a_colour = engine::Color::white();  // eyes
    engine::Color b_colour = engine::Color::black();  // pupils
    std::string gender = "m";
};
