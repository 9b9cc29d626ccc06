/*
 * Keeps typed values in one mutex-guarded map and lazily creates the process-wide store that
 * callers reach through Settings(). Setters and DeleteKey change the map under the lock, release
 * it, then report the key through OnValueWritten. Getters take the same lock and return copies, so
 * nothing handed out points into the map. A second, separate mutex guards the global store
 * pointer.
 */
#include "platform/SettingsStore.h"

#include "platform/DataFolder.h"
#include "platform/FileSettingsStore.h"

namespace platform {

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    {
        std::lock_guard lock(m_Mutex);
        m_Values.insert_or_assign(std::string(key), Value(value));
    }
    // Called after the lock is released: m_Mutex is not recursive, so an override that reads the
    // store through a getter or Find would otherwise deadlock.
    OnValueWritten(key);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    {
        std::lock_guard lock(m_Mutex);
        m_Values.insert_or_assign(std::string(key), Value(value));
    }
    OnValueWritten(key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    {
        std::lock_guard lock(m_Mutex);
        m_Values.insert_or_assign(std::string(key), Value(std::string(value)));
    }
    OnValueWritten(key);
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return defaultValue;
    }
    // No conversion between kinds: after SetFloat("k", 2.0f), GetInt("k", 7) finds the key but
    // gets a null pointer here and returns 7.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return std::string(defaultValue);
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

// True for a value of any kind, so a typed getter can still answer its default for a key that
// exists.
bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    return m_Values.find(key) != m_Values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    {
        std::lock_guard lock(m_Mutex);
        if (const auto it = m_Values.find(key); it != m_Values.end()) {
            m_Values.erase(it);
        }
    }
    // Runs even when the key was absent and nothing was erased.
    OnValueWritten(key);
}

// Unlike DeleteKey, this does not call OnValueWritten for the removed keys.
void SettingsStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    m_Values.clear();
}

std::vector<std::string> SettingsStore::Keys() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> keys;
    keys.reserve(m_Values.size());
    for (const auto& [key, value] : m_Values) {
        keys.push_back(key);
    }
    return keys;
}

std::map<std::string, SettingsStore::Value, std::less<>> SettingsStore::Snapshot() const {
    std::lock_guard lock(m_Mutex);
    return m_Values;
}

std::optional<SettingsStore::Value> SettingsStore::Find(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Values.find(key);
    return it == m_Values.end() ? std::nullopt : std::optional<Value>(it->second);
}

void SettingsStore::Replace(std::map<std::string, Value, std::less<>> values) {
    std::lock_guard lock(m_Mutex);
    m_Values = std::move(values);
}

namespace {

std::mutex g_settingsMutex;
std::unique_ptr<SettingsStore> g_settings;

}  // namespace

// Creation happens under the lock, so two first callers cannot build two stores.
SettingsStore& Settings() {
    std::lock_guard lock(g_settingsMutex);
    if (!g_settings) {
        g_settings = std::make_unique<FileSettingsStore>(SettingsFilePath());
    }
    return *g_settings;
}

// Destroys the previous store, so references obtained earlier from Settings() dangle afterwards.
void SetSettings(std::unique_ptr<SettingsStore> store) {
    std::lock_guard lock(g_settingsMutex);
    g_settings = std::move(store);
}

}  // namespace platform
