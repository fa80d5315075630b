// Enumerations of the dialogue row format. Authored rows may write them by
// name or by value; the typed views of EDetailType share its numbering.
#pragma once
#include "engine/core/Enum.h"

ENG_ENUM(EActionType, Dialogue = 0, DisplayImage = 1, ScreenEffect = 2, SoundPlay = 3, Shake = 4, SubImage = 5,
         ChoiceBtn = 6, Interaction = 7, Comment = 8, PageText = 9)
// None changes portraits only; Narration is full-screen; Dialogue is the speech box.
ENG_ENUM(EDialogueType, None = 0, Narration = 1, Dialogue = 2)
ENG_ENUM(EStartDelayType, None = 0, WaitDelayTime = 1)
ENG_ENUM(EEndDelayType, None = 0, WaitReactionEnd = 1, WaitInput = 2)
ENG_ENUM(EDetailType, Background = 0, CutScene = 1, Animation = 2, Blood = 3, BlackIn = 4, BlackOut = 5, WhiteIn = 6,
         WhiteOut = 7, Flash = 8, BSound = 9, ESound = 10, BgmOff = 11, AllShake = 12, CamShake = 13, UIShake = 14,
         OneSubImage = 15, TwoSubImage = 16, Negative = 17, BloodIn = 18, BloodOut = 19, DeleteImage = 20,
         TwoButton = 21, ThreeButton = 22, Default = 23, Default2 = 24)

// Authoring views of EDetailType, one per row kind; only detailType is read at run time.
ENG_ENUM(EDisplayImageType, Background = 0, CutScene = 1, Animation = 2, Negative = 17)
ENG_ENUM(EScreenEffectType, Blood = 3, BlackIn = 4, BlackOut = 5, WhiteIn = 6, WhiteOut = 7, Flash = 8, BloodIn = 18,
         BloodOut = 19)
ENG_ENUM(EDialogueSoundPlay, BSound = 9, ESound = 10, BgmOff = 11)
ENG_ENUM(EShakeType, AllShake = 12, CamShake = 13, UIShake = 14)
ENG_ENUM(ESubImageType, OneSubImage = 15, TwoSubImage = 16, DeleteImage = 20)
ENG_ENUM(EChoiceBtnType, TwoButton = 21, ThreeButton = 22)
ENG_ENUM(EInteractionType, Default = 23)
ENG_ENUM(EPageTextType, Default2 = 24)

// The five portrait slots; index of every five-entry slot array.
ENG_ENUM(EProfilePosType, Left = 0, MiddleLeft = 1, Middle = 2, MiddleRight = 3, Right = 4)
ENG_ENUM(EDisplayCharacterType, Appear = 0, Exit = 1, ChangeLocation = 2)

inline constexpr int kLanguageCount = 4;  // entries of every text array
inline constexpr int kSlotCount = 5;      // entries of every portrait-slot array
