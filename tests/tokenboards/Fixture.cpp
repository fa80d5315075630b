#include "minigames/BoardFixture.h"

// The board fixture's recorder, registered once for this suite.
ENG_REGISTER_COMPONENT(qmhtest::HitRecorder, eng::Component).Method("Hit", &qmhtest::HitRecorder::Hit);
