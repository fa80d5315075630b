#include "engine/core/Log.h"

#include <cstdio>

namespace eng::log {
namespace {
struct State {
    std::vector<std::string> lines;
    Level printLevel = Level::Info;
    bool echo = true;
};
State& S() { static State s; return s; }
const char* Prefix(Level l) {
    switch (l) {
        case Level::Debug: return "[debug] ";
        case Level::Info: return "[info] ";
        case Level::Warn: return "[warn] ";
        case Level::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Write(Level level, std::string_view text) {
    std::string line = Prefix(level);
    line += text;
    auto& s = S();
    // Long runs would otherwise grow without bound; keep the newest lines.
    if (s.lines.size() >= 200000) s.lines.erase(s.lines.begin(), s.lines.begin() + 100000);
    s.lines.push_back(line);
    if (s.echo && level >= s.printLevel) std::fprintf(stderr, "%s\n", line.c_str());
}

void SetPrintLevel(Level level) { S().printLevel = level; }
void SetEcho(bool on) { S().echo = on; }
const std::vector<std::string>& Lines() { return S().lines; }
bool Contains(std::string_view text) { return Count(text) > 0; }
size_t Count(std::string_view text) {
    size_t n = 0;
    for (auto& l : S().lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}
void Clear() { S().lines.clear(); }

}  // namespace eng::log
