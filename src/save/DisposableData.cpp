/*
 * Turns the flags text into a record and back, taking one line at a time off the front of a view.
 */
#include "save/DisposableData.h"

namespace {
std::string_view NextLine(std::string_view& text) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed the rest becomes empty: "True\r\nabc" yields "True", then "abc", then
    // nothing.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}
}  // namespace

DisposableData DisposableData::FromText(std::string_view text) {
    DisposableData d;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.empty()) return d;
    std::string_view first = NextLine(text);
    if (first == "True") d.dlc2PopupCheck = true;
    // "True\n" leaves no text here and keeps the default, while "True\n\n" sets an empty name.
    if (!text.empty()) d.lobbyBGM = std::string(NextLine(text));
    return d;
}

std::string DisposableData::FirstLineText() const { return dlc2PopupCheck ? "True\n" : "False\n"; }

std::string DisposableData::ToText() const { return FirstLineText() + lobbyBGM + "\n"; }
