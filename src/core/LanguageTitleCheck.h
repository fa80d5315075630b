// The title picture in the player's language: Korean, Japanese, or the
// English one (for English and Chinese).
#pragma once
#include <string>

#include "core/GameTypes.h"
#include "engine/Engine.h"

class LanguageTitleCheck : public eng::Component {
    ENG_COMPONENT(LanguageTitleCheck)
public:
    eng::Ref<eng::Object> titleObj;
    std::string title_Kor, title_Eng, title_Jap;  // sprite references
    void Fields(eng::FieldVisitor& v) override {
        v("titleObj", titleObj);
        v("title_Kor", title_Kor);
        v("title_Eng", title_Eng);
        v("title_Jap", title_Jap);
    }
    void OnEnable() override;
    // The picture shown for a language.
    const std::string& TitleFor(EGameLanuage lang) const;
};
