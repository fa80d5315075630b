// The key binder board: supplies that refill, keys made and destroyed in
// play, binders that want sets of numbers, the self-check and the load check.
#include <gtest/gtest.h>

#include "cardgravity/CardGravityFixture.h"
#include "minigames/placement/cards/Mini_KeyBinding.h"

using namespace qmhtest;

namespace {
// A key is hung by its tip, not its centre. The tip is 0.4 below at a scale of 0.9, so 0.36, and a
// key let go at y = 1.86 has its tip at 1.5, the height of the slots.
constexpr float kSlotY = 1.5f, kHang = 1.86f, kSupplyY = -2.5f;
float SupplyX(int n) { return -3.0f + 3.0f * (n - 1); }

// An active key is a playable one named after its number. An inactive one is the template that the
// supplies copy from. The snap piece reports a press and a finished snap to the GameKey component
// through the two events.
json Key(int id, int number, bool active = true) {
    json k = Obj(id, active ? "GameKey" + std::to_string(number) : "KeyTemplate", {},
                 {Comp("BoxCollider3D", {{"size", {1, 1, 0.2}}}),
                  Comp("SnapObject", {{"id", id + 1},
                                      {"snapType", "Movable"},
                                      {"pushEvent", {{{"target", id + 2}, {"method", "PressEvent"}}}},
                                      {"snapEvent", {{{"target", id + 2}, {"method", "EndEvent"}}}}}),
                  Comp("GameKey", {{"id", id + 2}, {"keyNumber", number}}), Comp("SpriteRenderer", {{"sprite", "K"}})},
                 Obj(id + 5, "Tip", {0, -0.4f, 0}, Comp("BoxCollider3D", {{"isTrigger", true}, {"size", {0.3, 0.3, 1}}})));
    k["scale"] = {0.6, 0.9, 1};
    if (!active) k["active"] = false;
    return k;
}
// Each binder has two slots, 0.6 to either side. The trigger that catches a key tip sits on a
// child of the slot.
json Binder(int id, const std::string& name, float x, json wants) {
    json slots = json::array();
    for (int i = 0; i < 2; ++i)
        slots.push_back(Obj(id + 10 + 10 * i, name + "Slot" + std::to_string(i), {i == 0 ? -0.6f : 0.6f, 0, 0.2f}, Comp("SnapObject"),
                            Obj(id + 15 + 10 * i, "Catch", {}, Comp("BoxCollider3D", {{"isTrigger", true}, {"size", {0.5, 0.5, 1}}}))));
    return Obj(id, name, {x, kSlotY, 0}, Comp("KeyBinder", {{"id", id + 1}, {"correctKeyList", wants}}), slots);
}
json KeyBoard(bool withBinders = true) {
    json children = json::array();
    if (withBinders) {
        // Binder A needs both its slots, for 1 and 3, while binder B is right with the 2 alone.
        children.push_back(Binder(100, "BinderA", -2.5f, {1, 3}));
        children.push_back(Binder(200, "BinderB", 2.5f, {2}));
    }
    // Supply n has ids from 300 + 100 n and its first key from 310 + 100 n, so all of them stay
    // below the template at 900.
    for (int n = 1; n <= 3; ++n)
        children.push_back(Obj(300 + 100 * n, "Supply" + std::to_string(n), {SupplyX(n), kSupplyY, 0},
                               Comp("KeyMaker", {{"objGameKey", 900}}), Key(310 + 100 * n, n)));
    // All three supplies share this one template. Its number is 1, yet a key made at supply 2 has
    // to count as a 2, so the number comes from the supply.
    children.push_back(Key(900, 1, false));
    return json::array({Obj(50, "Keys", {}, Comp("Mini_KeyBinding", {{"key", "Keys"}, {"minigameCamera", 2}}), children)});
}

struct KeyGame : Board {
    explicit KeyGame(bool withBinders = true) : Board(KeyBoard(withBinders)) { Enter(*this, game()); }
    Mini_KeyBinding& game() { return Get<Mini_KeyBinding>("Keys"); }
    KeyBinder& binder(const char* name) { return Get<KeyBinder>(name); }
    // The letter at index 6 tells "BinderA" from "BinderB". Another name would be taken for B.
    static float SlotX(const char* binder, int slot) { return (binder[6] == 'A' ? -2.5f : 2.5f) + (slot == 0 ? -0.6f : 0.6f); }
    // Drags what lies at (x0, y0) to (x1, y1), held a moment so that its contacts settle.
    void Move(float x0, float y0, float x1, float y1) {
        Down(x0, y0);
        MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
        MoveTo(x1, y1);
        tw.Seconds(0.1);
        Up(x1, y1);
        tw.Frames(2);
    }
    void Hang(int number, const char* binderName, int slot) { Move(SupplyX(number), kSupplyY, SlotX(binderName, slot), kHang); }
    // Live keys of a number (copies included), and how many lie at the supply's spot.
    int Keys(int number, bool atSupplyOnly = false) {
        int n = 0;
        // A key marked for destruction can still be in the tree until the frame ends, so it is
        // skipped. The template also has number 1, but it is inactive and must not be counted, or
        // the expected 2 would be 3.
        for (GameKey* k : tw.Find("Keys")->GetComponentsInChildren<GameKey>())
            if (k->keyNumber == number && !k->object().IsDestroying() &&
                (!atSupplyOnly || eng::Vec3::Distance(k->transform().Position(), {SupplyX(number), kSupplyY, 0}) < 1e-3f))
                ++n;
        return n;
    }
};
}  // namespace

