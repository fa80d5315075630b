// Authored markers on grid cells and trigger areas, read by the grid games.
#pragma once
#include "engine/Engine.h"

ENG_ENUM(ETileType, Ground = 0, Wall = 1, Enemy = 2, Goal = 3, None = 4)

class TileLogic : public eng::Component {
    ENG_COMPONENT(TileLogic)
public:
    ETileType eTileType = ETileType::Ground;
    void Fields(eng::FieldVisitor& v) override { v("eTileType", eTileType); }
};

class TileTypeInfo : public eng::Component {
    ENG_COMPONENT(TileTypeInfo)
public:
    int type = 0;
    // Authored as "tileType": a scene's "type" key names the component.
    void Fields(eng::FieldVisitor& v) override { v("tileType", type); }
};
