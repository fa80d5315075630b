/*
 * Holds the colour rules as pure functions: mixing two primaries, naming a set of drop counts, and
 * turning a colour number into RGB.
 */
#include "minigames/connection/droppers/ColorTables.h"

#include <cstdlib>
#include <string>

bool IsPrimary(ETubeColor_Mini c) {
    return c == ETubeColor_Mini::Blue || c == ETubeColor_Mini::Red || c == ETubeColor_Mini::Yellow;
}

// Never fails: an added colour that is not primary leaves the current one unchanged.
ETubeColor_Mini MixColor(ETubeColor_Mini current, ETubeColor_Mini added) {
    using C = ETubeColor_Mini;
    if (!IsPrimary(added)) return current;
    if (current == C::None) return added;
    if (!IsPrimary(current)) return current;  // a mix stays as it is
    if (current == added) return current;
    const bool blue = current == C::Blue || added == C::Blue;
    const bool red = current == C::Red || added == C::Red;
    // Two different primaries remain here. Without red, blue must have met yellow; without blue,
    // the pair is red and yellow.
    if (blue && red) return C::Puple;
    if (blue) return C::Green;
    return C::Orange;
}

EColorTableExpand GetVectorColor(const DropCounts& v) {
    using C = EColorTableExpand;
    const int r = v.red, y = v.yellow, b = v.blue;
    const auto is = [&](int rr, int yy, int bb) { return r == rr && y == yy && b == bb; };
    // One to three drops of a single colour keep that colour.
    if (y == 0 && b == 0 && r >= 1 && r <= 3) return C::Red;
    if (r == 0 && b == 0 && y >= 1 && y <= 3) return C::Yellow;
    if (r == 0 && y == 0 && b >= 1 && b <= 3) return C::Blue;
    if (is(1, 1, 0)) return C::Orange;
    if (is(1, 2, 0)) return C::YellowOrange;
    if (is(2, 1, 0)) return C::RedOrange;
    if (is(1, 0, 1)) return C::Puple;
    if (is(1, 0, 2)) return C::BluePurple;
    if (is(2, 0, 1)) return C::RedPurple;
    if (is(0, 1, 1)) return C::Green;
    if (is(0, 1, 2)) return C::BlueGreen;
    if (is(0, 2, 1)) return C::YellowGreen;
    // Everything else ends here, such as no drops at all, (1,1,1) or four reds.
    return C::Gray;
}

namespace {
eng::Color Hex(const char* html) {
    // Skips the leading # and reads the rest as one number; in #808080 each channel is 128, about
    // 0.5.
    const long v = std::strtol(html + 1, nullptr, 16);
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
            static_cast<float>(v & 0xff) / 255.0f, 1};
}
}  // namespace

eng::Color GetRGBColor(int colour) {
    // The order follows EColorTableExpand, so 7, Orange, gives #f99f49; a change to the enum must
    // be made here too.
    static const char* const kTable[] = {"#002fc9", "#cf2a2b", "#fdd864", "#feff66", "#68be75", "#68bfbc", "#fec34d",
                                         "#f99f49", "#d93f25", "#4400c0", "#d049dc", "#dc4a92", "#808080", "#FFFFFF"};
    if (colour < 0 || colour > 13) return Hex("#808080");
    return Hex(kTable[colour]);
}
