/*
 * Passes typed reads and writes on to the secure preferences object, which does the hashing,
 * encryption and checking. Booleans have no form of their own there and travel as integers.
 */
#include "player/SecurePlayerPrefsModule.h"

void SecurePlayerPrefsModule::SetInt(std::string_view key, int value) {
    m_Prefs.SetInt(key, value);
}
void SecurePlayerPrefsModule::SetBool(std::string_view key, bool value) {
    m_Prefs.SetInt(key, value ? 1 : 0);
}
void SecurePlayerPrefsModule::SetFloat(std::string_view key, float value) {
    m_Prefs.SetFloat(key, value);
}
void SecurePlayerPrefsModule::SetString(std::string_view key, std::string_view value) {
    m_Prefs.SetString(key, value);
}

int SecurePlayerPrefsModule::GetInt(std::string_view key, int defaultValue) {
    return m_Prefs.GetInt(key, defaultValue);
}

// -1 serves as the marker for "nothing readable stored". SetBool() writes only 0 or 1, so its
// values cannot collide with it: 0 gives false, 1 gives true, and a missing entry gives the
// default.
bool SecurePlayerPrefsModule::GetBool(std::string_view key, bool defaultValue) {
    const int value = m_Prefs.GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

float SecurePlayerPrefsModule::GetFloat(std::string_view key, float defaultValue) {
    return m_Prefs.GetFloat(key, defaultValue);
}

std::string SecurePlayerPrefsModule::GetString(std::string_view key, std::string_view defaultValue) {
    return m_Prefs.GetString(key, defaultValue);
}

void SecurePlayerPrefsModule::Save() {
    m_Prefs.Save();
}
void SecurePlayerPrefsModule::Load(std::function<void(bool)>) {}
bool SecurePlayerPrefsModule::HasKey(std::string_view key) {
    return m_Prefs.HasKey(key);
}
