// Play-through scripts: one step a line, '#' starts a comment.
//   wait SECONDS | frames N | tap X Y | drag X1 Y1 X2 Y2 SECONDS
//   key back|space|NAME | shot NAME | expect-scene NAME | expect-log TEXT | quit
//   touch ID down|move|up X Y   (one finger's event, then one frame; fingers 0..9)
//   type TEXT   (into the focused text field: the rest of the line after one blank, '#' included)
// Coordinates are screen pixels from the top-left corner, as in a screenshot.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qmh {

struct ScriptStep {
    enum class Kind { Wait, Frames, Tap, Drag, Key, Shot, ExpectScene, ExpectLog, Quit, Touch, Type } kind;
    std::vector<double> numbers;  // touch: ID, X, Y
    std::string text;             // touch: down, move or up
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    std::string error;  // empty when the whole script parsed
};

ScriptParse ParseScript(const std::string& source);

}  // namespace qmh
