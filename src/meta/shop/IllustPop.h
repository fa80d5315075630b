// A bought costume's illustration: the button that opens it and the pop-up
// that shows it, upright or turned a quarter.
#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "ui/PopUp.h"

class IllustData : public eng::Component {
    ENG_COMPONENT(IllustData)
public:
    std::string productKey;  // the costume that owns the illustration
    std::string illustName;
    int illustType = 0;  // 0 turned, 1 upright
    void Fields(eng::FieldVisitor& v) override {
        v("productKey", productKey);
        v("illustName", illustName);
        v("illustType", illustType);
    }
    void IllustButton();
};

class IllustPop : public PopUp {
    ENG_COMPONENT(IllustPop)
public:
    eng::Ref<eng::Image> illust;
    static constexpr float kSize = 1152;
    void Fields(eng::FieldVisitor& v) override { v("illust", illust); }
    void EnterPopUp(const std::string& name, float value) override;
    void ClosePopUp();
};
