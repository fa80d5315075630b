// The interaction engine: which interaction a tap runs, what it records,
// delays, input modes, links, ownership of the tap routine and the stop.
#include <gtest/gtest.h>

#include "room/RoomFixture.h"

using namespace qmhtest;

namespace {
// Plays small one-view rooms built from JSON and checks which interactions run, in what order they
// are recorded and who holds the input mode. A tap picks an interaction from the object's list,
// its reactions play one after another with their delays, and linked interactions follow once that
// list has ended. The mode is Event while a list plays and Game again when the outermost one ends.
// Most of the checks compare the saved keys, so several tests clear the stage data after Play to
// leave just what their own taps record. Time is virtual and moves only through the frame and
// second helpers.
json Info(const std::string& key, json extra = json::object()) {
    json e{{"key", key}};
    e.update(extra);
    return React("Information", e);
}
// A reaction with no effect of its own, used purely to hold its list open for s seconds.
json Wait(double s) { return React("None", {{"delayType", "WaitReactionEnd"}, {"delayValue", s}}); }
json OneView(json children, json firstStart = json::array()) {
    return RoomScene("Chapter1_Stage2", {View(10, "Main", true, children, firstStart)});
}
}  // namespace

// One object's interaction list and the keys that two taps on it should save. Fewer than two keys
// means that a tap found nothing open.
struct SelectionCase {
    const char* name;
    json list;
    std::vector<std::string> taps;  // keys recorded after two taps
};

// Interactions are disposable unless the last argument of Inter is false. A used disposable one is
// skipped, so the second tap moves on from A to B; in the case of the blocked kinds, Open is spent
// by the first tap and the second records nothing. The inventory is empty, so HaveItem fails and
// NotHaveItem passes on both taps.
TEST(Interactions, ATapRunsTheFirstOpenInteractionWhoseConditionsPass) {
    const std::vector<SelectionCase> cases{
        {"disposable runs once, then the next one", json::array({Inter("A", json::array()), Inter("B", json::array())}),
         {"A", "B"}},
        {"a used non-disposable one runs on every tap",
         json::array({Inter("A", json::array(), json::array(), false), Inter("B", json::array())}), {"A", "A"}},
        {"every never-passing kind blocks its interaction",
         json::array({Inter("E", json::array(), json::array({Cond("Exist")})),
                      Inter("NE", json::array(), json::array({Cond("NotExist")})),
                      Inter("NC", json::array(), json::array({Cond("NotClearMiniGame", {{"key", "M"}})})),
                      Inter("PW", json::array(), json::array({Cond("PrevInteractonWait")})),
                      Inter("Open", json::array())}),
         {"Open"}},
        {"a missing target object fails its condition",
         json::array({Inter("T", json::array(), json::array({Cond("Active")})), Inter("U", json::array())}), {"U"}},
        {"an item condition reads the inventory",
         json::array({Inter("Have", json::array(), json::array({Cond("HaveItem", {{"key", "Key"}})})),
                      Inter("Lack", json::array(), json::array({Cond("NotHaveItem", {{"key", "Key"}})}), false)}),
         {"Lack", "Lack"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoomGame g;
        g.Play(OneView({Trigger(100, "Box", 0, 0, c.list)}));
        g.state().ClearStageData();
        g.TapWorld(0, 0);
        // Lets the first list finish, because a tap made while a list plays starts nothing.
        g.tw.Frames(3);
        g.TapWorld(0, 0);
        g.tw.Frames(3);
        EXPECT_EQ(g.Saved(), c.taps);
    }
}

// The ClearMiniGame condition passes while the game is not yet cleared, the opposite of what its
// name suggests. Play is not disposable and therefore answers both early taps. Clearing K adds its
// own entry to the same record, and from then on the condition fails and the tap falls through to
// After.
TEST(Interactions, ClearMiniGameOpensTheMiniGameUntilItIsCleared) {
    RoomGame g;
    json list = json::array({Inter("Play", json::array({Info("m")}), json::array({Cond("ClearMiniGame", {{"key", "K"}})}), false),
                             Inter("After", json::array())});
    Stage* s = g.Play(OneView({Trigger(100, "Box", 0, 0, list)}));
    g.TapWorld(0, 0);
    g.tw.Frames(3);
    g.TapWorld(0, 0);
    g.tw.Frames(3);
    s->SetMiniGameClear("K", true);
    g.TapWorld(0, 0);
    g.tw.Frames(3);
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"Play", "Play", "MiniGameClear,K", "After"}));
}

