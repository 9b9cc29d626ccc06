// The JSON reader and writer the data services use for stored records, mapping members by field name.
//
// Records describe their fields once with platform::JsonRecord (platform/JsonRecord.h); ToJson and
// FromJson work for every such record, and for lists, optionals and plain values. The hub binds the
// real JsonModule; NullJsonService is the inert stand-in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonRecord.h"
#include "platform/Log.h"

namespace Orlix {

class IJsonService {
public:
    virtual ~IJsonService() = default;

    // The text of a document (compact).
    virtual std::string Write(const platform::OrderedJson& document) = 0;
    // The document a text holds, or nullopt with `error` set ("is malformed at byte 12"; no excerpt).
    virtual std::optional<platform::OrderedJson> Read(std::string_view text, std::string& error) = 0;

    template <class T>
    std::string ToJson(const T& value) {
        return Write(platform::ToJsonValue(value));
    }

    // The value a text holds; nullopt ("nothing") for an empty text, for JSON null, and for text that
    // is not valid JSON or does not fit T. The last two set `error` (a position or a member path, never
    // an excerpt of the text, which may have been decrypted); the first two leave it empty.
    template <class T>
    std::optional<T> FromJsonChecked(std::string_view text, std::string& error) {
        error.clear();
        if (text.empty()) {
            return std::nullopt;
        }
        const auto document = Read(text, error);
        if (!document || document->is_null()) {
            return std::nullopt;
        }
        T value{};
        if (!platform::FromJsonValue(*document, value, error, "")) {
            error = "does not fit its record: " + error;
            return std::nullopt;
        }
        return value;
    }

    // FromJsonChecked, with a malformed or unfitting text logged as one error line.
    template <class T>
    std::optional<T> FromJson(std::string_view text) {
        std::string error;
        auto value = FromJsonChecked<T>(text, error);
        if (!error.empty()) {
            platform::LogError("stored JSON " + error);
        }
        return value;
    }
};

// Inert JSON service: writes nothing and reads nothing, for hosts without a JSON library.
class NullJsonService final : public IJsonService {
public:
    std::string Write(const platform::OrderedJson&) override { return {}; }
    std::optional<platform::OrderedJson> Read(std::string_view, std::string& error) override {
        error.clear();
        return std::nullopt;
    }
};

}  // namespace Orlix
