#include "player/JsonModule.h"

namespace Orlix {

std::string JsonModule::Write(const platform::OrderedJson& document) {
    // Records only hold text the game produced; a stray invalid UTF-8 byte must not abort a save.
    return document.dump(-1, ' ', false, platform::OrderedJson::error_handler_t::replace);
}

platform::Result<platform::OrderedJson> JsonModule::Read(std::string_view text) {
    try {
        return platform::OrderedJson::parse(text.begin(), text.end());
    } catch (const platform::OrderedJson::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which may be a decrypted record.
        return platform::Fail("is malformed at byte " + std::to_string(e.byte));
    } catch (const platform::OrderedJson::exception& e) {
        return platform::Fail("is malformed (error " + std::to_string(e.id) + ")");
    }
}

}  // namespace Orlix
