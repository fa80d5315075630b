// Enumerations shared across the game.
#pragma once
#include "engine/core/Enum.h"

// Game flow; Loading, Dialogue and MiniGameOnly only name HUD layouts.
ENG_ENUM(EGameFlow, Title = 0, MainMenu = 1, StageSelect = 2, Stage = 3, MiniGame = 4, Loading = 5, Dialogue = 6,
         Shop = 7, Gallery = 8, MiniGameOnly = 9)

// Text language; arrays of texts are indexed by it.
ENG_ENUM(EGameLanuage, Korean = 0, English = 1, Japanese = 2, Chinese = 3, Count = 4)

// Graphic quality option: High is engine quality level 3, Low level 0.
ENG_ENUM(EGraphicSet, High = 0, Low = 1)

ENG_ENUM(ESceneFadeType, None = 0, FadeIn = 1, FadeOut = 2, FadeInOut = 3)

ENG_ENUM(ECoinItemType, BGM = 0, Costume = 1, HintKey = 2, Chapter = 3, Gallery = 4, None = 5)

// Touch input command slots, states and modes.
ENG_ENUM(EInputCommand, TouchStart = 0, Drag = 1, TouchEnd = 2, TouchEvent = 3, BackButton = 4, Click = 5, Count = 6)
ENG_ENUM(EInputState, Down = 0, Press = 1, Up = 2, None = 3, Count = 4)
ENG_ENUM(EInputMode, Game = 0, Event = 1, MiniGame = 2)

// Kind of a product button and of the buy and gain pop-ups.
ENG_ENUM(ETotalItemType, BGM = 1, Costume = 2, HintKey = 3, Hint = 4, Chapter = 5, Promotion = 6, Gallery = 7, None = 8)
