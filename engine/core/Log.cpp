/*
 * Collects log lines in one process-wide buffer and echoes the more serious ones to stderr. Write
 * adds the level prefix, masks e-mail addresses, stores the line and then prints it if echo is on
 * and the level is high enough. The query functions search that same buffer, so they see the
 * masked and prefixed text, including lines that were not printed.
 */
#include "engine/core/Log.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace eng::log {
namespace {
struct State {
    std::vector<std::string> lines;
    Level printLevel = Level::Info;
    bool echo = true;
};
// Built on first call, so logging also works from another file's static initialiser.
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

std::string MaskEmails(std::string_view text) {
    // The test for zero matters: strchr also matches the terminator, so a NUL byte would count as
    // part of an address.
    auto local = [](unsigned char c) { return std::isalnum(c) || (c && std::strchr("._%+-", c)); };
    auto domain = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
    std::string out;
    size_t done = 0;
    for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        size_t b = at;
        while (b > done && local(text[b - 1])) --b;
        size_t e = at + 1;
        while (e < text.size() && domain(text[e])) ++e;
        while (e > at + 1 && text[e - 1] == '.') --e;
        std::string_view host = text.substr(at + 1, e - at - 1);
        size_t dot = host.rfind('.');
        bool shaped = b < at && dot != std::string_view::npos && dot > 0 && host.size() - dot > 2;
        if (!shaped) continue;
        out.append(text.substr(done, b - done));
        out += "***@***";
        done = e;
        // The loop adds one, so the next search starts exactly at e.
        at = e - 1;
    }
    if (done == 0) return std::string(text);
    out.append(text.substr(done));
    return out;
}

void Write(Level level, std::string_view text) {
    std::string line = Prefix(level);
    line += text.find('@') == std::string_view::npos ? std::string(text) : MaskEmails(text);
    auto& s = S();
    // Long runs would otherwise grow without bound; keep the newest lines.
    if (s.lines.size() >= 200000) s.lines.erase(s.lines.begin(), s.lines.begin() + 100000);
    s.lines.push_back(line);
    if (s.echo && level >= s.printLevel) std::fprintf(stderr, "%s\n", line.c_str());
}

void SetPrintLevel(Level level) { S().printLevel = level; }
void SetEcho(bool on) { S().echo = on; }
// Refers to the live buffer: a later Write or Clear can invalidate iterators and elements taken
// from it.
const std::vector<std::string>& Lines() { return S().lines; }
// Empty text matches every stored line, so this is then true unless the log is empty.
bool Contains(std::string_view text) { return Count(text) > 0; }
size_t Count(std::string_view text) {
    size_t n = 0;
    for (auto& l : S().lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}
void Clear() { S().lines.clear(); }

}  // namespace eng::log
