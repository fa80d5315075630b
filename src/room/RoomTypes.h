// Enumerations of the room's authored data; their values are part of the scene format.
#pragma once
#include "engine/core/Enum.h"

// In the replay, MoveObject reads a reaction's targetPos as a place and RotateObject reads it as
// angles to add. StageSceneChange puts the view being left on a stack and ChangePrevScene takes it
// back. Renumbering a name would turn already authored reactions into other ones, so a new kind
// needs an unused number.
ENG_ENUM(EReactionType, Information = 0, Dialogue = 1, MiniGame = 2, MoveObject = 3, ActiveObject = 4,
         InActiveObject = 5, ChangeSprite = 6, GetItem = 7, SpendItem = 8, StageSceneChange = 9, ChangeState = 10,
         ZoomIn = 11, SoundOffObject = 12, SoundOffBGM = 13, SoundOffAll = 14, LinkInteraction = 15, None = 16,
         Clear = 17, GameHudOn = 18, GameHudOff = 19, HintStepUp = 20, ChangePrevScene = 21, MiniGameClear = 22,
         RotateObject = 23)

ENG_ENUM(EConditionType, Exist = 0, NotExist = 1, HaveItem = 2, NotHaveItem = 3, Active = 4, NotActive = 5,
         ClearMiniGame = 6, NotClearMiniGame = 7, SelectedItem = 8, StateCheck = 9, PrevInteractonWait = 10)

ENG_ENUM(EDelayType, NoDelay = 0, WaitReactionEnd = 1, WaitInput = 2)
ENG_ENUM(ETriggerObjectType, Interaction = 0, Drag = 1, Count = 2)
ENG_ENUM(EObjectState, None = 0, Lock = 1, Open = 2, Complete = 3, SoundOn = 4, SoundOff = 5)
ENG_ENUM(ESoundType, BGM = 0, Effect = 1, LoopEffect = 2)

ENG_ENUM(ECameraType, Surround = 0, Path = 1, Fixed = 2)
ENG_ENUM(EEndLineLimit, LeftLimit = 0, RightLimit = 1, TopLimit = 2, BottomLimit = 3, None = 4)
