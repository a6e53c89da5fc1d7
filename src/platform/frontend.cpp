// make_frontend: the window, or its off-screen twin for --headless.
#include "platform/frontend.h"

#include "platform/fonts.h"
#include "platform/offscreen.h"
#include "platform/pacer.h"
#include "painters/view.h"
#include "platform/window_frontend.h"

namespace kl {
namespace {

// No display and no video driver: SDL's software renderer on a plain surface.
class HeadlessFrontend final : public Frontend {
public:
    explicit HeadlessFrontend(std::unique_ptr<platform::OffscreenCanvas> canvas) : canvas_(std::move(canvas)) {}
    bool poll(Scene&) override { return true; }
    bool present(const DrawList& frame) override {
        canvas_->draw(frame);
        return true;
    }
    bool screenshot(const DrawList& frame, const std::filesystem::path& file, std::string& error) override {
        return canvas_->draw_and_save_png(frame, file, error);
    }
    void wait_next_frame() override { pacer_.wait(); }
    const layout::ViewLayout* view_layout() const override { return &canvas_->view_layout(); }
    void pressed_on_canvas(double x, double y) override { canvas_->view_layout().pressed_on_canvas(x, y); }

private:
    std::unique_ptr<platform::OffscreenCanvas> canvas_;
    platform::FramePacer pacer_;
};

}  // namespace

std::unique_ptr<Frontend> make_frontend(const FrontendOptions& options, std::string& error) {
    if (!options.headless) return platform::make_window_frontend(options, error);
    std::shared_ptr<platform::Fonts> fonts = platform::Fonts::load(error);
    if (!fonts) return nullptr;
    const std::shared_ptr<platform::Fonts> warmed = fonts;
    auto canvas = platform::OffscreenCanvas::create(std::move(fonts), options.images_dir, 1.0,
                                                    options.width > 0 ? options.width : platform::kCanvasW,
                                                    options.height > 0 ? options.height : platform::kCanvasH, error);
    if (!canvas) return nullptr;
    // Every first picture draws with these three, in the order it needs them; the faces get
    // ready while the scene is built (after the canvas, so that SDL's record of the pixel
    // format the threads' surfaces share is made here first).
    if (options.burmese)
        warmed->warm_up({platform::FontRole::Burmese, platform::FontRole::Sans, platform::FontRole::BurmeseBold,
                         platform::FontRole::SansBold});
    else
        warmed->warm_up({platform::FontRole::Sans, platform::FontRole::SansBold, platform::FontRole::Burmese});
    return std::make_unique<HeadlessFrontend>(std::move(canvas));
}

}  // namespace kl
