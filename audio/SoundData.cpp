/*
 * Fills a new SoundData by resolving each file name against the assets folder and loading it.
 */
#include "audio/SoundData.h"

#include "platform/AssetPaths.h"

namespace Orlix {

SoundData SoundData::Load() {
    SoundData data;
    data.pourWater = platform::Audio().Load(platform::AssetPath(kPourWaterFile));
    data.waterInSound = platform::Audio().Load(platform::AssetPath(kWaterInFile));
    return data;
}

}  // namespace Orlix
