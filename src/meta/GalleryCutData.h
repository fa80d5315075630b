// One gallery picture: its file name, an optional overlay and where it sits.
#pragma once
#include <string>

#include "engine/Engine.h"

struct GalleryCutData {
    ENG_RECORD(GalleryCutData);
    std::string name;     // picture under "Graphic/Image_Background/" or "Graphic/Image_Cutscene/"
    std::string subName;  // overlay resource path under "Graphic/"; empty for none
    eng::Vec3 subPos;
    void Fields(eng::FieldVisitor& v) {
        v("name", name);
        v("subName", subName);
        v("subPos", subPos);
    }
};
