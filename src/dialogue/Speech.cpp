/*
 * Resolves which of a row's many emotion fields applies and returns its enumerator's name as text.
 */
#include "dialogue/Speech.h"

// Only the speaker's own field counts: with Odette speaking, OdetteEmotion is returned even if
// commonEmotion is set as well.
std::string Speech::EmotionName() const {
    // Generic because each emotion set is a separate enum type.
    auto n = [](auto e) { return std::string(eng::EnumName(e)); };
    switch (characterName) {
        // Without a speaker no emotion field is read.
        case ECharacterName::None: return "None";
        case ECharacterName::Bertram: return n(BertramEmotion);
        case ECharacterName::Odette: return n(OdetteEmotion);
        case ECharacterName::Creature: return n(CreatureEmotion);
        case ECharacterName::Marisol: return n(MarisolEmotion);
        case ECharacterName::Piers: return n(PiersEmotion);
        case ECharacterName::Rival: return n(RivalEmotion);
        case ECharacterName::Schmitz: return n(SchmitzEmotion);
        case ECharacterName::Aldric: return n(AldricEmotion);
        case ECharacterName::YoungAldric: return n(YoungAldricEmotion);
        case ECharacterName::Erich: return n(ErichEmotion);
        case ECharacterName::Fisher: return n(FisherEmotion);
        case ECharacterName::Huxley: return n(HuxleyEmotion);
        case ECharacterName::Neumann: return n(NeumannEmotion);
        case ECharacterName::Shadow: return n(ShadowEmotion);
        case ECharacterName::Sylvia: return n(SylviaEmotion);
        case ECharacterName::Mansion: return n(MansionEmotion);
        case ECharacterName::GangBoss: return n(GangBossEmotion);
        case ECharacterName::Gang: return n(GangEmotion);
        case ECharacterName::OldAldric: return n(OldAldricEmotion);
        case ECharacterName::Stoneboy: return n(StoneboyEmotion);
        case ECharacterName::Stoneboy2: return n(Stoneboy2Emotion);
        case ECharacterName::YoungPiers: return n(YoungPiersEmotion);
        // A character given its own emotion enum needs a case above, or its field is ignored and
        // commonEmotion is used. The field also has to be declared and visited in Speech.h.
        default: return n(commonEmotion);  // every character without an emotion set of its own
    }
}
