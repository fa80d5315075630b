// Small helpers shared by the switch and wheel lock pieces.
#pragma once
#include "engine/Engine.h"

// True when the board above `piece` failed its load check: its pieces then
// ignore every call, so nothing indexes a malformed authored list.
bool BoardIsInert(const eng::Object& piece);
// Shows `o` when it is set.
void ShowIfSet(const eng::Ref<eng::Object>& o, bool show);
