// Reward timers of the rewarded video and its daily count ("/qmh_record.bin").
#pragma once
#include "engine/core/Field.h"

struct HalvTimeRecord {
    ENG_RECORD(HalvTimeRecord);
    static constexpr int kFileVersion = 908;

    int zeroCheck = 0;  // 1 once the first start-up sync has run
    int fileVersion = kFileVersion;
    int rewardCount = 10;          // rewarded videos left today
    eng::DateTime currencyTime;    // local: the day rewardCount belongs to
    eng::DateTime loginUtcTime;
    eng::DateTime loginLocalTime;
    eng::DateTime hintRewardTime;  // local: when the last cooldown started
    bool hintCharge = true;        // the rewarded video is ready

    // A new record stamped with the time of its creation.
    static HalvTimeRecord New(eng::DateTime utcNow, eng::DateTime localNow) {
        HalvTimeRecord r;
        r.currencyTime = r.loginLocalTime = r.hintRewardTime = localNow;
        r.loginUtcTime = utcNow;
        return r;
    }

    void Fields(eng::FieldVisitor& v) {
        v("zeroCheck", zeroCheck);
        v("fileVersion", fileVersion);
        v("rewardCount", rewardCount);
        v("currencyTime", currencyTime);
        v("loginUtcTime", loginUtcTime);
        v("loginLocalTime", loginLocalTime);
        v("hintRewardTime", hintRewardTime);
        v("hintCharge", hintCharge);
    }
};
