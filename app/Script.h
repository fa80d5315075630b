// Play-through scripts: one step a line, '#' starts a comment.
//   wait SECONDS | frames N | tap X Y | drag X1 Y1 X2 Y2 SECONDS
//   key back|space|NAME | shot NAME | expect-scene NAME | expect-log TEXT | quit
// Coordinates are screen pixels from the top-left corner, as in a screenshot.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qmh {

struct ScriptStep {
    enum class Kind { Wait, Frames, Tap, Drag, Key, Shot, ExpectScene, ExpectLog, Quit } kind;
    std::vector<double> numbers;
    std::string text;
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    std::string error;  // empty when the whole script parsed
};

ScriptParse ParseScript(const std::string& source);

}  // namespace qmh
