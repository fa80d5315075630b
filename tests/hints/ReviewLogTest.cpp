// The review log: rows in play order, kept while closed, emptied on leaving.
#include <gtest/gtest.h>

#include "shell/ShellFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/ReviewDialoguePop.h"

using namespace qmhtest;

namespace {
// Each row as "D:name|text" or "N:text".
std::vector<std::string> Rows(ReviewDialoguePop& log) {
    std::vector<std::string> out;
    eng::Object* c = log.objContainer.get();
    for (size_t i = 0; c && i < c->transform().ChildCount(); ++i) {
        eng::Object* row = c->transform().Child(i);
        auto text = [](eng::Object* o) { auto* t = o ? o->GetComponent<eng::Text>() : nullptr; return t ? t->text : std::string("?"); };
        if (auto* d = row->GetComponent<DialogueItem>()) out.push_back("D:" + text(d->uiName.get()) + "|" + text(d->uiText.get()));
        else if (auto* n = row->GetComponent<NarrationItem>()) out.push_back("N:" + text(n->uiText.get()));
    }
    return out;
}
}  // namespace

TEST(ReviewLog, LinesPlayedBeforeAndAfterTheFirstOpeningAppearInPlayOrderAndLeavingEmptiesIt) {
    Shell s;
    s.ToMainMenu();
    s.ui().AddDialogue("Odette", "Who is there?");
    s.ui().AddNarration("The door creaks.");
    s.ui().OpenPopUp(EPopUpType::ReviewDialogue);
    auto* log = s.ui().Entry(EPopUpType::ReviewDialogue)->GetComponent<ReviewDialoguePop>();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(s.tw.Logged("ReviewDialoguePop"));
    s.ui().ClosePopUp();
    s.ui().AddDialogue("", "A speaker of none has no name.");
    s.ui().OpenPopUp(EPopUpType::ReviewDialogue);
    s.tw.Frames(2);
    EXPECT_EQ(Rows(*log), (std::vector<std::string>{"D:Odette|Who is there?", "N:The door creaks.", "D:|A speaker of none has no name."}));
    // A log longer than its view opens scrolled to its newest row.
    s.ui().ClosePopUp();
    for (int i = 0; i < 12; ++i) s.ui().AddNarration("Line " + std::to_string(i));
    auto* scroll = log->uiScrollRect->GetComponent<eng::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(1);
    s.ui().OpenPopUp(EPopUpType::ReviewDialogue);
    s.tw.Frames(2);
    EXPECT_EQ(Rows(*log).size(), 15u);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3);

    s.ui().RemoveDialContainer();
    s.tw.Frames(1);
    EXPECT_TRUE(Rows(*log).empty());
    EXPECT_TRUE(s.ui().reviewRows.empty());
    // The row templates sit outside the container and survive the emptying.
    s.ui().AddNarration("Again.");
    EXPECT_EQ(Rows(*log), (std::vector<std::string>{"N:Again."}));
}

TEST(ReviewLog, RowsAreAsTallAsTheirWrappedLinesAndTheViewHidesWhatScrollsOutOfIt) {
    Shell s;
    s.ToMainMenu();
    const std::string longLine =
        "The clockmaker's study is cold; the lamp burns low, the painting hangs crooked and the door will not move.";
    s.ui().AddDialogue("Marisol", "Short.");
    s.ui().AddDialogue("Marisol", longLine + " " + longLine);
    for (int i = 0; i < 10; ++i) s.ui().AddNarration("Line " + std::to_string(i));
    s.ui().OpenPopUp(EPopUpType::ReviewDialogue);
    s.tw.Frames(3);
    auto* log = s.ui().Entry(EPopUpType::ReviewDialogue)->GetComponent<ReviewDialoguePop>();
    eng::Object* c = log->objContainer.get();
    auto rect = [](eng::Object* o) { return o->GetComponent<eng::RectTransform>()->ScreenRect(); };
    eng::Object* shortRow = c->transform().Child(0);
    eng::Object* longRow = c->transform().Child(1);
    eng::Object* next = c->transform().Child(2);
    // The long line wraps: its row grows to hold it and the next row starts below it.
    auto* longText = longRow->GetComponent<DialogueItem>()->uiText->GetComponent<eng::Text>();
    EXPECT_GT(rect(longRow).height, rect(shortRow).height);
    EXPECT_GE(rect(&longText->object()).height + 1, longText->PreferredHeight());
    EXPECT_LE(rect(next).y + rect(next).height, rect(longRow).y + 0.5f);
    // Scrolled to the newest row, the first rows lie above the view and are clipped to it.
    eng::Object* viewport = log->uiScrollRect->transform().Find("Viewport");
    auto clip = eng::ClipOf(*shortRow->GetComponent<DialogueItem>()->uiText);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, rect(viewport));
}
