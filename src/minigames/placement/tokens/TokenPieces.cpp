#include "minigames/placement/tokens/TokenPieces.h"

