/*
 * Fetches the text for a key, turns written line breaks into real ones and shows it; a new key or
 * a language change runs the same path again.
 */
#include "core/LocalizedText.h"

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "engine/ui/Text.h"
#include "ui/UiAdapters.h"

ENG_REGISTER_COMPONENT(LocalizedText, eng::Component);

void LocalizedText::Show() {
    std::string text;
    if (auto* res = QMCore::RESOURCE()) text = res->GetLocalUIText(key);
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    // A UI text element, else a 3D text mesh.
    IsTextMesh = object().GetComponent<eng::Text>() != nullptr;
    UiAdapters::SetText(object(), text);
    shown = text;
}

void LocalizedText::OnFirstFrame() {
    Show();
    IsReady = true;
}

void LocalizedText::UpdateText(const std::string& newKey) {
    key = newKey;
    Show();
}

void LocalizedText::UpdateLanuageSetting() {
    // Before the first frame there is nothing to refresh: OnFirstFrame will fetch the text in the
    // language then set.
    if (IsReady) Show();
}