TEST(KeyBinder, ABinderIsRightWhenItHoldsAtLeastTheNumbersItWants) {
    struct Case {
        std::vector<int> wants, holds;
        bool right;
    };
    // Extra numbers do no harm and order does not matter. A binder that wants nothing is right
    // with any key, and one that wants 3 is wrong while empty.
    const Case cases[] = {{{2, 5}, {2, 5, 7}, true}, {{2, 5}, {2}, false}, {{2, 5}, {5, 2}, true}, {{}, {4}, true}, {{3}, {}, false}};
    KeyGame g;
    KeyBinder& b = g.binder("BinderA");
    for (const Case& c : cases) {
        b.correctKeyList = c.wants;
        b.ResetBinder();
        for (int n : c.holds) b.AddNumber(n);
        // With no key to add, nothing would make the binder judge itself. Taking away a number it
        // does not hold does that without changing its list.
        if (c.holds.empty()) b.DelNumber(9);
        EXPECT_EQ(b.IsCorrect, c.right);
    }
    b.ResetBinder();
    b.correctKeyList.clear();
    EXPECT_FALSE(b.IsCorrect) << "not right until a key comes or goes";
}

TEST(KeyBindingBoard, HangingASupplyKeyRefillsTheSupplyAndMovingAHungKeyMakesNone) {
    KeyGame g;
    g.Hang(1, "BinderA", 0);
    EXPECT_EQ(g.binder("BinderA").keyList, std::vector<int>{1});
    EXPECT_EQ(g.Keys(1), 2);
    EXPECT_EQ(g.Keys(1, true), 1) << "a fresh key at the supply's spot";
    // Binder B wants just the 2 but accepts the 1: a slot does not refuse a wrong number, the
    // binder merely is not right because of it.
    g.Move(KeyGame::SlotX("BinderA", 0), kHang, KeyGame::SlotX("BinderB", 1), kHang);
    EXPECT_TRUE(g.binder("BinderA").keyList.empty()) << "taken off at the press";
    EXPECT_EQ(g.binder("BinderB").keyList, std::vector<int>{1});
    // Still two keys, the moved one and the one at the supply. A refill for every snap would have
    // made a third.
    EXPECT_EQ(g.Keys(1), 2) << "a hung key moved on makes no new key";
}

