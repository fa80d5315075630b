#include "minigames/placement/tokens/TokenPieces.h"

ENG_REGISTER_COMPONENT(SensorTarget, eng::Component);
