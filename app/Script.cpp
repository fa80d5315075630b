/*
 * Turns script text into a list of steps, one line at a time, and stops at the first bad line with
 * an error that carries its number. "type" and "touch" have parsers of their own; the other words
 * are looked up in a table that says how many numbers follow and whether text does. Limits on
 * values are checked after a line's shape, so the runner can index its numbers and convert
 * durations to int without checking again.
 */
#include "Script.h"

#include <cmath>
#include <sstream>

namespace qmh {
namespace {
// One row for each step of the plain form: word, numbers, then perhaps text. "touch" has a word
// between its numbers and "type" keeps its blanks, so neither fits a row.
struct Shape {
    const char* word;
    ScriptStep::Kind kind;
    int numbers;   // how many numbers follow
    bool text;     // the rest of the line is text
};
constexpr Shape kShapes[] = {
    {"wait", ScriptStep::Kind::Wait, 1, false},         {"frames", ScriptStep::Kind::Frames, 1, false},
    {"tap", ScriptStep::Kind::Tap, 2, false},           {"drag", ScriptStep::Kind::Drag, 5, false},
    {"key", ScriptStep::Kind::Key, 0, true},            {"shot", ScriptStep::Kind::Shot, 0, true},
    {"expect-scene", ScriptStep::Kind::ExpectScene, 0, true}, {"expect-log", ScriptStep::Kind::ExpectLog, 0, true},
    {"quit", ScriptStep::Kind::Quit, 0, false},
};

// What a step's own values must be beyond their shape: durations within a
// day of virtual time, shot names that stay inside the shots folder.
std::string CheckStep(const ScriptStep& step) {
    constexpr double kDay = 24 * 60 * 60;
    // A frame count is held to the same day at 60 frames a second: 86400 * 60 = 5184000, which
    // fits the int the runner converts it to.
    double limit = step.kind == ScriptStep::Kind::Frames ? kDay * 60 : kDay;
    bool timed = step.kind == ScriptStep::Kind::Wait || step.kind == ScriptStep::Kind::Frames ||
                 step.kind == ScriptStep::Kind::Drag;
    // The duration is the last number of each timed step, the fifth for a drag. ParseScript has
    // filled the numbers by now, so back() is valid.
    if (timed && !(std::isfinite(step.numbers.back()) && step.numbers.back() <= limit))
        return "the duration must be at most a day of virtual time";
    if (step.kind == ScriptStep::Kind::Shot &&
        (step.text.find('/') != std::string::npos || step.text.find("..") != std::string::npos ||
         step.text.find('\\') != std::string::npos))
        return "shot name \"" + step.text + "\" must be a plain file name";
    return {};
}

// "touch ID down|move|up X Y": a finger of its own, so that two can be held at once.
std::string ParseTouch(std::istringstream& words, ScriptStep& step) {
    constexpr int kFingers = 10;
    double id = -1, x = -1, y = -1;
    std::string phase, rest;
    words >> id >> phase >> x >> y;
    // The ID is read as a double so that 1.5 can be refused rather than read as 1 with text left
    // over. The range test comes before the cast, which keeps the cast within int.
    const bool ok = words && id >= 0 && id < kFingers && id == static_cast<int>(id) &&
                    (phase == "down" || phase == "move" || phase == "up") && x >= 0 && y >= 0 && x < 1e6 && y < 1e6;
    // Reading one more word must fail; if it succeeds, the line has something after Y.
    if (!ok || (words >> rest)) return "\"touch\" needs ID (0 to 9), down|move|up and X Y (non-negative)";
    step.numbers = {id, x, y};
    step.text = phase;
    return {};
}

std::string Trim(const std::string& s) {
    // '\r' counts as blank, so scripts with Windows line ends parse alike. A line of blanks gives
    // an empty string.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

// On an error the steps parsed so far stay in the result, so callers must look at the error before
// using them.
ScriptParse ParseScript(const std::string& source) {
    ScriptParse out;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // "type TEXT" takes the rest of the line verbatim, '#' and blanks included.
        if (std::string head = Trim(raw); head.rfind("type ", 0) == 0 || head.rfind("type\t", 0) == 0) {
            // Skips the word and exactly one blank, so "type", two blanks and "a" types a blank
            // and then "a". Working from raw rather than the trimmed copy also keeps trailing
            // blanks.
            std::string typed = raw.substr(raw.find("type") + 5);
            if (!typed.empty() && typed.back() == '\r') typed.pop_back();
            if (typed.empty()) {
                out.error = "line " + std::to_string(lineNo) + ": \"type\" needs text";
                return out;
            }
            out.steps.push_back({ScriptStep::Kind::Type, {}, typed, lineNo});
            continue;
        }
        std::string line = raw;
        // Cuts at the first '#' anywhere, even inside text: "expect-log a#b" looks for "a".
        if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "touch") {
            ScriptStep step{ScriptStep::Kind::Touch, {}, {}, lineNo};
            if (std::string why = ParseTouch(words, step); !why.empty()) {
                out.error = "line " + std::to_string(lineNo) + ": " + why;
                return out;
            }
            out.steps.push_back(std::move(step));
            continue;
        }
        const Shape* shape = nullptr;
        for (auto& s : kShapes)
            if (word == s.word) shape = &s;
        if (!shape) {
            out.error = "line " + std::to_string(lineNo) + ": unknown step \"" + word + "\"";
            return out;
        }
        ScriptStep step{shape->kind, {}, {}, lineNo};
        for (int i = 0; i < shape->numbers; ++i) {
            double v;
            if (!(words >> v) || v < 0) {
                out.error = "line " + std::to_string(lineNo) + ": \"" + word + "\" needs " +
                            std::to_string(shape->numbers) + " non-negative numbers";
                return out;
            }
            step.numbers.push_back(v);
        }
        // What the numbers left over is either the step's text or an error: "tap 10 20 30" reports
        // an unexpected "30".
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        if (shape->text) {
            if (rest.empty()) {
                out.error = "line " + std::to_string(lineNo) + ": \"" + word + "\" needs text";
                return out;
            }
            step.text = rest;
        } else if (!rest.empty()) {
            out.error = "line " + std::to_string(lineNo) + ": unexpected \"" + rest + "\"";
            return out;
        }
        if (std::string bad = CheckStep(step); !bad.empty()) {
            out.error = "line " + std::to_string(lineNo) + ": " + bad;
            return out;
        }
        out.steps.push_back(std::move(step));
    }
    return out;
}

}  // namespace qmh
