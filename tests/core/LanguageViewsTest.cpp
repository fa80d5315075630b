// The small language views (a 3D text's size per language, the title
// picture per language) and the resource manager's sprite holder.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/LanguageTitleCheck.h"
#include "core/QMHelper.h"
#include "core/ResourceManager.h"
#include "core/TextMeshBestFit.h"
#include "engine/render/SpriteRenderer.h"

using namespace qmhtest;

namespace {
// Sign and TitleCheck are authored inactive, so a test can set the language first and then trigger
// their components by activating them. References go by id: 11 is the text mesh, 20 the Title
// object. There is no Chinese title field, which is why that language needs a fallback.
const char* kViews = R"({"objects": [
    {"name": "Sign", "active": false, "components": [
        {"type": "TextMesh", "id": 11, "text": "sign", "fontSize": 0.5},
        {"type": "TextMeshBestFit", "textmesh": 11, "textSize": 0.3}]},
    {"name": "Title", "id": 20, "components": [{"type": "SpriteRenderer"}]},
    {"name": "TitleCheck", "active": false, "components": [
        {"type": "LanguageTitleCheck", "titleObj": 20, "title_Kor": "Graphic/TitleKor", "title_Eng": "Graphic/TitleEng",
         "title_Jap": "Graphic/TitleJap"}]}]})";
// The language pop-up's switch: the option, then every text.
void Speak(Booted& b, EGameLanuage lang) {
    b.state().userOption().SetLanuage(lang);
    QMHelper::ChangeLanguageSetting(lang);
}
}  // namespace

TEST(LanguageViews, TheTitlePictureFollowsTheLanguageAndChineseGetsTheEnglishOne) {
    struct Case { const char* device; const char* title; };
    for (const Case& c : {Case{"ko", "Graphic/TitleKor"}, Case{"en", "Graphic/TitleEng"}, Case{"ja", "Graphic/TitleJap"},
                          Case{"zh", "Graphic/TitleEng"}}) {
        SCOPED_TRACE(c.device);
        Booted b(c.device);
        b.ToTitle();
        // Chinese is set by hand, so this row does not depend on which language the start picks
        // for a "zh" device.
        if (std::string(c.device) == "zh") Speak(b, EGameLanuage::Chinese);
        // Loaded beside the title scene, so the booted managers and the chosen language are still
        // there when TitleCheck wakes.
        b.tw.Load("Views", kViews, eng::LoadMode::Additive);
        b.tw.Find("TitleCheck")->SetActive(true);
        EXPECT_EQ(b.tw.Find("Title")->GetComponent<eng::SpriteRenderer>()->sprite, c.title);
    }
}

TEST(LanguageViews, TheTextSizeIsTheAuthoredOneButInKoreanAndIsReadAnewAtEachActivation) {
    Booted b("en");
    b.ToTitle();
    b.tw.Load("Views", kViews, eng::LoadMode::Additive);
    eng::Object* sign = b.tw.Find("Sign");
    auto* mesh = sign->GetComponent<eng::TextMesh>();
    auto* fit = sign->GetComponent<TextMeshBestFit>();
    // In English the authored 0.5 is stored in originSize first, then the mesh takes textSize,
    // 0.3.
    sign->SetActive(true);
    EXPECT_FLOAT_EQ(fit->originSize, 0.5f);
    EXPECT_FLOAT_EQ(mesh->fontSize, 0.3f);
    sign->SetActive(false);
    // The language changes while Sign is inactive, so the next activation has to notice it. Had
    // originSize been kept from the first activation, it would still be 0.5 here.
    Speak(b, EGameLanuage::Korean);
    sign->SetActive(true);
    // Korean keeps the size the text has now: the one already changed.
    EXPECT_FLOAT_EQ(fit->originSize, 0.3f);
    EXPECT_FLOAT_EQ(mesh->fontSize, 0.3f);
}

TEST(LanguageViews, TheSpriteHolderFindsStagePicturesByPathAndHasNoAtlasesLoaded) {
    Booted b("en");
    b.ToTitle();
    SpriteData& sprites = QMCore::RESOURCE()->spriteData;
    // The folder and the picture name are joined under "Graphic/", and the result serves as the
    // texture path.
    auto found = sprites.GetSprite("Image_Background", "StudyLamp");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->texture, "Graphic/Image_Background/StudyLamp");
    // A missing picture gives null, so callers have to test the result before using it.
    EXPECT_EQ(sprites.GetSprite("Image_Background", "NoSuchPicture"), nullptr);
    EXPECT_EQ(QMCore::RESOURCE()->GetAtlasSprite("Door"), nullptr);
    // Both fields are filled first, so that Init has something to clear. An entry with a null
    // atlas still makes the map non-empty.
    sprites.lobbyAtlas = std::make_shared<eng::SpriteAtlas>();
    sprites.characterAtlasList["Schmitz"] = nullptr;
    sprites.Init();
    EXPECT_EQ(sprites.lobbyAtlas, nullptr);
    EXPECT_TRUE(sprites.characterAtlasList.empty());
}
