// Progress and wallet as one object graph, for the game-services saved-game slot.
#pragma once
#include "engine/core/Field.h"
#include "save/PlayingData.h"
#include "save/ValidateData.h"

struct CloudSavedData {
    ENG_RECORD(CloudSavedData);

    PlayingData playingData;
    ValidateData validateData;

    void Fields(eng::FieldVisitor& v) {
        v("playingData", playingData);
        v("validateData", validateData);
    }
};
