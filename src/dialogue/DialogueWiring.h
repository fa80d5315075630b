// Connects the dialogue player with the room: the dialogue reaction starts
// sequences through it, and its interaction steps hand interactions back to
// the trigger manager.
#pragma once

class DialogueUI;

void WireDialogueSeams(DialogueUI& player);
