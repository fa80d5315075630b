// Speaker and portrait identity, and the emotions of the main characters.
// Value names are keys of the character-name table, atlas names and, for
// emotions, sprite names inside a character's atlas.
#pragma once
#include "engine/core/Enum.h"

// Gives speakers and their facial expressions fixed numbers and names. Speakers run from 0 to 92
// without gaps, with None as 0, and related ones are not always adjacent: Extra_Worker2 is 39 but
// Extra_Worker3 is 43. Each emotion enum starts at Default = 0 and has its own numbering, so a
// number means something only together with its enum: Empty is 4 in ECommonEmotion, 7 in
// EBertramEmotion and 1 in EPiersEmotion. Convert between characters by name, not by value. As
// names serve as look-up keys, renaming one also means changing the table or sprite it refers to.
ENG_ENUM(ECharacterName, None = 0, Bertram = 1, Odette = 2, Creature = 3, Marisol = 4, Piers = 5, Rival = 6,
         Schmitz = 7, Aldric = 8, YoungAldric = 9, Extra_Man01 = 10, Extra_Woman01 = 11, HalvaneMaid = 12,
         President = 13, Broker = 14, DeadBody = 15, Corwin = 16, Man = 17, Stranger = 18, Extra_Drugs = 19,
         Extra_Grocerystore = 20, Extra_Minister = 21, Extra_Motherfriend = 22, Erich = 23, Fisher = 24, Judge = 25,
         Extra_Secretary = 26, Extra_Peddler = 27, Prosecutor = 28, Huxley = 29, Extra_Police1 = 30,
         Extra_Police2 = 31, Extra_Citizen1 = 32, Extra_Citizen2 = 33, Neumann = 34, Extra_PrisonGuard = 35,
         Extra_Coachman = 36, Extra_PoliceChief = 37, Extra_Worker1 = 38, Extra_Worker2 = 39, Hanna = 40,
         Francis = 41, Shadow = 42, Extra_Worker3 = 43, Extra_Madam = 44, Hunter = 45, Extra_Worker4 = 46,
         Extra_Nobility1 = 47, Extra_Nobility2 = 48, Extra_Nobility3 = 49, Extra_Nobility4 = 50,
         Extra_Nobility5 = 51, Extra_Servant = 52, Extra_Maid2 = 53, Samuel = 54, Sylvia = 55, Mansion = 56,
         GangBoss = 57, Gang = 58, Hope = 59, Rival_Undead = 60, OldAldric = 61, Stoneboy = 62, Extra_Worker5 = 63,
         Extra_Sailor = 64, Stoneboy2 = 65, Harbor_Bank = 66, Harbor_Craftsman = 67, Harbor_Weapon = 68,
         Harbor_Food = 69, Harbor_ShipTrader = 70, Harbor_Jeweler = 71, Harbor_WinterTrader = 72, Harbor_Hotel = 73,
         Harbor_Man1 = 74, Harbor_Man2 = 75, Harbor_Worker1 = 76, Harbor_Worker2 = 77, Harbor_Office = 78,
         Extra_Boatman = 79, DLC_Witch = 80, YoungPiers = 81, Doctor = 82, CreatureP = 83, CreatureA = 84,
         G_Police_A = 85, G_Police_B = 86, G_Administrator = 87, PopeArmy = 88, AegyptusArmy = 89,
         Extra_Explorer = 90, Thomas = 91, Claire = 92)

ENG_ENUM(ECommonEmotion, Default = 0, Cry = 1, Angry0 = 2, Panic = 3, Empty = 4, Default1 = 5, Sorry = 6,
         Serious = 7, Surprise0 = 8, Surprise1 = 9, Angry1 = 10, Pain = 11, Smile = 12, Sad = 13, Complaint = 14,
         Smile1 = 15, Sad1 = 16, Serious1 = 17, Surprise2 = 18)
ENG_ENUM(EBertramEmotion, Default = 0, Angry0 = 1, Despair0 = 2, Gloom = 3, Passion = 4, Tension = 5, Surprise0 = 6,
         Empty = 7)
ENG_ENUM(EAldricEmotion, Default = 0, Smile = 1, Angry0 = 2, Angry1 = 3, Angry2 = 4, Fail = 5, Ferlie0 = 6,
         Ferlie1 = 7, Serious = 8, Sad = 9, Empty = 10, Smile1 = 11, Surprise = 12, Angry3 = 13)
ENG_ENUM(EYoungAldricEmotion, Default = 0, Cry = 1, Tension = 2, Gloom = 3, Sorry0 = 4, Sorry1 = 5, Surprise0 = 6,
         Surprise1 = 7, Smile = 8, Empty = 9)
