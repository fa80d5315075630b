/*
 * Parses JSON text into a flat array of values whose strings point into the kept text, or into a
 * side buffer where they had to be decoded or copied. ParseJsonDoc tries FastParser first; when
 * that gives up, ParseJson reads the text and JsonDocOf copies its tree. Both ways feed
 * JsonDocBuild, which collects values on a stack, moves the children of each closed container into
 * the array and at last, in Finish, turns their indexes into pointers. Until Finish has run,
 * containers cannot be walked. ToJson leads back to the library's tree.
 */
#include "engine/core/JsonDoc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/Json.h"

namespace eng {

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    // Members are sorted: halve down to a few, then look along.
    std::size_t lo = 0, hi = size_;
    // `hi` becomes mid + 1 because the member at mid may itself be the match. With 20 members, mid
    // is 10 and either 0..10 or 11..19 remains. This relies on the order SortMembers leaves
    // behind.
    while (hi - lo > 8) {
        std::size_t mid = lo + (hi - lo) / 2;
        if (KeyAt(mid) < key) lo = mid + 1;
        else hi = mid + 1;
    }
    for (std::size_t i = lo; i < hi; ++i)
        if (KeyAt(i) == key) return &ValueAt(i);
    return nullptr;
}

// Values are built on a stack; a container, once closed, moves its children
// into the document's array side by side and leaves one value on the stack.
struct JsonDocBuild {
    JsonDoc& doc;
    // Holds the finished children of all containers still open, outer ones below inner ones. Each
    // open container remembers through Mark where its own begin.
    std::vector<JsonValue> stack;

    std::size_t decodedUsed = 0;

    // Room for decoded strings: `n` bytes in all, taken on first need.
    char* Decoded(std::size_t n) {
        // Allocated once and never regrown, because values already point into it. The first `n`
        // must therefore cover all decoded strings of the document.
        if (!doc.decoded_) doc.decoded_.reset(new char[n + 1]);
        return doc.decoded_.get() + decodedUsed;
    }
    void Reserve(std::size_t values) { doc.values_.reserve(values); }

