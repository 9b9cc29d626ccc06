// Cost of drawing the cosmetics art on first use: one glass row (front and back), one theme's tiled
// pattern and top decoration. The game draws these when a skin or theme is first shown, so they
// bound the hitch of opening a level or switching a skin in the shop.
#include <benchmark/benchmark.h>

#include <string>

#include "shop/GameResourcesLoader.h"
#include "shop/GlassPainter.h"
#include "shop/ThemeArt.h"

namespace {

const GameResourcesLoader::Catalogues& Catalogues() {
    static const GameResourcesLoader::Catalogues result = [] {
        auto loaded = GameResourcesLoader::LoadDefault();
        return loaded ? *loaded : GameResourcesLoader::Catalogues{};
    }();
    return result;
}

void BM_GlassRow(benchmark::State& state) {
    const auto& shapes = Catalogues().shapes;
    if (shapes.empty()) {
        state.SkipWithError("catalogues not found");
        return;
    }
    const TubeSkinShape& shape = shapes[static_cast<std::size_t>(state.range(0)) % shapes.size()];
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlassPainter::Front(shape, 4, shape.layerHeight));
        benchmark::DoNotOptimize(GlassPainter::Back(shape, 4, shape.layerHeight));
    }
}
BENCHMARK(BM_GlassRow)->Arg(0)->Arg(5)->Arg(19)->Unit(benchmark::kMillisecond);

void BM_ThemeBackdrop(benchmark::State& state) {
    const auto& styles = Catalogues().styles;
    if (styles.empty()) {
        state.SkipWithError("catalogues not found");
        return;
    }
    const ThemeStyle& style = styles[static_cast<std::size_t>(state.range(0)) % styles.size()];
    for (auto _ : state) {
        benchmark::DoNotOptimize(ThemeArt::Tile(style));
        benchmark::DoNotOptimize(ThemeArt::Top(style));
    }
}
BENCHMARK(BM_ThemeBackdrop)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
