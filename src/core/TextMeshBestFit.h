// A 3D text's character size per language: the authored `textSize` in
// every language but Korean, which keeps the size the text had.
#pragma once
#include "engine/Engine.h"
#include "engine/fx/TextMesh.h"

class TextMeshBestFit : public eng::Component {
    ENG_COMPONENT(TextMeshBestFit)
public:
    eng::Ref<eng::TextMesh> textmesh;
    float textSize = 0;
    float originSize = 0;
    void Fields(eng::FieldVisitor& v) override {
        v("textmesh", textmesh);
        v("textSize", textSize);
    }
    void OnEnable() override;
};
