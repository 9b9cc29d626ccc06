// The data service over any key-value backend with int, float and string slots: the one place that
// turns bools into ints, reads them back, and forwards every call under the caller's key.
//
// `Backend` is the settings store itself (a reference, plain values) or SecurityPlayerPrefs (hashed
// keys, encrypted values); both are borrowed from or built over a settings store that outlives the
// service.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"
#include "player/IDataService.h"

namespace Orlix {

template <class Backend>
class KeyValueDataService : public Orlix::IDataService {
public:
    KeyValueDataService(platform::SettingsStore& store, IJsonService& json)
        : m_Backend(store), m_Json(json) {}

    void SetInt(std::string_view key, int value) override { m_Backend.SetInt(key, value); }
    void SetBool(std::string_view key, bool value) override { m_Backend.SetInt(key, value ? 1 : 0); }
    void SetFloat(std::string_view key, float value) override { m_Backend.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { m_Backend.SetString(key, value); }

    int GetInt(std::string_view key, int defaultValue) override {
        return m_Backend.GetInt(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue) override {
        const int value = m_Backend.GetInt(key, -1);
        return value == -1 ? defaultValue : value != 0;
    }
    float GetFloat(std::string_view key, float defaultValue) override {
        return m_Backend.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return m_Backend.GetString(key, defaultValue);
    }

    void Save() override { m_Backend.Save(); }
    void Load(std::function<void(bool)>) override {}
    bool HasKey(std::string_view key) override { return m_Backend.HasKey(key); }

    std::string GetAcceptedString(std::string_view key, const Accept& accept) override {
        if constexpr (requires { m_Backend.GetSecurityValue(key, accept); }) {
            return m_Backend.GetSecurityValue(key, accept);
        } else {
            return IDataService::GetAcceptedString(key, accept);
        }
    }

protected:
    IJsonService& Json() override { return m_Json; }

private:
    Backend m_Backend;
    IJsonService& m_Json;
};

}  // namespace Orlix
