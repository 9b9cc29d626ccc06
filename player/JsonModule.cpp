#include "player/JsonModule.h"

namespace Orlix {

std::string JsonModule::Write(const platform::OrderedJson& document) {
    // Records only hold text the game produced; a stray invalid UTF-8 byte must not abort a save.
    return document.dump(-1, ' ', false, platform::OrderedJson::error_handler_t::replace);
}

std::optional<platform::OrderedJson> JsonModule::Read(std::string_view text, std::string& error) {
    error.clear();
    try {
        return platform::OrderedJson::parse(text.begin(), text.end());
    } catch (const platform::OrderedJson::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which may be a decrypted record.
        error = "is malformed at byte " + std::to_string(e.byte);
        return std::nullopt;
    } catch (const platform::OrderedJson::exception& e) {
        error = "is malformed (error " + std::to_string(e.id) + ")";
        return std::nullopt;
    }
}

}  // namespace Orlix
