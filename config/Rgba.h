// An 8-bit-per-channel colour as designers write it in configuration ("#RRGGBB" or "#RRGGBBAA"), read into
// engine colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Orlix {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // Nothing unless `text` is '#' followed by exactly 6 or 8 hexadecimal digits.
    static std::optional<Rgba> FromHex(std::string_view text);
    // "#RRGGBBAA", upper case.
    std::string ToHex() const;
    engine::Color ToColor() const { return engine::Color::FromRgba8(r, g, b, a); }

    bool operator==(const Rgba&) const = default;
};

}  // namespace Orlix