    static JsonValue Scalar(JsonValue::Kind k) {
        JsonValue v;
        v.kind_ = k;
        return v;
    }
    void Null() { stack.push_back(Scalar(JsonValue::Kind::Null)); }
    void Bool(bool b) {
        stack.push_back(Scalar(JsonValue::Kind::Bool));
        stack.back().v_.b = b;
    }
    void Integer(std::int64_t i) {
        stack.push_back(Scalar(JsonValue::Kind::Integer));
        stack.back().v_.i = i;
    }
    void Unsigned(std::uint64_t u) {
        stack.push_back(Scalar(JsonValue::Kind::Unsigned));
        stack.back().v_.u = u;
    }
    void Float(double f) {
        stack.push_back(Scalar(JsonValue::Kind::Float));
        stack.back().v_.f = f;
    }
    void String(const char* s, std::size_t n) {
        stack.push_back(Scalar(JsonValue::Kind::String));
        stack.back().v_.s = s;
        stack.back().size_ = static_cast<std::uint32_t>(n);
    }
    std::size_t Mark() const { return stack.size(); }
    void CloseArray(std::size_t mark) { Close(JsonValue::Kind::Array, mark, stack.size() - mark); }
    // Members lie from `mark` as key, value pairs in document order.
    void CloseObject(std::size_t mark) {
        // Sorting comes before the count below is taken, since it removes repeated keys and
        // shortens the stack.
        SortMembers(mark);
        Close(JsonValue::Kind::Object, mark, (stack.size() - mark) / 2);
    }
    // For [1,[2,3]] the inner close moves 2 and 3 to the array and leaves an array value with
    // index 0 beside the 1. The outer close then appends 1 and that value, giving 2, 3, 1, [index
    // 0], and the root gets index 2.
    void Close(JsonValue::Kind k, std::size_t mark, std::size_t count) {
        JsonValue c = Scalar(k);
        c.size_ = static_cast<std::uint32_t>(count);
        // An index rather than a pointer, because the array may move as it grows.
        c.v_.index = doc.values_.size();
        doc.values_.insert(doc.values_.end(), stack.begin() + std::ptrdiff_t(mark), stack.end());
        stack.resize(mark);
        stack.push_back(c);
    }
    // Key order, and of a repeated key only its last value: what the tree keeps.
    void SortMembers(std::size_t mark) {
        const std::size_t n = (stack.size() - mark) / 2;
        JsonValue* m = stack.data() + mark;
        auto key = [&](std::size_t i) { return m[2 * i].Str(); };
        bool sorted = true;
        // Strictly less, so two equal neighbours count as unsorted and reach the clean-up of
        // repeated keys below.
        for (std::size_t i = 1; i < n && sorted; ++i) sorted = key(i - 1) < key(i);
        if (sorted) return;
        if (n <= 32) {
            // Insertion sort keeps repeated keys in document order.
            for (std::size_t i = 1; i < n; ++i) {
                // Both are copied out first, as the shifting below overwrites their slots.
                JsonValue k = m[2 * i], v = m[2 * i + 1];
                std::size_t j = i;
                // Equal keys do not pass each other, so the last one in the document stays last.
                for (; j > 0 && key(j - 1) > k.Str(); --j) m[2 * j] = m[2 * j - 2], m[2 * j + 1] = m[2 * j - 1];
                m[2 * j] = k, m[2 * j + 1] = v;
            }
        } else {
            // Positions of whole pairs are sorted, which keeps each value with its key. The stable
            // sort leaves repeated keys in document order.
            std::vector<std::size_t> order(n);
            for (std::size_t i = 0; i < n; ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
            // The pairs are read from a copy because their old places are overwritten on the way.
            std::vector<JsonValue> copy(m, m + 2 * n);
            for (std::size_t i = 0; i < n; ++i) m[2 * i] = copy[2 * order[i]], m[2 * i + 1] = copy[2 * order[i] + 1];
        }
        // For a:1, b:2, a:3 the sorted pairs are a:1, a:3, b:2. The first is skipped since the
        // next has the same key, so a:3 and b:2 remain and four stack slots are kept.
        std::size_t w = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 < n && key(i) == key(i + 1)) continue;
            m[2 * w] = m[2 * i], m[2 * w + 1] = m[2 * i + 1];
            ++w;
        }
        stack.resize(mark + 2 * w);
    }
    // The one value left is the root; containers now point at their children.
    void Finish() {
        // No value may be added after this: a growing array would move away from the pointers set
        // here.
        doc.root_ = stack.back();
        JsonValue* base = doc.values_.data();
        auto fix = [&](JsonValue& v) {
            if (v.IsArray() || v.IsObject()) v.v_.first = base + v.v_.index;
        };
        for (JsonValue& v : doc.values_) fix(v);
        fix(doc.root_);
    }
};

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The common case read in one pass over a copy of the text. It accepts only
// what ParseJson accepts and gives up on anything else (an error, a comment,
// a byte order mark, a number beyond a double), which is then left to
// ParseJson, so the rare texts are read, and refused, exactly as before.
class FastParser {
public:
    // `text` is followed by a NUL, which no valid text holds before its end,
    // so the reader needs no bounds checks: every test fails on it.
    FastParser(const char* text, std::size_t n, JsonDocBuild& b) : text_(n), p_(text), end_(text + n), b_(b) {}

