// The authored tree of the shop popup: its frame, tabs, paged grids, cell template and buttons.
#pragma once

namespace engine {
class GameObject;
}

namespace Orlix {

class PopupShopTab;

namespace scene {

// Builds "PopupShopTab" (switched off) under the popup container and wires its parts.
PopupShopTab* BuildShopPopup(engine::GameObject* popups);

}  // namespace scene

}  // namespace Orlix
