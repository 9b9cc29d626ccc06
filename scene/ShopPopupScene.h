// The authored tree of the shop popup: its frame, tabs, paged grids, cell template and buttons.
#pragma once

namespace engine {
class GameObject;
}

class PopupShopTab;

namespace scene {

// Builds "PopupShopTab" (switched off) under the popup container and wires its parts.
PopupShopTab* BuildShopPopup(engine::GameObject* popups);

// The drawing of one shop item (a tube skin preview, or a theme's picture and name) as a child
// `name` of `parent`, the size of a grid cell times `scale`; it carries its ShopTabItemContent.
// The grid cells and the received-item card draw their items with it.
engine::GameObject* BuildShopItemContent(engine::GameObject* parent, const char* name, float scale);

// The screen layer's shop-item hooks: items drawn as the shop's cells draw them, tube skins placed
// by the shop's order.
void InstallShopItemHooks();

}  // namespace scene