    bool Document() {
        Space();
        if (!Value()) return false;
        Space();
        // Refuses anything behind the one value, and also a NUL inside the text, where the reader
        // stops before the real end.
        return p_ == end_;
    }

private:
    void Space() {
        while (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t') ++p_;
    }

    bool Value() {
        switch (*p_) {
            case '{': return Object();
            case '[': return Array();
            case '"': return String();
            // The builder's calls return nothing, so the comma supplies the true.
            case 't': return Literal("true", 4) && (b_.Bool(true), true);
            case 'f': return Literal("false", 5) && (b_.Bool(false), true);
            case 'n': return Literal("null", 4) && (b_.Null(), true);
            default: return Number();
        }
    }

    bool Literal(const char* word, std::size_t n) {
        // The length is checked because memcmp could otherwise run past the closing NUL. What
        // follows the word is left to the caller: "truex" fails where a comma, a bracket or the
        // end is expected.
        if (std::size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // The outermost container is level 1, so 256 levels pass and the 257th fails. ParseJson then
    // refuses the text by the same limit and supplies the message.
    bool Deeper() { return ++depth_ <= kJsonDepthLimit; }

    bool Array() {
        if (!Deeper()) return false;
        ++p_;
        const std::size_t mark = b_.Mark();
        Space();
        if (*p_ != ']') {
            for (;;) {
                if (!Value()) return false;
                Space();
                if (*p_ == ']') break;
                if (*p_ != ',') return false;
                ++p_;
                // The loop goes straight on to a value, so the closing bracket in "[1,]" is
                // refused.
                Space();
            }
        }
        ++p_;
        b_.CloseArray(mark);
        --depth_;
        return true;
    }

    bool Object() {
        if (!Deeper()) return false;
        ++p_;
        const std::size_t mark = b_.Mark();
        Space();
        if (*p_ != '}') {
            for (;;) {
                // The key goes on the stack just before its value, which is the pair layout
                // CloseObject expects. A comma before the closing brace fails here.
                if (*p_ != '"' || !String()) return false;
                Space();
                if (*p_ != ':') return false;
                ++p_;
                Space();
                if (!Value()) return false;
                Space();
                if (*p_ == '}') break;
                if (*p_ != ',') return false;
                ++p_;
                Space();
            }
        }
        ++p_;
        b_.CloseObject(mark);
        --depth_;
        return true;
    }

    bool String() {
        const char* start = ++p_;
        for (;;) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                // The length is taken before p_ steps over the closing quote. A string without
                // escapes needs no copy and points into the text.
                b_.String(start, std::size_t(p_++ - start));
                return true;
            }
            if (c == '\\') break;
            if (c < 0x20) return false;  // a control character, or the end
            if (c < 0x80) {
                ++p_;
            } else {
                // Malformed bytes give 0 here, and the whole text is left to ParseJson.
                int n = Utf8Length();
                if (n == 0) return false;
                p_ += n;
            }
        }
        // An escape: the string is decoded aside. What an escape stands for is
        // never longer than it, so the text's length is room for all of them.
        char* out = b_.Decoded(text_);
        char* w = out;
        // Carries over the part already scanned before the first escape. For "ab\ncd" this copies
        // 2 bytes, and the loop adds the newline and "cd", so 6 characters of text become 5 bytes.
        std::memcpy(w, start, std::size_t(p_ - start));
        w += p_ - start;
        for (;;) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) return false;  // a control character, or the end
            if (c == '\\') {
                if (!Escape(w)) return false;
            } else if (c < 0x80) {
                *w++ = *p_++;
            } else {
                int n = Utf8Length();
                if (n == 0) return false;
                for (int i = 0; i < n; ++i) *w++ = *p_++;
            }
        }
        ++p_;
        b_.String(out, std::size_t(w - out));
        // Counted only once the string is complete, so the next decoded one starts right behind
        // it.
        b_.decodedUsed += std::size_t(w - out);
        return true;
    }

    // The length of the well-formed UTF-8 sequence at p_, or 0.
    int Utf8Length() const {
        auto at = [&](int i) { return static_cast<unsigned char>(p_[i]); };
        // Tests run from left to right and stop at the first byte out of range. The closing NUL is
        // such a byte, so a sequence cut off by the end is not read beyond it.
        auto in = [&](int i, unsigned lo, unsigned hi) { return at(i) >= lo && at(i) <= hi; };
        const unsigned c = at(0);
        if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        // The narrower second byte after E0, and likewise after F0, shuts out encodings longer
        // than the character needs.
        if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        // A second byte above 9F would encode a surrogate, which is not a character by itself.
        if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        // 8F as the upper bound ends the range at U+10FFFF.
        if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    bool Hex4(const char* at, unsigned& out) const {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int h = HexOf(at[i]);  // the end's sentinel is no hex digit
            if (h < 0) return false;
            // For "00e9" the value runs 0, 0, 14 and then 14 * 16 + 9 = 233.
            out = out * 16 + unsigned(h);
        }
        return true;
    }

    // Expects p_ on the backslash, and moves both p_ and `w` past what it handled. On false, p_
    // may rest anywhere, as the parse is given up.
    bool Escape(char*& w) {
        char e = p_[1];
        char plain = 0;
        switch (e) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            case 'u': break;
            default: return false;
        }
        if (e != 'u') {
            *w++ = plain;
            p_ += 2;
            return true;
        }
        unsigned cp = 0;
        if (!Hex4(p_ + 2, cp)) return false;
        p_ += 6;
        // The second half of a surrogate pair cannot come first.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            // A first half must be followed directly by an escaped second half.
            if (p_[0] != '\\' || p_[1] != 'u' || !Hex4(p_ + 2, low) || low < 0xDC00 || low > 0xDFFF) return false;
            p_ += 6;
            // D83D with DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600: 12 characters of text
            // that become 4 bytes.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        // Writes the code point as UTF-8. E9 takes the two-byte branch: C0 | 3 = C3, then 80 | 29
        // = A9.
        if (cp < 0x80) {
            *w++ = char(cp);
        } else if (cp < 0x800) {
            *w++ = char(0xC0 | (cp >> 6));
            *w++ = char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *w++ = char(0xE0 | (cp >> 12));
            *w++ = char(0x80 | ((cp >> 6) & 0x3F));
            *w++ = char(0x80 | (cp & 0x3F));
        } else {
            *w++ = char(0xF0 | (cp >> 18));
            *w++ = char(0x80 | ((cp >> 12) & 0x3F));
            *w++ = char(0x80 | ((cp >> 6) & 0x3F));
            *w++ = char(0x80 | (cp & 0x3F));
        }
        return true;
    }

    // Whole numbers that fit 64 bits stay whole (negative ones signed); the
    // rest are doubles, and one beyond a double's range is left to ParseJson.
    bool Number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        const char* digits = p_;
        // A zero ends the whole part, so in "01" the 1 is left over and the caller refuses it.
        if (*p_ == '0') ++p_;
        else if (*p_ >= '1' && *p_ <= '9') while (IsDigit(*p_)) ++p_;
        else return false;
        const char* digitsEnd = p_;
        bool whole = true;
        if (*p_ == '.') {
            ++p_;
            if (!IsDigit(*p_)) return false;
            while (IsDigit(*p_)) ++p_;
            whole = false;
        }
        if (*p_ == 'e' || *p_ == 'E') {
            ++p_;
            if (*p_ == '+' || *p_ == '-') ++p_;
            if (!IsDigit(*p_)) return false;
            while (IsDigit(*p_)) ++p_;
            whole = false;
        }
        // The largest 64-bit number has 20 digits. Longer ones go to the double below, as do
        // 20-digit ones that do not fit.
        if (whole && digitsEnd - digits <= 20) {
            std::uint64_t u = 0;
            bool fits = true;
            for (const char* d = digits; d < digitsEnd && fits; ++d) {
                auto digit = std::uint64_t(*d - '0');
                // Tested before multiplying, since the product would wrap around unnoticed.
                fits = u <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
                u = u * 10 + digit;
            }
            if (fits && !negative) return b_.Unsigned(u), true;
            // Negative numbers reach one further than positive ones, down to -2^63. The
            // subtraction is done unsigned, where wrapping is defined, so that last value needs no
            // case of its own.
            if (fits && u <= std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1)
                return b_.Integer(static_cast<std::int64_t>(0 - u)), true;
        }
        double d = 0;
        auto res = std::from_chars(start, p_, d);
        // This error covers both too large and too small, and leaves `d` unset. strtod tells them
        // apart by returning infinity or a value at or near zero.
        if (res.ec == std::errc::result_out_of_range) {
            // Tiny numbers round to zero or a subnormal as before.
            std::string token(start, std::size_t(p_ - start));
            d = std::strtod(token.c_str(), nullptr);
        } else if (res.ec != std::errc() || res.ptr != p_) {
            return false;
        }
        // A number such as 1e400 arrives here as infinity.
        if (!std::isfinite(d)) return false;
        b_.Float(d);
        return true;
    }

    // The length of the text, which bounds the buffer for decoded strings.
    std::size_t text_;
    const char* p_;
    const char* end_;
    JsonDocBuild& b_;
    int depth_ = 0;
};

