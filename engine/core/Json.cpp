#include "engine/core/Json.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

using nlohmann::json;

// Builds the document as the library's own reader does, counting depth on
// the way so a deep document stops at its first level past the limit.
class DepthLimitedSax {
public:
    explicit DepthLimitedSax(json& root) : dom_(root, false) {}
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
    bool key(json::string_t& k) { return dom_.key(k); }
    bool end_object() { --depth_; return dom_.end_object(); }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
    bool end_array() { --depth_; return dom_.end_array(); }
    bool parse_error(std::size_t pos, const std::string& token, const nlohmann::detail::exception& e) {
        failed_ = true;
        return dom_.parse_error(pos, token, e);
    }
    bool TooDeep() const { return tooDeep_; }
    bool Failed() const { return failed_; }

private:
    bool Deeper() {
        if (++depth_ <= kJsonDepthLimit) return true;
        tooDeep_ = true;
        return false;
    }
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool failed_ = false;
};

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsStructural(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"'; }

// Drops the layout whitespace of a document before the library's reader sees
// it: our generated files are three-quarters indentation, and the reader
// walks whitespace one character at a time. A run between two token
// characters ("1 2", "tr ue") stays as one space, so what is valid and what is
// not are exactly as before; strings are copied untouched. A comment ends at
// its line's end, so a text with a slash outside strings keeps its layout
// (`comments` is set and the result is to be ignored).
std::string WithoutLayout(std::string_view text, bool& comments) {
    std::string out;
    out.reserve(text.size() / 2);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // A stretch of token characters goes across in one piece.
        const char* q = p;
        while (q < end && !IsSpace(*q) && *q != '"') comments |= *q++ == '/';
        out.append(p, q);
        p = q;
        if (p == end) break;
        if (*p == '"') {
            ++q;
            while (q < end && *q != '"') q += (*q == '\\' && q + 1 < end) ? 2 : 1;
            if (q < end) ++q;
            out.append(p, q);
        } else {
            while (q < end && IsSpace(*q)) ++q;
            if (!out.empty() && q < end && !IsStructural(out.back()) && !IsStructural(*q)) out.push_back(' ');
        }
        p = q;
    }
    return out;
}

}  // namespace

json ParseJson(std::string_view text, std::string* why) {
    json root;
    DepthLimitedSax sax(root);
    bool comments = false;
    const std::string compact = WithoutLayout(text, comments);
    const std::string_view in = comments ? text : std::string_view(compact);
    bool ok = json::sax_parse(in.begin(), in.end(), &sax, json::input_format_t::json, true, true);
    if (ok && !sax.Failed() && !sax.TooDeep()) return root;
    if (why) *why = sax.TooDeep() ? "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels" : "not valid JSON";
    return json(json::value_t::discarded);
}

std::optional<int> CheckedInt(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double cut = std::trunc(value);
    if (cut < double(std::numeric_limits<int>::min()) || cut > double(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(cut);
}

std::optional<int> CheckedInt(const json& value) {
    if (value.is_number_integer()) {
        // Whole numbers compare exactly: a double would round 2^63 and beyond.
        if (value.is_number_unsigned()) {
            auto u = value.get<json::number_unsigned_t>();
            if (u > json::number_unsigned_t(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        auto i = value.get<json::number_integer_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (value.is_number_float()) return CheckedInt(value.get<double>());
    return std::nullopt;
}

std::optional<float> CheckedFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace eng
