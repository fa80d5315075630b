/*
 * Registers Tracer and Holder for use in scenes, with Holder's event methods.
 */
#include "engine/TestComponents.h"

namespace qmhtest {
ENG_REGISTER_COMPONENT(Tracer, eng::Component);
ENG_REGISTER_COMPONENT(Holder, eng::Component).Method("Bump", &Holder::Bump).Method("Say", &Holder::Say).Method("Add", &Holder::Add);
}  // namespace qmhtest
