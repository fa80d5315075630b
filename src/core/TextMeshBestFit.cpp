/*
 * Sets a text mesh's character size when the component is enabled, according to the game language.
 */
#include "core/TextMeshBestFit.h"

#include "core/QMCore.h"
#include "core/StateManager.h"

ENG_REGISTER_COMPONENT(TextMeshBestFit, eng::Component);

void TextMeshBestFit::OnEnable() {
    eng::TextMesh* mesh = textmesh.get();
    // An assigned mesh wins; otherwise one on the same object is used.
    if (!mesh) mesh = GetComponent<eng::TextMesh>();
    if (!mesh) {
        eng::log::Warn("TextMeshBestFit on {}: no text mesh", object().name);
        return;
    }
    // Read anew at each activation, from the size already set.
    originSize = mesh->fontSize;
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    // Without a core the language counts as English, so the authored size applies.
    const EGameLanuage lang = s ? s->GetGameLanuage() : EGameLanuage::English;
    // A textSize of zero or less means none was authored, and the mesh keeps its size.
    if (lang != EGameLanuage::Korean && textSize > 0) mesh->fontSize = textSize;
}
