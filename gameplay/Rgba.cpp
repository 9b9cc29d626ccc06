/*
 * Converts colours between text and four bytes: parsing checks the length and the leading #, then
 * reads pairs of hex digits, and writing gives the eight-digit upper-case form.
 */
#include "gameplay/Rgba.h"

#include <fmt/format.h>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Rgba> Rgba::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so the six-digit form is opaque: "#FF8000" gives 255, 128, 0, 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        // One bad digit rejects the whole text.
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[channel] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

std::string Rgba::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", r, g, b, a);
}