TEST(KeyBindingBoard, AKeyMadeInPlayIsDestroyedWhenLetGoAwayFromEveryFreeSlot) {
    KeyGame g;
    g.Hang(2, "BinderB", 0);
    g.tw.Seconds(0.1);
    EXPECT_TRUE(g.binder("BinderB").IsCorrect);
    // (0, 0) is 1.5 below the slots, so no slot catches the key.
    g.Move(KeyGame::SlotX("BinderB", 0), kHang, 0, 0);
    EXPECT_EQ(g.Keys(2), 1) << "only the supply's key is left";
    // The number has to leave the list together with the key, or the binder would stay right
    // without it.
    EXPECT_TRUE(g.binder("BinderB").keyList.empty());
    EXPECT_FALSE(g.binder("BinderB").IsCorrect);
    // The supply's new key is played in its turn, and is itself made and destroyed.
    g.Hang(2, "BinderB", 1);
    EXPECT_EQ(g.Keys(2), 2);
    g.Move(KeyGame::SlotX("BinderB", 1), kHang, 0, 0);
    EXPECT_EQ(g.Keys(2), 1);
}

TEST(KeyBindingBoard, AKeyDroppedOnABinderHoldingItsNumberVanishesAndAFreshOneIsMadeAtTheSupply) {
    KeyGame g;
    g.Hang(1, "BinderA", 0);
    // Slot 1 is free, so the drop itself would be possible. The key is turned away because binder
    // A already holds a 1.
    g.Hang(1, "BinderA", 1);
    EXPECT_EQ(g.binder("BinderA").keyList, std::vector<int>{1});
    // Three keys would mean the duplicate stayed, one would mean the supply was not refilled.
    EXPECT_EQ(g.Keys(1), 2) << "the hung key and one at the supply";
    EXPECT_EQ(g.Keys(1, true), 1);
    EXPECT_TRUE(g.Get<SnapObject>("BinderASlot1").SnapEnable) << "the second slot stays free";
}

TEST(KeyBindingBoard, TheBoardClearsItselfWhenTheLastBinderIsRightAndKeepsTheRecord) {
    KeyGame g;
    g.Hang(1, "BinderA", 0);
    g.Hang(2, "BinderB", 0);
    // The board watches its binders by itself: no check button is pressed in this test, time just
    // has to pass.
    g.tw.Seconds(0.1);
    EXPECT_FALSE(g.game().GameClear) << "binder A still wants 3";
    g.Hang(3, "BinderA", 1);
    g.tw.Seconds(0.05);
    EXPECT_TRUE(g.game().GameClear);
    EXPECT_TRUE(g.tw.Logged("mini-game clear Keys"));
    // Key 3 is taken off and dropped away from the slots, so binder A lacks a number again and the
    // flag must fall.
    g.Move(KeyGame::SlotX("BinderA", 1), kHang, 0, 0);
    g.tw.Seconds(0.05);
    EXPECT_FALSE(g.game().GameClear) << "taking a key off undoes the rule";
}

TEST(KeyBindingBoard, AResetDestroysHungKeysAndSendsSupplyKeysHome) {
    KeyGame g;
    g.Hang(1, "BinderA", 0);
    g.Down(SupplyX(3), kSupplyY);
    g.MoveTo(0, 0);
    g.Up(0, 0);  // let go away from every slot: a supply key goes home by its snap piece
    g.tw.Frames(1);
    g.Get<GameKey>("GameKey3").ChangeScale = false;
    g.game().ResetMiniGame();
    g.tw.Frames(1);
    // Key 1 was hung and a second one lay at the supply. After the reset exactly one is left, and
    // the next line wants it at the supply's spot.
    EXPECT_EQ(g.Keys(1), 1);
    EXPECT_EQ(g.Keys(1, true), 1);
    EXPECT_EQ(g.Keys(3, true), 1);
    EXPECT_TRUE(g.binder("BinderA").keyList.empty());
    // The slot has to be free again, or the next round could not hang a key there.
    EXPECT_TRUE(g.Get<SnapObject>("BinderASlot0").SnapEnable);
}

TEST(KeyBindingBoard, ABoardWithoutBindersLogsAndOpensInertAndNeverClears) {
    KeyGame g(false);
    EXPECT_TRUE(g.game().IsInert());
    EXPECT_TRUE(g.tw.Logged("key binders: 0 authored, at least 1 needed"));
    // Time enough for the self-check, which clears a solved board within 0.05 s above. With no
    // binders, a rule that all of them are right would hold at once, so the board must stay inert.
    g.tw.Seconds(0.2);
    EXPECT_FALSE(g.game().GameClear);
}
