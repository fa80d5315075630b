/*
 * Copies the base rectangle's height (axis 1) each physics step, and does nothing while either
 * rectangle is missing.
 */
#include "ui/SyncScrollSize.h"

#include "engine/ui/RectTransform.h"

ENG_REGISTER_COMPONENT(SyncScrollSize, eng::Component);

void SyncScrollSize::OnPhysicsStep() {
    auto* own = GetComponent<eng::RectTransform>();
    auto* base = rtBase ? rtBase->GetComponent<eng::RectTransform>() : nullptr;
    if (own && base) own->SetSize(1, base->Size().y);
}
