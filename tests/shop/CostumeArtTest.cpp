// Every wardrobe costume has its picture in its character's costume atlas,
// so a chosen costume shows in the dialogues; every illustration button
// names a picture of the pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogue/PlayerFixture.h"
#include "engine/render/Sprite.h"
#include "meta/shop/CostumeDataList.h"
#include "meta/shop/IllustPop.h"
#include "meta/shop/ShopUI.h"

using namespace qmhtest;

TEST(CostumeArt, EveryWardrobeCostumeHasItsAtlasSpriteAndEveryIllustrationItsPicture) {
    Booted b;
    b.tw.world().LoadScene("Shop");
    // The shop's objects need these frames before ShopUI::instance and its rows can be relied on.
    b.tw.Frames(2);
    auto& assets = b.tw.world().assets();
    int costumes = 0, turned = 0;
    ASSERT_TRUE(ShopUI::instance);
    eng::Object& shop = ShopUI::instance->object();
    for (Costume* e : shop.GetComponentsInChildren<Costume>(true)) {
        ++costumes;
        auto atlas = assets.Load<eng::SpriteAtlas>("Graphic/CostumeAtlas/" + e->characterName);
        // An assertion, because the next line dereferences the atlas; a missing sprite only marks
        // its costume and lets the loop go on.
        ASSERT_TRUE(atlas) << e->characterName;
        EXPECT_TRUE(atlas->GetSprite(e->costumeName)) << e->characterName << " " << e->costumeName;
    }
    for (IllustData* d : shop.GetComponentsInChildren<IllustData>(true)) {
        turned += d->illustType == 0;
        // Looks for the picture in the source tree by file name, so the name must match the file
        // exactly, without ".svg".
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QMH_SOURCE_DIR) / "assets/Resources/Graphic/Image_Illust" /
                                            (d->illustName + ".svg")))
            << d->illustName;
    }
    // Both loops would pass if the search found nothing; the fixed counts prevent that and must be
    // changed along with the wardrobe.
    EXPECT_EQ(costumes, 15) << "five characters, a free costume and two to buy each";
    EXPECT_EQ(turned, 1);
}

TEST(CostumeArt, AStoredCostumeShowsInTheFirstRoomsDialogue) {
    PlayerWorld w;
    // Stored before the dialogue starts, so the profiles have the choice at hand when they first
    // appear.
    QMCore::STATE()->SetCoustumeData("Schmitz", "Costume02");
    QMCore::STATE()->SetCoustumeData("Marisol", "Costume01");
    eng::RoutineHandle wait = w.Start("Chapter0_Stage1_Opening");
    w.Seconds(1.1);
    w.Tap();  // the narration
    w.Seconds(1.1);
    struct Expect { int slot; const char* costume; };
    // The two costumes have different names, so a picture in the wrong slot fails as well.
    for (Expect e : {Expect{1, "Costume02"}, Expect{3, "Costume01"}}) {
        ASSERT_TRUE(w.Shown(w.ui->objCosProfile[e.slot])) << e.costume;
        const eng::Sprite* s = w.ui->objCosProfile[e.slot]->GetSprite();
        ASSERT_TRUE(s) << e.costume;
        EXPECT_EQ(s->name, e.costume);
        // Lets the current line finish before the tap, so the tap leads on to the next speaker.
        w.Seconds(2);
        w.Tap();
        w.Frames(1);
    }
}
