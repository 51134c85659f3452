/*
 * Blends, compares and prints colours and converts them to and from hex text. Channels are floats
 * where 1 corresponds to byte 255; FromHex divides by 255 and ToHex clamps, scales and rounds
 * back, so a parsed colour is written with the same bytes, in the eight-digit form.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

#include <cstdio>
#include <ostream>

namespace Engine {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Real digits are 0 to 15, so a negative result marks a bad character for FromHex.
    return -1;
}

int ToByte(float component)
{
    return Mathf::RoundToInt(Mathf::Clamp01(component) * 255.0f);
}

} // namespace

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text)
{
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1, so the three- and six-digit forms, which fill only the first three slots,
    // come out opaque.
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < channels; ++i) {
        int value;
        if (shortForm) {
            const int d = HexDigit(text[i]);
            if (d < 0) {
                return std::nullopt;
            }
            // Same as writing the digit twice: 8 gives 136, which is hex 88, and F gives the full
            // 255.
            value = d * 17;
        } else {
            const int hi = HexDigit(text[2 * i]);
            const int lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            value = hi * 16 + lo;
        }
        values[i] = static_cast<float>(value) / 255.0f;
    }
    return Color(values[0], values[1], values[2], values[3]);
}

std::string Color::ToHex() const
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buffer;
}

bool operator==(const Color& x, const Color& y)
{
    // Far below one byte step of about 0.0039, so neighbouring byte values still compare as
    // different.
    constexpr float tolerance = 1e-5f;
    return Mathf::Abs(x.r - y.r) < tolerance && Mathf::Abs(x.g - y.g) < tolerance && Mathf::Abs(x.b - y.b) < tolerance
        && Mathf::Abs(x.a - y.a) < tolerance;
}

std::ostream& operator<<(std::ostream& os, const Color& c)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                  static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
    return os << buffer;
}

} // namespace Engine
