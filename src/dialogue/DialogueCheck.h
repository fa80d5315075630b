// Authoring checks over a loaded dialogue asset. The conversions tolerate
// every violation; these name them so that authors see what plays wrongly.
#pragma once
#include <string>
#include <vector>

#include "dialogue/DialogueAsset.h"

// One line per violation, in row order; empty when the asset is sound.
std::vector<std::string> CheckDialogueAsset(const DialogueAsset& asset, const NameTable& names);
// Checks and logs each violation as a warning; returns the count.
size_t LogDialogueAssetProblems(const DialogueAsset& asset, const NameTable& names);
