// The plain data service: every call goes straight to the settings store with the same key, values
// stored as they are (bools as 1 or 0, records as JSON text).
#pragma once

#include "platform/SettingsStore.h"
#include "player/IDataService.h"

class PlayerPrefsModule final : public Orlix::IDataService {
public:
    // Both are borrowed and must outlive the module.
    PlayerPrefsModule(platform::SettingsStore& store, IJsonService& json) : m_Store(store), m_Json(json) {}

    void SetInt(std::string_view key, int value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void Save() override;
    void Load(std::function<void(bool)> callback) override;
    bool HasKey(std::string_view key) override;

protected:
    IJsonService& Json() override { return m_Json; }

private:
    platform::SettingsStore& m_Store;
    IJsonService& m_Json;
};
