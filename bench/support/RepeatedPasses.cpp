#include "bench/support/RepeatedPasses.h"

#include <memory>

#include "drawing/GraphicsContext.h"
#include "drawing/PixelImage.h"
#include "drawing/RendererFactory.h"

namespace kit {

void paintPassesRepeatedly(benchmark::State& state, std::string_view renderer, NSSize size,
                           const std::function<void()>& draw) {
    Result<std::unique_ptr<Renderer>> made = RendererFactory::make(renderer);
    if (!made) return state.SkipWithError(made.error().message.c_str());
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    Result<PixelImage> image = PixelImage::make(width, height);
    if (!image) return state.SkipWithError(image.error().message.c_str());
    const PixelRect whole{0, 0, width, height};
    for (auto _ : state) {
        const Result<void> painted =
            (*made)->paint(*image, {&whole, 1}, [&](DrawingBackend& backend) {
                GraphicsContext context(backend);
                draw();
            });
        if (!painted) {
            state.SkipWithError(painted.error().message.c_str());
            break;
        }
    }
    benchmark::DoNotOptimize(image->pixel(width / 2, height / 2));
}

}  // namespace kit