// Adds up the bytes of every string and key in the tree, so that JsonDocOf can take one buffer
// that fits them all.
std::size_t CharsOf(const nlohmann::json& j) {
    std::size_t n = 0;
    if (j.is_string()) n = j.get_ref<const std::string&>().size();
    else if (j.is_array())
        for (auto& e : j) n += CharsOf(e);
    else if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) n += it.key().size() + CharsOf(it.value());
    return n;
}

// `chars` is passed by reference: it is the shared write position, and every nested call moves it
// on.
void Convert(const nlohmann::json& j, JsonDocBuild& b, char*& chars) {
    auto string = [&](const std::string& s) {
        // The characters are copied because the tree may be gone before the document is.
        std::memcpy(chars, s.data(), s.size());
        b.String(chars, s.size());
        chars += s.size();
    };
    using T = nlohmann::json::value_t;
    switch (j.type()) {
        case T::boolean: b.Bool(j.get<bool>()); break;
        case T::number_integer: b.Integer(j.get<std::int64_t>()); break;
        case T::number_unsigned: b.Unsigned(j.get<std::uint64_t>()); break;
        case T::number_float: b.Float(j.get<double>()); break;
        case T::string: string(j.get_ref<const std::string&>()); break;
        case T::array: {
            const std::size_t mark = b.Mark();
            for (auto& e : j) Convert(e, b, chars);
            b.CloseArray(mark);
            break;
        }
        case T::object: {
            const std::size_t mark = b.Mark();
            for (auto it = j.begin(); it != j.end(); ++it) {
                // Key first, then value, in the same layout the fast reader leaves.
                string(it.key());
                Convert(it.value(), b, chars);
            }
            b.CloseObject(mark);
            break;
        }
        case T::discarded: b.stack.push_back(JsonDocBuild::Scalar(JsonValue::Kind::Discarded)); break;
        default: b.Null(); break;  // null, and binary (which no text makes)
    }
}

}  // namespace

