// Shows an authored UI text by key in the current language, on the UI text
// element or the 3D text mesh of its object. A literal "\n" in a text
// becomes a line break.
#pragma once
#include <functional>
#include <string>

#include "engine/Engine.h"

class LocalizedText : public eng::Component {
    ENG_COMPONENT(LocalizedText)
public:
    std::string key;
    bool IsTextMesh = false;  // true when a UI text element shows it
    bool IsReady = false;
    std::string shown;  // the text last shown
    void Fields(eng::FieldVisitor& v) override { v("key", key); }

    void OnFirstFrame() override;
    void UpdateText(const std::string& newKey);
    void UpdateLanuageSetting();

private:
    void Show();
};
