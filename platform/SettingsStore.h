// The key-value settings store: a flat map from string keys to 32-bit ints, 32-bit floats and strings,
// held in memory and written out by Save().
//
// A key holds one kind of value at a time; setting it with another kind replaces the old value. A
// getter asked for a kind the key does not hold answers its default, as for a missing key. The map is
// guarded by a mutex so a stray call from another thread cannot corrupt it, but the game calls it from
// the main thread only. Subclasses decide where Save() writes (a file, or nowhere in tests).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class SettingsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    virtual ~SettingsStore() = default;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key in sorted order (for tools such as inspect-save --keys).
    std::vector<std::string> Keys() const;
    // A copy of the whole map, in key order.
    std::map<std::string, Value, std::less<>> Snapshot() const;

    // Writes the current values out. True on success; on failure the reason has been logged as an
    // error and every value stays in memory, so a later Save() can still succeed.
    virtual bool Save() = 0;

    // The previous good generation of the values, when this store keeps one (nullptr otherwise). It
    // is read-only by contract: writing to it changes nothing on disk.
    virtual SettingsStore* Backup() { return nullptr; }
    // Told when a value read from the current generation turned out damaged: the store keeps a copy of
    // its current data aside before anything overwrites it, and stops it from becoming the backup.
    // `why` names the key and the fault, never a value.
    virtual void KeepDamagedAside(std::string_view why) { (void)why; }
    // Told when the value stored under `key` in the current generation passed its reader's check (a
    // record that decrypts, parses and holds values the game can use).
    virtual void RecordChecked(std::string_view key) { (void)key; }
    // How messages name the current or the backup generation ("settings.json.bak").
    virtual std::string GenerationName(bool backup) const { return backup ? "backup" : "settings"; }

protected:
    // Replaces the whole map (used by loaders).
    void Replace(std::map<std::string, Value, std::less<>> values);
    // The value `key` holds, if any.
    std::optional<Value> Find(std::string_view key) const;
    // Called after a setter or DeleteKey changed `key` (outside the map's lock).
    virtual void OnValueWritten(std::string_view key) { (void)key; }

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, Value, std::less<>> m_Values;
};

// The process-wide store the game's data services sit on. Until SetSettings installs one, the first
// call opens the settings file of the data folder (DataDir()/settings.json).
SettingsStore& Settings();
// Installs the process-wide store (a MemorySettingsStore in tests); nullptr goes back to the default.
void SetSettings(std::unique_ptr<SettingsStore> store);

}  // namespace platform
