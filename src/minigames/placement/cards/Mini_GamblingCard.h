// The card board: digit cards and two operator cards laid in a row of places
// are read as A+B*C or A*B+C; the check button clears a value above 2200.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"

// Declares the parts of a card sum and the links between them. A card carries its text in numStr,
// and each place keeps refs to the cards along with a numStr of its own. CardCalculation holds the
// places in cardList, the operand texts and numbers taken for the sum, and the NumberSpriteSet
// that accepts a result as an int. The board holds the cards, the places and the calculation, runs
// its Init on the first frame and resets when disabled.
class CardMove : public eng::Component {
    ENG_COMPONENT(CardMove)
public:
    std::string numStr;
    eng::Vec3 oringPos;
    eng::Ref<DragObject> drag;

    // Only the text is visited as a field; drag has to be set by code, and until then Held() is
    // false.
    void Fields(eng::FieldVisitor& v) override { v("numStr", numStr); }
    void Init();
    void ResetValue();
    bool Held() const { return drag && drag->GetDragging(); }
};

class CardPlace : public eng::Component {
    ENG_COMPONENT(CardPlace)
public:
    // A card this near (or nearer) is pulled onto the place.
    static constexpr float kReach = 0.7f;

    eng::Ref<eng::Object> cardObj;
    std::string numStr;
    SoundPack snapSound;
    std::vector<eng::Ref<CardMove>> cards;
    eng::Ref<CardMove> obj;
    bool snapCheck = false;
    bool soundCheck = false;

    // The cards list, obj and both flags are run-time state and are not visited here, so cards
    // must be filled by code.
    void Fields(eng::FieldVisitor& v) override {
        v("cardObj", cardObj);
        v("snapSound", snapSound);
    }
    void Init();
    void SoundOn();
    void ResetValue();
    void OnFrame() override;

private:
    bool inited_ = false;
    eng::Ref<eng::AudioSource> source_;
};

class NumberSpriteSet : public eng::Component {
    ENG_COMPONENT(NumberSpriteSet)
public:
    std::vector<std::string> numberImage;
    // One renderer per decimal place gives room for 0 to 9999; 2345 would stand in Shown() as 2,
    // 3, 4, 5.
    eng::Ref<eng::SpriteRenderer> renderer1, renderer10, renderer100, renderer1000;

    void Fields(eng::FieldVisitor& v) override {
        v("numberImage", numberImage);
        v("renderer1", renderer1);
        v("renderer10", renderer10);
        v("renderer100", renderer100);
        v("renderer1000", renderer1000);
    }
    void ResetNumber();
    void SetNumber(int sum);
    // The digits shown now, thousands first (-1 where a renderer is missing).
    std::vector<int> Shown() const { return shown_; }

private:
    void Show(eng::SpriteRenderer* r, int digit, size_t slot);
    // Four zeros, one per renderer. The parentheses matter: braces around 4, 0 would make a vector
    // of two elements.
    std::vector<int> shown_ = std::vector<int>(4, 0);
};

class CardCalculation : public eng::Component {
    ENG_COMPONENT(CardCalculation)
public:
    static constexpr int kClearAbove = 2200;

    std::vector<eng::Ref<CardPlace>> cardList;
    eng::Ref<NumberSpriteSet> numSet;
    int calNumber = 0;
    bool clearCheck = false;
    int plusCount = 0;
    int multiCount = 0;
    std::string sumSet1, sumSet2, sumSet3;
    int num1 = 0, num2 = 0, num3 = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("cardList", cardList);
        v("numSet", numSet);
    }
    // Init adds nothing to ResetValue, so any new starting value belongs there.
    void Init() { ResetValue(); }
    void CalculationList();
    void ResetValue();
};

class Mini_GamblingCard : public MiniGame {
    ENG_COMPONENT(Mini_GamblingCard)
public:
    eng::Ref<eng::Object> cardObj;
    eng::Ref<eng::Object> placeObj;
    eng::Ref<CardCalculation> cardCalculation;
    std::vector<eng::Ref<CardMove>> cards;
    std::vector<eng::Ref<CardPlace>> places;

    // The base fields are visited first; cards and places are left out and must be gathered at run
    // time.
    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("cardObj", cardObj);
        v("placeObj", placeObj);
        v("cardCalculation", cardCalculation);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
