/*
 * Registers the recorder in one source file, beside its header-only definition.
 */
#include "physics/PhysicsFixture.h"

namespace qmhtest {
ENG_REGISTER_COMPONENT(ContactRecorder, eng::Component);
}
