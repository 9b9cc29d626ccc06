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
#include "platform/Result.h"

namespace Orlix {

class IJsonService {
public:
    virtual ~IJsonService() = default;

    // The text of a document (compact).
    virtual std::string Write(const platform::OrderedJson& document) = 0;
    // The document a text holds, or why not ("is malformed at byte 12"; no excerpt).
    virtual platform::Result<platform::OrderedJson> Read(std::string_view text) = 0;

    template <class T>
    std::string ToJson(const T& value) {
        return Write(platform::ToJsonValue(value));
    }

    // The value a text holds; nullopt ("nothing") for an empty text and for JSON null. A text that is
    // not valid JSON or does not fit T fails, with a position or a member path (never an excerpt of
    // the text, which may have been decrypted).
    template <class T>
    platform::Result<std::optional<T>> FromJsonChecked(std::string_view text) {
        if (text.empty()) {
            return std::optional<T>();
        }
        const auto document = Read(text);
        if (!document) {
            return platform::Fail(document.error());
        }
        if (document->is_null()) {
            return std::optional<T>();
        }
        T value{};
        if (std::string error; !platform::FromJsonValue(*document, value, error, "")) {
            return platform::Fail("does not fit its record: " + error);
        }
        return std::optional<T>(std::move(value));
    }

    // FromJsonChecked, with a malformed or unfitting text logged as one error line.
    template <class T>
    std::optional<T> FromJson(std::string_view text) {
        auto value = FromJsonChecked<T>(text);
        if (!value) {
            platform::LogError("stored JSON " + value.error());
            return std::nullopt;
        }
        return std::move(*value);
    }
};

// Inert JSON service: writes nothing and reads nothing (every text reads as null), for hosts without a
// JSON library.
class NullJsonService final : public IJsonService {
public:
    std::string Write(const platform::OrderedJson&) override { return {}; }
    platform::Result<platform::OrderedJson> Read(std::string_view) override {
        return platform::OrderedJson();
    }
};

}  // namespace Orlix
