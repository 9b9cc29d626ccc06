// One button of the language popup: the language it stands for, its button and its caption.
//
// The caption names the language in that language itself (it is never translated).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SystemLanguage.h"

namespace Orlix {

class ButtonLanguage final : public engine::Cloneable<ButtonLanguage, engine::Behaviour> {
public:
    ButtonLanguage() = default;
    ButtonLanguage(const ButtonLanguage& other) = default;

    platform::SystemLanguage languageName = platform::SystemLanguage::English;
    engine::ObjectHandle<engine::Button> btn;
    engine::ObjectHandle<engine::Text> txtLanguage;
};

}  // namespace Orlix
