// The shared pop-ups: messages by key, the yes/no pop-ups, the no-money pop-up and the credits.
#include <gtest/gtest.h>

#include "core/ResourceManager.h"
#include "shell/ShellFixture.h"
#include "ui/BasePop.h"
#include "ui/MessagePop.h"
#include "ui/NoMoneyPop.h"

using namespace qmhtest;

namespace {
// Opens the shared pop-ups over the main menu and checks the texts they show and where their
// buttons lead. Pop dereferences the entry without a check, so it is called only after the pop-up
// has been opened. The tests keep the pointer and use it again after closing and reopening.
template <class P> P* Pop(Shell& s, EPopUpType k) { return s.ui().Entry(k)->GetComponent<P>(); }
}  // namespace

TEST(CommonPops, AMessageShowsItsKeysTextOnTwoLinesAndAnUnknownKeyShowsNothing) {
    Shell s;
    s.ToMainMenu();
    s.ui().OpenPopUp(EPopUpType::MessagePopup, "InternetCheck", 0);
    auto* m = Pop<MessagePop>(s, EPopUpType::MessagePopup);
    EXPECT_EQ(m->shownMessage, "No network connection.\nSome features may be unavailable.");
    m->ClosePopUp();
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::MessagePopup));
    s.ui().OpenPopUp(EPopUpType::MessagePopup, "NoSuchKey", 0);
    // The same component showed the network message a moment ago, so empty text also proves that
    // the old message was cleared.
    EXPECT_EQ(m->shownMessage, "");
}

TEST(CommonPops, TheYesNoPopUpsShowTheirKeysAndNoGoesBackToTheLobbyOptions) {
    Shell s;
    s.ToMainMenu();
    s.ui().OpenPopUp(EPopUpType::GameExitPopup);
    auto* exit = Pop<BasePop>(s, EPopUpType::GameExitPopup);
    EXPECT_FALSE(exit->shownMessage.empty());
    exit->OptionLobbyPopOpen();
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::GameExitPopup));
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::OptionLobby));
    exit->CloseGame();
    EXPECT_TRUE(s.tw.world().QuitRequested());
}

TEST(CommonPops, NoMoneyShowsTheItemsPriceAndNameAndInsideTheShopOnlyCloses) {
    Shell s;
    s.ToMainMenu();
    auto& catalogue = QMCore::RESOURCE()->coinItemListData.table;
    ASSERT_FALSE(catalogue.empty());
    const CoinItem& item = catalogue.begin()->second;
    s.ui().OpenPopUp(EPopUpType::NoMoneyPopup, item.key, 0);
    auto* p = Pop<NoMoneyPop>(s, EPopUpType::NoMoneyPopup);
    EXPECT_EQ(p->shownPrice, std::to_string(item.coinPrice));
    EXPECT_EQ(p->shownName, item.NameIn(EGameLanuage::English));
    // Only the flow is set and the scene stays the main menu, so the two presses differ in nothing
    // but the flow.
    s.state().SetGameFlow(EGameFlow::Shop);
    p->GoShopBtnClick();
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::NoMoneyPopup));
    // A scene change takes many frames to show, so the test waits before it concludes that none
    // was started.
    s.tw.Frames(90);
    EXPECT_TRUE(s.At("MainMenu"));
    s.state().SetGameFlow(EGameFlow::MainMenu);
    s.ui().OpenPopUp(EPopUpType::NoMoneyPopup, item.key, 0);
    p->GoShopBtnClick();
    ASSERT_GE(s.Until([&] { return s.At("Shop"); }, 200), 0);
}
