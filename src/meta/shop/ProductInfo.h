// A product button's item (kind and code, set in the scene), and the store
// panel of the hint pop-up, whose product buttons open the buy pop-up.
#pragma once
#include <string>

#include "core/GameTypes.h"
#include "engine/Engine.h"

class ProductInfo : public eng::Component {
    ENG_COMPONENT(ProductInfo)
public:
    ETotalItemType itemType = ETotalItemType::None;
    std::string itemCode;
    void Fields(eng::FieldVisitor& v) override {
        v("itemType", itemType);
        v("itemCode", itemCode);
    }
};

// Each product button under `root` shows its catalogue name and price; one
// whose code the catalogue lacks shows nothing and cannot be pressed.
void ShowProducts(eng::Object& root, const char* reader);

class PopStore : public eng::Component {
    ENG_COMPONENT(PopStore)
public:
    void OnEnable() override { ShowProducts(object(), "PopStore"); }
    // Bound to a product button, which passes itself.
    void ProductBtnClick(eng::Object* button);
};
