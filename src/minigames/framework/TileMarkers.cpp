/*
 * Registers the two tile markers, which hold data and no behaviour.
 */
#include "minigames/framework/TileMarkers.h"

ENG_REGISTER_COMPONENT(TileLogic, eng::Component);
ENG_REGISTER_COMPONENT(TileTypeInfo, eng::Component);