TEST(Interactions, LinksRunDepthFirstAndAreSavedInTheOrderTheyStart) {
    RoomGame g;
    auto link = [](const char* k) { return React("LinkInteraction", {{"targetKey", k}}); };
    json list = json::array({Inter("A", json::array({link("B"), link("C"), Info("a")})),
                             Inter("B", json::array({link("D"), Info("b")}), json::array({Cond("Exist")})),
                             Inter("C", json::array({Info("c")}), json::array(), true),
                             Inter("D", json::array({Info("d")})),
                             Inter("X", json::array({link("Nowhere")}))});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list)}));
    // B's condition never passes on a tap, but A's links pick it by key and test it: make it pass.
    g.Obj("Box")->InteractionList[1].ConditionList.clear();
    g.state().ClearStageData();
    g.TapWorld(0, 0);
    g.tw.Frames(20);
    // B's own link D comes before A's second link C, which is what makes the order depth-first. X
    // is neither tapped nor linked, so it is neither saved nor marked used.
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"A", "B", "D", "C"}));
    // Links mark their interactions used after their reactions; the tap marks before.
    for (auto& it : g.Obj("Box")->InteractionList) EXPECT_EQ(it.IsUsed, it.key != "X") << it.key;
    // The tapped object is let go once the whole chain of links has finished.
    EXPECT_FALSE(g.tm().tempObject);
}

// A reaction takes effect first and its delay then holds back the next one. Lamp is therefore Lock
// as soon as the tap lands, still Lock at 1.9 s and Open at 2.1 s, after the 2 s delay. The ids
// that reactions target are one above the id passed to Trigger, so 201 is Lamp.
TEST(Interactions, EachDelayKindWaitsOnTheVirtualClock) {
    RoomGame g;
    json list = json::array({Inter("A", json::array({React("ChangeState", {{"targetObject", 201}, {"targetState", "Lock"}, {"delayType", "WaitReactionEnd"}, {"delayValue", 2}}),
                                                     React("ChangeState", {{"targetObject", 201}, {"targetState", "Open"}, {"delayType", "WaitInput"}}),
                                                     React("ChangeState", {{"targetObject", 201}, {"targetState", "Complete"}})}))});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list), Trigger(200, "Lamp", 3, 3, json::array())}));
    TriggerObject* lamp = g.Obj("Lamp");
    g.TapWorld(0, 0);
    EXPECT_EQ(lamp->objectState, EObjectState::Lock);
    g.tw.Seconds(1.9);
    EXPECT_EQ(lamp->objectState, EObjectState::Lock);
    g.tw.Seconds(0.2);
    EXPECT_EQ(lamp->objectState, EObjectState::Open);
    g.tw.Seconds(5);  // waits for a touch, however long
    EXPECT_EQ(lamp->objectState, EObjectState::Open);
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Event);
    g.tw.Tap(10, 10);
    g.tw.Frames(2);
    EXPECT_EQ(lamp->objectState, EObjectState::Complete);
    // The last reaction has no delay, but the list still needs a moment to end and hand the mode
    // back.
    g.tw.Frames(2);
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Game);
}

TEST(Interactions, ASecondTapDuringAListStartsNothing) {
    RoomGame g;
    json slow = json::array({Inter("Slow", json::array({Wait(1)}))});
    json other = json::array({Inter("Other", json::array())});
    g.Play(OneView({Trigger(100, "Box", 0, 0, slow), Trigger(200, "Lamp", 3, 0, other)}));
    g.state().ClearStageData();
    g.TapWorld(0, 0);
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Event);
    // Lands while Wait(1) holds the first list. The same tap is repeated below once the mode is
    // Game, and there it does start Other.
    g.TapWorld(3, 0);
    g.tw.Seconds(1.5);
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Game);
    g.TapWorld(3, 0);
    g.tw.Frames(3);
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"Slow", "Other"}));
}

