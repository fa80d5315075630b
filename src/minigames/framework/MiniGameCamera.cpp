#include "minigames/framework/MiniGameCamera.h"

ENG_REGISTER_COMPONENT(MiniGameCamera, eng::Component);
