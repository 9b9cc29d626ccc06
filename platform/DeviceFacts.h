// What the game may ask about the device it runs on: its language, the platform's name, and the screen
// size and density, behind one interface so that tests and the command line can stand in other values.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SystemLanguage.h"

namespace platform {

class IDeviceFacts {
public:
    virtual ~IDeviceFacts() = default;
    virtual SystemLanguage Language() const = 0;
    // "Linux" on this build; the game compares it with its per-platform configuration entries.
    virtual std::string PlatformName() const = 0;
    // Screen size in physical pixels, and physical pixels per density-independent unit.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float ScreenDensity() const = 0;
};

// Every fact that is set replaces the underlying one; unset ones pass through.
struct DeviceFactsOverride {
    std::optional<SystemLanguage> language;
    std::optional<std::string> platformName;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<float> screenDensity;
};

// The desktop's own facts: the language from LC_ALL, LC_MESSAGES or LANG (the first one set; English
// when none names a language), the platform "Linux", and a phone-shaped 1080 x 1920 screen at density
// 1 until the window layer reports the real display through OverrideDeviceFacts.
class DesktopDeviceFacts final : public IDeviceFacts {
public:
    SystemLanguage Language() const override;
    std::string PlatformName() const override { return "Linux"; }
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
    float ScreenDensity() const override { return 1.0f; }
};

// Fixed facts, for tests: starts as an English Linux device with a 1080 x 1920 screen at density 1.
class FixedDeviceFacts final : public IDeviceFacts {
public:
    SystemLanguage Language() const override { return language; }
    std::string PlatformName() const override { return platformName; }
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    float ScreenDensity() const override { return screenDensity; }

    SystemLanguage language = SystemLanguage::English;
    std::string platformName = "Linux";
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDensity = 1.0f;
};

// The process-wide facts: DesktopDeviceFacts until SetDeviceFacts installs others, with the layered
// override applied on top. Main thread, like every reader of them.
const IDeviceFacts& DeviceFacts();
// Installs the underlying facts (nullptr: back to DesktopDeviceFacts); the override stays.
void SetDeviceFacts(std::unique_ptr<IDeviceFacts> facts);
// Merges into the current override: fields set here replace those set before.
void OverrideDeviceFacts(const DeviceFactsOverride& values);
void ClearDeviceFactsOverride();

// Parses "WIDTHxHEIGHT" with both positive (for a --screen option); nullopt otherwise.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text);

}  // namespace platform