// The link is first in the list yet only gets queued, to be run after the remaining reactions. By
// then InActiveObject has hidden Box, target 101, and the queue is dropped. The reaction list does
// not depend on the tapped object staying active, so Lamp still opens.
TEST(Interactions, HidingTheTappedObjectEndsItsLinksButNotItsReactionList) {
    RoomGame g;
    json list = json::array({Inter("Hide", json::array({React("LinkInteraction", {{"targetKey", "Later"}}),
                                                        React("InActiveObject", {{"targetObject", 101}}),
                                                        React("ChangeState", {{"targetObject", 201}, {"targetState", "Open"}})})),
                             Inter("Later", json::array())});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list), Trigger(200, "Lamp", 3, 3, json::array())}));
    g.state().ClearStageData();
    g.TapWorld(0, 0);
    g.tw.Frames(10);
    EXPECT_EQ(g.Obj("Lamp")->objectState, EObjectState::Open);  // the list played on
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"Hide"}));    // the queued link did not run
    EXPECT_EQ(g.tm().tempObject.get(), g.tw.Find("Box"));        // kept until the next tap
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Game);
}

TEST(Interactions, StopReactionMidDelayEndsTheListAndItsLinksAndFreesTheRoom) {
    RoomGame g;
    json list = json::array({Inter("A", json::array({React("LinkInteraction", {{"targetKey", "B"}}), Wait(2),
                                                     React("ChangeState", {{"targetObject", 201}, {"targetState", "Open"}})})),
                             Inter("B", json::array())});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list), Trigger(200, "Lamp", 3, 3, json::array())}));
    g.state().ClearStageData();
    g.TapWorld(0, 0);
    g.tw.Seconds(0.5);
    // Sets the input lock so that the test can see StopReaction release it along with the mode.
    g.input().SetInputLockMode(true);
    g.tm().StopReaction();
    // Runs well past the end of the 2 s delay, so a list that was merely paused would show itself
    // by opening Lamp or saving B.
    g.tw.Seconds(3);
    EXPECT_EQ(g.Obj("Lamp")->objectState, EObjectState::None);
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(g.input().LockInputMode);
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Game);
    EXPECT_EQ(g.tm().PlayingLists(), 0);
}

TEST(Interactions, AGalleryStageRecordsNoTappedOrLinkedInteraction) {
    RoomGame g;
    json list = json::array({Inter("A", json::array({React("LinkInteraction", {{"targetKey", "B"}})})), Inter("B", json::array())});
    g.state().ClearStageData();
    // Puts real progress in the save file first, so the byte comparison below would notice the
    // gallery overwriting it as well as adding to it.
    g.state().SaveStage("Chapter3_Stage1");
    const auto before = g.FileBytes("/qmh_data.bin");
    g.Play(RoomScene("Gallery_Stage2", {View(10, "Main", true, {Trigger(100, "Box", 0, 0, list)})}));
    EXPECT_TRUE(g.state().DlcNotSavaCheck);
    g.TapWorld(0, 0);
    g.tw.Frames(10);
    // The linked interaction did run and was marked used; only the recording is left out.
    EXPECT_TRUE(g.Obj("Box")->InteractionList[1].IsUsed);
    EXPECT_EQ(g.FileBytes("/qmh_data.bin"), before);
    EXPECT_TRUE(g.Saved().empty());
}

// Outer lasts 2 s in all, and Inner starts inside it at 0.2 s. When Inner ends, one list is still
// playing, so the mode has to stay Event: setting Game there would let taps through in the middle
// of Outer. After another 2.5 s Outer has ended too, and the mode becomes Game.
TEST(Interactions, ANestedListGivesBackTheModeItFoundAndOnlyTheOutermostSetsGame) {
    RoomGame g;
    json list = json::array({Inter("Outer", json::array({Wait(1), Wait(1)})),
                             Inter("Inner", json::array({React("None")}), json::array(), false)});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list)}));
    g.TapWorld(0, 0);
    g.tw.Seconds(0.2);
    // A dialogue inside the outer list hands over an interaction, as a choice does.
    g.tm().StartRoutine(g.tm().ChoiceGameInteractionAction(g.Obj("Box")->InteractionList[1]));
    EXPECT_EQ(g.tm().PlayingLists(), 2);
    g.tw.Frames(4);
    EXPECT_EQ(g.tm().PlayingLists(), 1);
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Event);
    g.tw.Seconds(2.5);
    EXPECT_EQ(g.input().GetInputMode(), EInputMode::Game);
}

