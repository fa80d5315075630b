/*
 * Calls the QMHelper functions directly, with no game booted. Most tests walk a small table of
 * inputs and wanted results, and print the input when a row fails. They use EXPECT, so one run
 * reports every wrong row.
 */
#include <gtest/gtest.h>

#include "core/QMHelper.h"

TEST(QMHelper, ItemCodesClassifyByTheFirstMatchingPart) {
    struct Case { const char* code; ECoinItemType type; };
    // "bgm_costume" holds two known parts and must come out as BGM, not Costume. "BGM0001" gives
    // None, so the match is case-sensitive.
    const Case cases[] = {{"hintkey0060", ECoinItemType::HintKey}, {"bgm_costume", ECoinItemType::BGM},
                          {"costume_marisol_01", ECoinItemType::Costume}, {"chapter0003", ECoinItemType::Chapter},
                          {"gallery0002", ECoinItemType::Gallery}, {"easter_egg", ECoinItemType::Chapter},
                          {"BGM0001", ECoinItemType::None}, {"sword", ECoinItemType::None}};
    for (auto& c : cases) EXPECT_EQ(QMHelper::GetItemType(c.code), c.type) << c.code;
}

TEST(QMHelper, HintKeyPacksAndChapterIndexes) {
    struct Pack { const char* code; int coupons; };
    // A code outside the known packs, such as "hintkey0100", yields 0 coupons, not 100.
    const Pack packs[] = {{"hintkey0001", 1}, {"hintkey0002", 2}, {"hintkey0006", 6}, {"hintkey0013", 13},
                          {"hintkey0025", 25}, {"hintkey0060", 60}, {"hintkey0100", 0}};
    for (auto& p : packs) EXPECT_EQ(QMHelper::GetHintKeyCount(p.code), p.coupons) << p.code;
    struct Stage { const char* key; int chapter; };
    // Index 0 means both a real Chapter0 stage and a key with no chapter, so callers cannot tell
    // the two apart by it.
    const Stage stages[] = {{"Chapter8_Stage3", 8}, {"Chapter0_Stage1", 0}, {"EasterEgg_Stage", 9},
                            {"TimeLine_Stage1", 0}, {"Gallery_Stage2", 0}};
    for (auto& s : stages) EXPECT_EQ(QMHelper::GetChapterIndex(s.key), s.chapter) << s.key;
}

TEST(QMHelper, DayCountIsTrueCalendarDays) {
    using eng::DateTime;
    struct Case { int y, m, d, days; };
    // 1 January 2019 is day 1. The leap year 2020 adds 366 days, so its last day is 365 + 366 =
    // 731.
    const Case cases[] = {{2019, 1, 1, 1}, {2019, 12, 31, 365}, {2020, 1, 1, 366}, {2020, 12, 31, 731}, {2021, 1, 1, 732}};
    for (auto& c : cases)
        EXPECT_EQ(QMHelper::GetTotalDaysFromYear(DateTime::FromCivil(c.y, c.m, c.d, 23, 59, 0, eng::DateKind::Local), 2019), c.days)
            << c.y << "-" << c.m << "-" << c.d;
}

TEST(QMHelper, ScrambledEqualsCountsCopies) {
    using V = std::vector<std::string>;
    EXPECT_TRUE(QMHelper::ScrambledEquals(V{"a", "b", "b"}, V{"b", "a", "b"}));
    EXPECT_FALSE(QMHelper::ScrambledEquals(V{"a", "b"}, V{"a", "b", "b"}));
    EXPECT_FALSE(QMHelper::ScrambledEquals(V{"a", "b"}, V{"a", "c"}));
    EXPECT_TRUE(QMHelper::ScrambledEquals(V{}, V{}));
}
