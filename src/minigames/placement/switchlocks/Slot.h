// A wheel of the combination lock: five items stacked along the wheel's local
// y axis, turned one step up or down per button press; the middle item's
// value is the one the wheel shows.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"

ENG_ENUM(ESlotType, Rough = 0, Soft = 1)

// One value of a wheel: its key and the sprite that shows it.
struct MatchingValue {
    ENG_RECORD(MatchingValue);
    std::string key;
    std::string image;
    void Fields(eng::FieldVisitor& v) {
        v("key", key);
        v("image", image);
    }
};

class Slot;

// One item of a wheel; the sprite renderer of its object shows its value.
class SlotItem : public eng::Component {
    ENG_COMPONENT(SlotItem)
public:
    bool IsAction = false;  // moving
    float interval = 2;     // one step; the wheel's spacing from set-up on
    eng::Ref<Slot> parentSlot;
    int valueIndex = 0;
    ESlotType slotType = ESlotType::Rough;

    void Fields(eng::FieldVisitor& v) override {
        v("IsAction", IsAction);
        v("interval", interval);
        v("parentSlot", parentSlot);
        v("valueIndex", valueIndex);
        v("slotType", slotType);
    }
    // Places the item at local y `pos` showing value `index`; a move under way is dropped.
    void Init(float pos, float offset, int index, Slot* slot);
    void SetValue();
    void UpMoveItem();
    void DownMoveItem();
    void MoveToNewPositon(float target);
    // Records the middle value and wraps an item that left the wheel; true after a wrap.
    bool CheckDynamicMove();
    eng::Routine UpMove() { return Move(1); }
    eng::Routine DownMove() { return Move(-1); }
    void SetMoveType(ESlotType type) { slotType = type; }
    bool IsActing() const { return IsAction; }
    void ResetGame() {}

private:
    eng::Routine Move(float sign);
    void StartMove(float sign);
    eng::tween::Tween move_;
    eng::RoutineHandle routine_;
};

class Slot : public eng::Component {
    ENG_COMPONENT(Slot)
public:
    std::vector<eng::Ref<SlotItem>> itemList;  // bottom to top
    float offset = 1;
    std::string startValue;
    int startIndex = 0;
    std::string correctValue;
    int correctIndex = 0;
    int currentIndex = 0;
    std::vector<MatchingValue> valueList;  // in turning order
    SoundPack slotSound;

    void Fields(eng::FieldVisitor& v) override {
        v("itemList", itemList);
        v("offset", offset);
        v("startValue", startValue);
        v("startIndex", startIndex);
        v("correctValue", correctValue);
        v("correctIndex", correctIndex);
        v("currentIndex", currentIndex);
        v("valueList", valueList);
        v("slotSound", slotSound);
    }
    void OnCreate() override { Init(); }
    void Init();
    // The start layout again: the start value in the middle.
    void ResetGame();
    void SetMoveType(ESlotType type);
    bool IsValueCorrect() const { return currentIndex == correctIndex; }
    // The first value with this key; 0 when none has it.
    int GetKeyIndex(const std::string& key) const;
    // Any index brought into the value list's range, round in both directions.
    int GetRealIndex(int indexValue) const;
    bool IsActing() const;
    void SoundOn();
    void SetCurrentIndex(int index) { currentIndex = index; }
    std::string GetKeyName(int index) const;
    // The up and down buttons: up brings the previous value into the middle, down the next.
    void UpBtnClick();
    void DownBtnClick();

private:
    void Turn(bool up);
    eng::Ref<eng::AudioSource> source_;
};
