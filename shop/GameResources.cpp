/*
 * Looks up tube skins by index, with an answer for an empty catalogue too.
 */
#include "shop/GameResources.h"

namespace Orlix {

const TubeSkinConfig& GameResources::GetTubeSkinConfig(int index) const {
    if (listTube.empty()) {
        static const TubeSkinConfig kEmpty;
        return kEmpty;
    }
    const int size = static_cast<int>(listTube.size());
    // The second modulo brings negatives into range: with 5 skins, -1 gives 4 and 7 gives 2.
    return listTube[static_cast<std::size_t>(((index % size) + size) % size)].tubePrefab;
}

float GameResources::LayerHeight(int index) const {
    if (index < 0 || index >= static_cast<int>(listTube.size())) {
        return kUnknownSkinLayerHeight;
    }
    return listTube[static_cast<std::size_t>(index)].layerHeight;
}

}  // namespace Orlix