ENG_ENUM(ESchmitzEmotion, Default = 0, Empty = 1, Angry0 = 2, Angry1 = 3, Angry2 = 4, Angry3 = 5, Serious0 = 6,
         Serious1 = 7, Serious2 = 8, Smile0 = 9, Smile1 = 10, Surprise0 = 11, Surprise1 = 12, Surprise2 = 13,
         Surprise3 = 14)
ENG_ENUM(ERivalEmotion, Default = 0, Angry0 = 1, Smile = 2, Empty = 3)
ENG_ENUM(EPiersEmotion, Default = 0, Empty = 1, Smile0 = 2, Smile1 = 3, Pain0 = 4, Mockery0 = 5, Angry0 = 6,
         Serious0 = 7, Surprise0 = 8)
ENG_ENUM(EMarisolEmotion, Default = 0, Empty = 1, Angry0 = 2, Angry1 = 3, Angry2 = 4, Angry3 = 5, Angry4 = 6,
         Pain0 = 7, Panic0 = 8, Panic1 = 9, Poor = 10, Sad0 = 11, Sad1 = 12, Smile0 = 13, Smile1 = 14,
         Surprise0 = 15, Surprise1 = 16, Surprise2 = 17, Smile2 = 18, Shadow = 19)
ENG_ENUM(ECreatureEmotion, Default = 0, Empty = 1, Angry0 = 2, Angry1 = 3, Angry2 = 4, Angry3 = 5, Surprise0 = 6,
         Surprise1 = 7, Sad0 = 8, Smile0 = 9, Smile1 = 10, Surprise2 = 11, Sad1 = 12, Serious0 = 13, Pain = 14,
         Sad2 = 15)
ENG_ENUM(EOdetteEmotion, Default = 0, Angry0 = 1, Angry1 = 2, Angry2 = 3, Tension = 4, Despair0 = 5, Despair1 = 6,
         Gloom = 7, Surprise0 = 8, Empty = 9, Sleep0 = 10)
ENG_ENUM(EErichEmotion, Default = 0, Empty = 1, Serious0 = 2, Serious1 = 3, Sorry = 4, Surprise = 5, Relax = 6,
         Serious2 = 7, Sad0 = 8)
ENG_ENUM(EFisherEmotion, Default = 0, Empty = 1, Difficulty = 2, Smile = 3, Surprise = 4, Surprise1 = 5, Pain = 6)
ENG_ENUM(EHuxleyEmotion, Default = 0, Empty = 1, Shock = 2, Unfair = 3, Serious0 = 4, Serious1 = 5, Surprise = 6)
ENG_ENUM(ENeumannEmotion, Default = 0, Empty = 1, Serious0 = 2, Serious1 = 3, Pain = 4, Surprise0 = 5)
ENG_ENUM(EShadowEmotion, Default = 0)
ENG_ENUM(ESylviaEmotion, Default = 0, Empty = 1, Smile0 = 2, Surprise0 = 3, Surprise1 = 4, Panic0 = 5)
ENG_ENUM(EMansionEmotion, Default = 0, Empty = 1, Angry = 2, Sleep = 3, Sad = 4, Smile = 5)
ENG_ENUM(EGangBossEmotion, Default = 0, Empty = 1, Smile0 = 2, Smile1 = 3, Angry0 = 4, Angry1 = 5, Panic = 6)
ENG_ENUM(EGangEmotion, Default = 0, Empty = 1, Surprise = 2, Smile = 3, Panic = 4, Angry = 5)
ENG_ENUM(EOldAldricEmotion, Default = 0, Empty = 1, Sad0 = 2, Sad1 = 3, Smile0 = 4, Smile1 = 5, Angry0 = 6,
         Angry1 = 7, Angry2 = 8, Sad2 = 9)
ENG_ENUM(EStoneboyEmotion, Default = 0, Empty = 1, Surprise0 = 2, Surprise1 = 3, Surprise2 = 4, Trouble0 = 5,
         Trouble1 = 6, Smile0 = 7, Smile1 = 8, Smile2 = 9, Angry0 = 10, Angry1 = 11, Serious0 = 12)
ENG_ENUM(EStoneboy2Emotion, Default = 0, Empty = 1, Surprise0 = 2, Surprise1 = 3, Surprise2 = 4, Trouble0 = 5,
         Trouble1 = 6, Smile0 = 7, Smile1 = 8, Smile2 = 9, Angry0 = 10, Angry1 = 11, Serious0 = 12)
ENG_ENUM(EYoungPiersEmotion, Default = 0, Empty = 1, Default1 = 2, Sad0 = 3, Smile0 = 4, Panic0 = 5, Angry0 = 6,
         Angry1 = 7, Serious0 = 8)
