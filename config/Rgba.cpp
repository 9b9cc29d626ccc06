/*
 * Converts between hexadecimal colour text and 8-bit channels, treating alpha as optional on input
 * but writing it on output.
 */
#include "config/Rgba.h"

#include <fmt/format.h>

#include "platform/Crypto.h"

namespace Orlix {

std::optional<Rgba> Rgba::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return std::nullopt;
    }
    const auto bytes = platform::crypto::HexDecode(text.substr(1));
    if (!bytes) {
        return std::nullopt;
    }
    const auto channel = [&](std::size_t i) { return static_cast<std::uint8_t>((*bytes)[i]); };
    // Six digits decode to three bytes, so alpha becomes 255: "#FFD640" gives 255, 214, 64, 255.
    return Rgba{channel(0), channel(1), channel(2), bytes->size() == 4 ? channel(3) : std::uint8_t{255}};
}

std::string Rgba::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", r, g, b, a);
}

}  // namespace Orlix
