// Small null-tolerant helpers for the dialogue layer's scene references:
// a missing reference is skipped, never dereferenced.
#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"

namespace dialogue_layer {

inline void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
template <class C> void Show(const eng::Ref<C>& c, bool on) {
    if (c) c->object().SetActive(on);
}
template <class G> void Paint(const eng::Ref<G>& g, eng::Color c) {
    if (g) g->color = c;
}
template <class G> void SetAlpha(const eng::Ref<G>& g, float a) {
    if (g) g->color.a = a;
}
inline eng::Color Rgb(eng::Color c, float r, float g, float b) { return {r, g, b, c.a}; }

inline const eng::Color kWhite{1, 1, 1, 1};
inline const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline const eng::Color kBlack{0, 0, 0, 1};

// Code points of a UTF-8 string, so a reveal takes as long in every language.
inline size_t TextLength(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace dialogue_layer