// Blocked is tried twice, once handed over directly and once through Open's link, and its
// condition fails both times. It is therefore neither saved nor marked used. Unlike a tap, the
// hand-off does not skip a used disposable interaction, so Open is recorded again on the second
// call.
TEST(Interactions, TheChoiceHandOffRecordsAKeyOnlyWhenItsInteractionPlays) {
    RoomGame g;
    json list = json::array({Inter("Blocked", json::array(), json::array({Cond("HaveItem", {{"key", "Nope"}})})),
                             Inter("Open", json::array({React("LinkInteraction", {{"targetKey", "Blocked"}})}))});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list)}));
    g.state().ClearStageData();
    // A reference to the live list, so IsUsed read below reflects what the routines have done.
    auto& it = g.Obj("Box")->InteractionList;
    g.tm().StartRoutine(g.tm().ChoiceGameInteractionAction(it[0]));
    g.tm().StartRoutine(g.tm().ChoiceGameInteractionAction(it[1]));
    g.tw.Frames(5);
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"Open"}));
    EXPECT_FALSE(it[0].IsUsed);
    // A used disposable one runs again a frame later.
    g.tm().StartRoutine(g.tm().ChoiceGameInteractionAction(it[1]));
    g.tw.Frames(5);
    EXPECT_EQ(g.Saved(), (std::vector<std::string>{"Open", "Open"}));
}

// An unknown key opens no item pop-up, so the reaction has none to close when its 0.5 s delay
// ends. Option, opened during that delay, would vanish if the reaction simply closed whatever was
// on top. The delay itself is outlasted by the 1 s wait.
TEST(Interactions, GetItemWithAnUnknownKeyOpensNothingAndAddsNothing) {
    RoomGame g;
    json list = json::array({Inter("A", json::array({React("GetItem", {{"key", "Ghost"}, {"delayType", "WaitReactionEnd"}, {"delayValue", 0.5}})}))});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list)}));
    g.tw.world().GetSystem<eng::AudioSystem>();
    g.TapWorld(0, 0);
    GlobalUI::instance->OpenPopUp(EPopUpType::Option);  // an unrelated pop-up that must stay
    EXPECT_FALSE(g.tm().IsPopUpReaction);
    EXPECT_FALSE(GlobalUI::instance->IsOpen(EPopUpType::ItemGet));
    g.tw.Seconds(1);
    EXPECT_TRUE(g.state().userInven().invenItemList.empty());
    EXPECT_TRUE(GlobalUI::instance->IsOpen(EPopUpType::Option));
    EXPECT_TRUE(g.tw.Logged("\"Ghost\" is not in the stage's item table"));
}

TEST(Interactions, GetItemShowsItsPopUpForItsDelayAndOnlyItClosesIt) {
    RoomGame g;
    json list = json::array({Inter("A", json::array({React("GetItem", {{"key", "Key"}, {"delayType", "WaitInput"}}),
                                                     React("None", {{"delayType", "WaitReactionEnd"}, {"delayValue", 1}})}))});
    g.Play(OneView({Trigger(100, "Box", 0, 0, list)}));
    g.AddItem("Key");
    g.TapWorld(0, 0);
    EXPECT_TRUE(GlobalUI::instance->IsOpen(EPopUpType::ItemGet));
    EXPECT_TRUE(g.state().userInven().IsItemHave("Key"));
    // WaitInput has no time limit, so the item pop-up must outlast any pause and close only on the
    // tap that follows.
    g.tw.Seconds(2);
    EXPECT_TRUE(GlobalUI::instance->IsOpen(EPopUpType::ItemGet));
    g.tw.Tap(10, 10);
    g.tw.Frames(2);
    EXPECT_FALSE(GlobalUI::instance->IsOpen(EPopUpType::ItemGet));
    // While the next reaction waits, a pop-up opened by someone else is not closed for it.
    GlobalUI::instance->OpenPopUp(EPopUpType::Option);
    // Longer than the second reaction's 1 s delay, so the end of that delay is covered as well.
    g.tw.Seconds(1.5);
    EXPECT_TRUE(GlobalUI::instance->IsOpen(EPopUpType::Option));
}
