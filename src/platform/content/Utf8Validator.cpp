/*
 * Walks the bytes once from the front and returns the first place where they stop being valid
 * UTF-8, or nullopt at the end. The lead byte fixes the sequence length and the smallest code
 * point that length may carry; the continuation bytes then add six bits each. Range checks come
 * only after the whole sequence is assembled, because they need the finished value.
 */
#include "platform/content/Utf8Validator.h"

#include <cstdint>
#include <cstdio>

namespace Engine {

namespace {

std::string HexBytes(std::string_view bytes, std::size_t from, std::size_t count)
{
    std::string out;
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
        char buffer[8];
        // Going through unsigned char keeps a negative char from sign-extending: 0xC0 could
        // otherwise print as 0xFFFFFFC0.
        std::snprintf(buffer, sizeof buffer, "%s0x%02X", out.empty() ? "" : " ",
                      static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
        out += buffer;
    }
    return out;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

} // namespace

std::optional<Utf8Validator::Fault> Utf8Validator::FindFault(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80u) {
            ++i;
            continue;
        }

        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t smallest = 0;  // below this the same code point had a shorter form
        if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            codePoint = lead & 0x1Fu;
            smallest = 0x80u;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            codePoint = lead & 0x0Fu;
            smallest = 0x800u;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            codePoint = lead & 0x07u;
            smallest = 0x10000u;
        } else if (IsContinuation(lead)) {
            return Fault{i, "continuation byte " + HexBytes(bytes, i, 1) + " without a lead byte"};
        } else {
            return Fault{i, "byte " + HexBytes(bytes, i, 1) + " never appears in UTF-8"};
        }

        for (std::size_t k = 1; k < length; ++k) {
            // Only the k bytes accepted so far are reported; the byte that broke the sequence is
            // left out, as it may start a valid one.
            if (i + k >= bytes.size() || !IsContinuation(static_cast<unsigned char>(bytes[i + k]))) {
                return Fault{i, "truncated sequence " + HexBytes(bytes, i, k) + " (expected " +
                                    std::to_string(length) + " bytes)"};
            }
            // For 0xC3 0xA9, 0x03 shifted by six is 0xC0, and 0x29 from the second byte makes it
            // U+00E9.
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
        }

        if (codePoint < smallest) {
            return Fault{i, "overlong encoding " + HexBytes(bytes, i, length)};
        }
        if (codePoint >= 0xD800u && codePoint <= 0xDFFFu) {
            return Fault{i, "UTF-16 surrogate " + HexBytes(bytes, i, length) + " encoded as UTF-8"};
        }
        // Four bytes can hold more than Unicode defines: 0xF4 0x90 0x80 0x80 gives 0x110000.
        if (codePoint > 0x10FFFFu) {
            return Fault{i, "code point above U+10FFFF " + HexBytes(bytes, i, length)};
        }
        i += length;
    }
    return std::nullopt;
}

} // namespace Engine
