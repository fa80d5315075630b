// The dropper games' colours: the standard mixing table, the expanded game's
// drop-count table, and the RGB value of each expanded colour.
#pragma once
#include "engine/Engine.h"

ENG_ENUM(ETubeColor_Mini, Blue = 0, Red = 1, Yellow = 2, Green = 3, Orange = 4, Puple = 5, None = 6)
ENG_ENUM(ESpuitColor_Mini, Blue = 0, Red = 1, Yellow = 2, Green = 3, Orange = 4, Puple = 5, None = 6)
ENG_ENUM(ETubeState_Mini, Reset = 0, Half = 1, Empty = 2, End = 3)
ENG_ENUM(EColorTableExpand, Blue = 0, Red = 1, Yellow = 2, YellowGreen = 3, Green = 4, BlueGreen = 5, YellowOrange = 6,
         Orange = 7, RedOrange = 8, BluePurple = 9, Puple = 10, RedPurple = 11, Gray = 12, None = 13)

// The standard game's result of dropping primary `added` onto `current`.
ETubeColor_Mini MixColor(ETubeColor_Mini current, ETubeColor_Mini added);
bool IsPrimary(ETubeColor_Mini c);

// Drop counts of the expanded result tube.
struct DropCounts {
    int red = 0, yellow = 0, blue = 0;
};
EColorTableExpand GetVectorColor(const DropCounts& v);
// The colour's RGB value, alpha 1; anything out of the table is gray.
eng::Color GetRGBColor(int colour);
