// A pass repaints only where it can paint other pixels than the pass before it: after every
// pass the picture must be, in every pixel, the one that painting the pass whole gives, with
// every renderer of the build. The savers: Quenridge, whose shapes drift, spin and die; a
// view whose shapes reach past its edges and that paints no background, so that its passes
// pile up; one that fills, on a background, with shapes that stand still while others leave
// the middle of the list; and Mirvane, whose passes never change.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Screen Savers/Mirvane/MirvaneView.h"
#include "Screen Savers/Quenridge/QuenridgeView.h"
#include "drawing/GraphicsContext.h"
#include "drawing/OperationList.h"
#include "drawing/RendererFactory.h"
#include "platform/appkit/NSScreen.h"
#include "platform/foundation/RunLoop.h"
#include "tests/saver-host/DriftingShapesView.h"
#include "tests/support/RendererDisplay.h"
#include "tests/support/ResultChecks.h"
#include "tools/saver-host/SaverSession.h"

namespace kit::test {

namespace {

[[maybe_unused]] const ::testing::Environment* const display =
    ::testing::AddGlobalTestEnvironment(new RendererDisplay);

struct Saver {
    const char* name;
    std::function<SaverViewPointer(NSRect)> make;
    NSSize size;
    /// The largest screen, from which Quenridge scales its shapes.
    NSSize screen;
    int frames;
    /// The view's size from half-way on, if it changes.
    std::optional<NSSize> resizedTo;
    /// The most of the picture that the passes after the first may repaint, on average: the
    /// check means something only if they repaint much less than all of it.
    double mostRepainted;
};

template <class View>
SaverViewPointer made(NSRect frame, const std::function<void(View&)>& setUp = {}) {
    auto view = NSView::make<View>(frame, false);
    if (view && setUp) setUp(*view);
    return SaverViewPointer(view.release());
}

const Saver savers[] = {
    {"Quenridge 480x270",
     [](NSRect f) { return made<QuenridgeView>(f); },
     {480, 270},
     {1920, 1080},
     300,
     std::nullopt,
     0.2},
    {"Quenridge 301x403, then 360x200",
     [](NSRect f) { return made<QuenridgeView>(f); },
     {301, 403},
     {1280, 1024},
     300,
     NSSize{360, 200},
     0.3},
    {"past its edges, no background",
     [](NSRect f) {
         return made<DriftingShapesView>(f, [](DriftingShapesView& v) { v.background = false; });
     },
     {480, 360},
     {480, 360},
     120,
     std::nullopt,
     0.6},
    {"filling",
     [](NSRect f) {
         return made<DriftingShapesView>(f, [](DriftingShapesView& v) { v.fills = true; });
     },
     {300, 200},
     {300, 200},
     120,
     std::nullopt,
     0.3},
    {"Mirvane",
     [](NSRect f) { return made<MirvaneView>(f); },
     {320, 240},
     {320, 240},
     30,
     NSSize{300, 260},
     0},
};

/// The reference: each pass painted whole onto the picture the passes before left.
class WholeRedraw {
  public:
    explicit WholeRedraw(Renderer& renderer) : renderer_(renderer) {}

    void resize(NSSize size) {
        image_ =
            required(PixelImage::make(static_cast<int>(size.width), static_cast<int>(size.height)));
    }
    void paint(ScreenSaverView& view) {
        OperationList pass;
        {
            GraphicsContext context(pass);
            view.drawRect(view.bounds());
        }
        const PixelRect all{0, 0, image_.width(), image_.height()};
        ASSERT_TRUE(renderer_.paint(image_, {&all, 1},
                                    [&](DrawingBackend& backend) { pass.replay(backend); }));
    }
    const PixelImage& image() const { return image_; }

  private:
    Renderer& renderer_;
    PixelImage image_;
};

/// The number of pixels in which the two pictures differ, the first few reported.
int differences(const PixelImage& shown, const PixelImage& whole, std::uint64_t pass) {
    if (shown.width() != whole.width() || shown.height() != whole.height()) {
        ADD_FAILURE() << "pass " << pass << ": a picture of the wrong size";
        return 1;
    }
    int wrong = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (shown.pixel(x, y) == whole.pixel(x, y) || ++wrong > 3) continue;
            ADD_FAILURE() << "pass " << pass << ", pixel " << x << "," << y << ": " << std::hex
                          << shown.pixel(x, y) << " where the whole redraw has "
                          << whole.pixel(x, y);
        }
    }
    return wrong;
}

double areaOf(std::span<const PixelRect> rects) {
    double area = 0;
    for (const PixelRect& r : rects) area += static_cast<double>(r.width) * r.height;
    return area;
}

class PartialRedraw : public testing::TestWithParam<std::string> {};

TEST_P(PartialRedraw, LeavesThePictureOfAWholeRedrawAfterEveryPass) {
    const std::unique_ptr<Renderer> reference = required(RendererFactory::make(GetParam()));
    for (const Saver& saver : savers) {
        SCOPED_TRACE(saver.name);
        const ScopedOverride<NSScreen::Source> screens(std::vector<NSRect>{{{0, 0}, saver.screen}});
        PassOutput output({.paint = true, .renderer = GetParam()});
        WholeRedraw whole(*reference);
        SaverViewPointer made = saver.make({{0, 0}, saver.size});
        ASSERT_TRUE(made);
        ScreenSaverView& view = *made;
        SaverSession session(std::move(made), output);
        whole.resize(saver.size);

        RunLoop& loop = RunLoop::current();
        const Nanoseconds origin = loop.now();
        const FrameSchedule schedule = session.begin(0);
        whole.paint(view);
        double repainted = 0;
        int wrong = 0;
        for (int frame = 1; frame <= saver.frames && wrong == 0; ++frame) {
            const std::span<const PixelRect> changes = output.takeChanges();
            if (frame > 1)
                repainted +=
                    areaOf(changes) / (view.bounds().size.width * view.bounds().size.height);
            if (frame == saver.frames / 2 && saver.resizedTo) {
                session.resize(*saver.resizedTo, schedule.dueTime(frame));
                whole.resize(*saver.resizedTo);
                whole.paint(view);
                output.takeChanges();
            }
            const Nanoseconds due = schedule.dueTime(frame);
            loop.advanceTo(origin + due);
            // Every frame shows a pass, also of a view that does not ask for one.
            view.setNeedsDisplay(true);
            session.frame(due);
            whole.paint(view);
            wrong = differences(*output.picture(), whole.image(), output.passCount() - 1);
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_LE(repainted / (saver.frames - 1), saver.mostRepainted);
        session.end();
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, PartialRedraw, testing::ValuesIn(RendererFactory::names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace

}  // namespace kit::test
