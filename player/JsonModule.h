// The JSON service of the game over nlohmann/json: compact text, strict parsing.
#pragma once

#include "player/IJsonService.h"

namespace Orlix {

class JsonModule final : public IJsonService {
public:
    std::string Write(const platform::OrderedJson& document) override;
    platform::Result<platform::OrderedJson> Read(std::string_view text) override;
};

}  // namespace Orlix
