/*
 * Forwards each call to m_Store under the caller's key, with bools carried in int slots as 1 or 0.
 */
#include "player/PlayerPrefsModule.h"

void PlayerPrefsModule::SetInt(std::string_view key, int value) {
    m_Store.SetInt(key, value);
}
void PlayerPrefsModule::SetBool(std::string_view key, bool value) {
    m_Store.SetInt(key, value ? 1 : 0);
}
void PlayerPrefsModule::SetFloat(std::string_view key, float value) {
    m_Store.SetFloat(key, value);
}
void PlayerPrefsModule::SetString(std::string_view key, std::string_view value) {
    m_Store.SetString(key, value);
}

int PlayerPrefsModule::GetInt(std::string_view key, int defaultValue) {
    return m_Store.GetInt(key, defaultValue);
}

bool PlayerPrefsModule::GetBool(std::string_view key, bool defaultValue) {
    // -1 marks a missing key, which works because SetBool() writes just 1 or 0. A stored 2 reads
    // as true, and a stored -1 gives defaultValue.
    const int value = m_Store.GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

float PlayerPrefsModule::GetFloat(std::string_view key, float defaultValue) {
    return m_Store.GetFloat(key, defaultValue);
}

std::string PlayerPrefsModule::GetString(std::string_view key, std::string_view defaultValue) {
    return m_Store.GetString(key, defaultValue);
}

void PlayerPrefsModule::Save() {
    m_Store.Save();
}
// Does nothing and leaves the callback uncalled, so a caller must not wait for it.
void PlayerPrefsModule::Load(std::function<void(bool)>) {}
bool PlayerPrefsModule::HasKey(std::string_view key) {
    return m_Store.HasKey(key);
}
