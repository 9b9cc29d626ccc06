/*
 * Answers questions about the device from two layers: an optional override per value, and a
 * replaceable base that supplies the rest. Both live in one process-wide object, which
 * DeviceFacts() returns by reference. Replacing the base or changing the override therefore shows
 * through references already held.
 */
#include "platform/DeviceFacts.h"

#include <charconv>
#include <cstdlib>

namespace platform {
namespace {

// Applies the override over whatever facts are installed.
class LayeredFacts final : public IDeviceFacts {
public:
    // value_or evaluates its argument first, so the base is asked even when an override wins.
    SystemLanguage Language() const override { return over.language.value_or(base->Language()); }
    std::string PlatformName() const override { return over.platformName.value_or(base->PlatformName()); }
    int ScreenWidth() const override { return over.screenWidth.value_or(base->ScreenWidth()); }
    int ScreenHeight() const override { return over.screenHeight.value_or(base->ScreenHeight()); }
    float ScreenDensity() const override { return over.screenDensity.value_or(base->ScreenDensity()); }

    // Must not be null, since the getters dereference it unchecked; SetDeviceFacts keeps this by
    // putting desktop facts in place of a null pointer.
    std::unique_ptr<IDeviceFacts> base = std::make_unique<DesktopDeviceFacts>();
    DeviceFactsOverride over;
};

LayeredFacts& Layered() {
    // Built on first use, so it is ready even for a caller running during static initialisation.
    static LayeredFacts facts;
    return facts;
}

}  // namespace

SystemLanguage DesktopDeviceFacts::Language() const {
    // The first variable with a value decides, in the usual locale precedence. If its text cannot
    // be parsed the answer is Unknown, and later variables are not tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string_view text(value);
        // "C" and "POSIX" name no language.
        if (text == "C" || text == "POSIX" || text.starts_with("C.")) {
            return SystemLanguage::English;
        }
        return ParseSystemLanguage(text).value_or(SystemLanguage::Unknown);
    }
    return SystemLanguage::English;
}

const IDeviceFacts& DeviceFacts() {
    return Layered();
}

void SetDeviceFacts(std::unique_ptr<IDeviceFacts> facts) {
    Layered().base = facts ? std::move(facts) : std::make_unique<DesktopDeviceFacts>();
}

void OverrideDeviceFacts(const DeviceFactsOverride& values) {
    // Merges rather than replaces: setting a width and later only a language keeps the width.
    // Dropping a value takes ClearDeviceFactsOverride.
    auto& over = Layered().over;
    if (values.language) {
        over.language = values.language;
    }
    if (values.platformName) {
        over.platformName = values.platformName;
    }
    if (values.screenWidth) {
        over.screenWidth = values.screenWidth;
    }
    if (values.screenHeight) {
        over.screenHeight = values.screenHeight;
    }
    if (values.screenDensity) {
        over.screenDensity = values.screenDensity;
    }
}

void ClearDeviceFactsOverride() {
    Layered().over = {};
}

std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    auto parse = [](std::string_view part, int& out) {
        // from_chars stops at the first character that is not a digit, so the end test refuses
        // leftovers: "800x600x2" fails on "600x2". Overflow is reported in ec, and an empty part
        // fails too.
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out > 0;
    };
    int width = 0;
    int height = 0;
    if (!parse(text.substr(0, x), width) || !parse(text.substr(x + 1), height)) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

}  // namespace platform
