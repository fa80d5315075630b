// The first-run record ("/qmh_init.bin"): whether the terms were accepted.
#pragma once
#include "engine/core/Field.h"

struct volatileData {
    ENG_RECORD(volatileData);
    static constexpr int kFileVersion = 1003;

    int fileVersion = kFileVersion;
    bool serviceCheck = false;

    void Fields(eng::FieldVisitor& v) {
        v("fileVersion", fileVersion);
        v("serviceCheck", serviceCheck);
    }
};
