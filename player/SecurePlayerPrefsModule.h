// The secure data service: every value goes through SecurityPlayerPrefs (hashed key, encrypted and
// checked value); records are stored as their JSON text.
#pragma once

#include "player/IDataService.h"
#include "player/SecurityPlayerPrefs.h"

class SecurePlayerPrefsModule final : public Orlix::IDataService {
public:
    // Both are borrowed and must outlive the module.
    SecurePlayerPrefsModule(platform::SettingsStore& store, IJsonService& json)
        : m_Prefs(store), m_Json(json) {}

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
    SecurityPlayerPrefs m_Prefs;
    IJsonService& m_Json;
};
