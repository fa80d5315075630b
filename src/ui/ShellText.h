// UI texts by key for the screens and pop-ups of the shell, with the
// authored two-character "\n" turned into line breaks.
#pragma once
#include <string>

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/StateManager.h"

namespace ShellText {
inline std::string UIText(const std::string& key) {
    auto* res = QMCore::instance ? QMCore::RESOURCE() : nullptr;
    return res ? res->GetLocalUIText(key) : std::string();
}
inline std::string RestoreLineBreaks(std::string s) {
    for (size_t i = s.find("\\n"); i != std::string::npos; i = s.find("\\n", i + 1)) s.replace(i, 2, "\n");
    return s;
}
inline std::string UITextLines(const std::string& key) { return RestoreLineBreaks(UIText(key)); }
inline EGameLanuage Language() {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    return s ? s->GetGameLanuage() : EGameLanuage::English;
}
// Logo 0 for Korean, 2 for Japanese, 1 for every other language.
inline int LogoIndex(EGameLanuage l) { return l == EGameLanuage::Korean ? 0 : l == EGameLanuage::Japanese ? 2 : 1; }
}  // namespace ShellText
