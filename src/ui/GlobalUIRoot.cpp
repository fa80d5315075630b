/*
 * Holds one shared object reference in a function-local static, constructed on first use.
 */
#include "ui/GlobalUIRoot.h"

namespace {
eng::Ref<eng::Object>& Root() {
    static eng::Ref<eng::Object> root;
    return root;
}
}  // namespace

eng::Object* GlobalUIRoot() { return Root().get(); }
void SetGlobalUIRoot(eng::Object* root) { Root() = eng::Ref<eng::Object>(root); }
