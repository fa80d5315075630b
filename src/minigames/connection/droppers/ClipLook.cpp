/*
 * Switches the direct children so that only those bearing the given name are active.
 */
#include "minigames/connection/droppers/ClipLook.h"

ENG_REGISTER_COMPONENT(ClipLook, eng::Component).Method("ShowOnly", &ClipLook::ShowOnly);

void ClipLook::ShowOnly(std::string child) {
    eng::Transform& t = transform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (eng::Object* c = t.Child(i)) c->SetActive(c->name == child);
}
