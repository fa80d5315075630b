// One-off flags ("/qmh_onedata.ini"): two text lines.
#pragma once
#include <string>
#include <string_view>

struct DisposableData {
    bool dlc2PopupCheck = false;  // the gallery's one-time notice was shown
    std::string lobbyBGM = "bgm0001";

    // Line 1 counts only when exactly "True" or "False"; line 2, when present,
    // is taken as it is. A leading byte-order mark and line-end CRs are dropped.
    static DisposableData FromText(std::string_view text);
    // Both lines, each ended by a line feed.
    std::string ToText() const;
    // What a missing file is created with: line 1 only.
    std::string FirstLineText() const;
};
