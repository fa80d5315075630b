// Connects the core, the HUD and the pop-up layer with the online-service
// managers: each slot finds its target when called, so it is safe to wire
// before either side exists.
#pragma once

void WireServices();
