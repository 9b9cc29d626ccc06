// The typed key-value storage every persisted value of the game goes through: ints, bools, floats,
// strings and records (as JSON text), and an explicit flush to the device.
//
// Two implementations sit on the settings store: PlayerPrefsModule (values as they are) and
// SecurePlayerPrefsModule (hashed keys, encrypted and checked values). Every getter answers the
// caller's default for a missing key or for a value that cannot be read. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "player/IJsonService.h"

namespace Orlix {

class IDataService {
public:
    virtual ~IDataService() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Stores the record's JSON text as a string.
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, Json().ToJson(value));
    }

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    // Read as an int with default -1: -1 gives defaultValue, 0 false, anything else true.
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    // The stored string read as T; defaultValue when it is empty or reads as nothing. A text that is
    // not JSON or does not fit T counts as damaged (see GetAcceptedString).
    template <class T>
    T GetObject(std::string_view key, T defaultValue) {
        std::optional<T> stored = GetCheckedObject<T>(key, {});
        return stored ? std::move(*stored) : std::move(defaultValue);
    }
    // GetObject with the caller's check of the parsed record (ranges, say): a record it refuses counts
    // as damaged like one that does not parse, so an older generation is read instead. `check` sees
    // the record and the document it was read from. Nothing when no generation holds one it takes.
    template <class T>
    using RecordCheck = std::function<platform::Result<void>(const T& record, const platform::OrderedJson& document)>;
    template <class T>
    std::optional<T> GetCheckedObject(std::string_view key, const RecordCheck<T>& check) {
        std::optional<T> parsed;
        const std::string text =
            GetAcceptedString(key, [&](const std::string& candidate) -> platform::Result<void> {
                auto checked = Json().template FromJsonChecked<T>(candidate);
                if (!checked) {
                    return platform::Fail(checked.error());
                }
                if (check && *checked) {
                    const auto document = Json().Read(candidate);
                    if (const auto taken = check(**checked, *document); !taken) {
                        return taken;
                    }
                }
                parsed = std::move(*checked);
                return platform::Ok();
            });
        return !text.empty() ? std::move(parsed) : std::nullopt;
    }

    // A caller's check of a stored string: fails naming what is wrong without quoting the value.
    using Accept = std::function<platform::Result<void>(const std::string& value)>;
    // The stored string when `accept` takes it, else empty with one error line naming the key. Stores
    // that keep an older generation read the key from it instead of giving up.
    virtual std::string GetAcceptedString(std::string_view key, const Accept& accept) {
        std::string text = GetString(key, "");
        if (text.empty()) {
            return text;
        }
        if (const auto taken = accept(text); !taken) {
            platform::LogError("stored \"" + std::string(key) + "\" " + taken.error() +
                               "; it reads as missing");
            return {};
        }
        return text;
    }

    // Writes the settings store to the device (a failure is logged there; values stay in memory).
    virtual void Save() = 0;
    // Kept for hosts whose storage loads asynchronously; these stores are loaded already, so it does
    // nothing and never calls back.
    virtual void Load(std::function<void(bool)> callback) = 0;
    virtual bool HasKey(std::string_view key) = 0;

protected:
    virtual IJsonService& Json() = 0;
};

}  // namespace Orlix
