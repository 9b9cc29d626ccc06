// The online popups of the popup container: the gift-code popup and the developer log viewer, laid
// out and dressed like the other popups.
#pragma once

namespace engine {
class GameObject;
}

namespace Orlix::scene {

// Both popups, built switched off below `popups` (the popup container).
void BuildOnlinePopups(engine::GameObject* popups);

}  // namespace Orlix::scene