JsonDoc ParseJsonDoc(std::string text, std::string* why) {
    // String lengths and member counts are stored in 32 bits, so a text of 4294967295 bytes or
    // more skips the fast reader.
    if (text.size() < std::numeric_limits<std::uint32_t>::max()) {
        JsonDoc doc;
        // Kept behind a pointer because values point at its characters. A short string stores them
        // inside itself, and they would move along with the document.
        doc.text_ = std::make_unique<std::string>(std::move(text));
        JsonDocBuild b{doc, {}};
        // Our files hold a value for every 15 to 25 bytes.
        b.Reserve(doc.text_->size() / 12);
        b.stack.reserve(64);
        FastParser parser(doc.text_->c_str(), doc.text_->size(), b);
        if (parser.Document()) {
            b.Finish();
            return doc;
        }
        // Takes the text back for the second reader; the half-built document is dropped with this
        // block.
        text = std::move(*doc.text_);
    }
    // `why` is passed on only here, so a text the fast reader accepts leaves it untouched.
    nlohmann::json tree = ParseJson(text, why);
    if (tree.is_discarded()) return JsonDoc();
    return JsonDocOf(tree);
}

JsonDoc JsonDocOf(const nlohmann::json& value) {
    JsonDoc doc;
    JsonDocBuild b{doc, {}};
    // Must come before the first string is added, and its size must match what Convert copies.
    char* chars = b.Decoded(CharsOf(value));
    Convert(value, b, chars);
    b.Finish();
    return doc;
}

nlohmann::json ToJson(const JsonValue& v) {
    using K = JsonValue::Kind;
    switch (v.kind()) {
        case K::Null: return nullptr;
        case K::Bool: return v.Bool();
        case K::Integer: return v.Integer();
        case K::Unsigned: return v.Unsigned();
        case K::Float: return v.Number();
        case K::String: return std::string(v.Str());
        case K::Array: {
            // Starting from array() makes an empty array come out as [] and not as null; the
            // object case below does the same.
            nlohmann::json a = nlohmann::json::array();
            for (const JsonValue& e : v) a.push_back(ToJson(e));
            return a;
        }
        case K::Object: {
            nlohmann::json o = nlohmann::json::object();
            for (std::size_t i = 0; i < v.Size(); ++i) o[std::string(v.KeyAt(i))] = ToJson(v.ValueAt(i));
            return o;
        }
        case K::Discarded: break;
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

std::optional<int> CheckedInt(const JsonValue& value) {
    // Unsigned values are compared as such, since those above 2^63 - 1 have no signed form.
    if (value.IsUnsigned()) {
        if (value.Unsigned() > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value.Unsigned());
    }
    if (value.IsWhole()) {
        std::int64_t i = value.Integer();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    // Fractions go through the double version, which cuts towards zero: 2.9 gives 2, and 3e9 gives
    // nothing.
    if (value.IsNumber()) return CheckedInt(value.Number());
    return std::nullopt;
}

std::optional<float> CheckedFloat(const JsonValue& value) {
    if (!value.IsNumber()) return std::nullopt;
    double d = value.Number();
    // The range is tested before the cast, because converting a double that no float can hold is
    // undefined. 1e39 gives nothing.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace eng
