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
    HeadlessFrontend(std::unique_ptr<platform::OffscreenCanvas> canvas, std::shared_ptr<platform::Fonts> fonts)
        : canvas_(std::move(canvas)), fonts_(std::move(fonts)) {}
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
    // Every first picture draws with these, in the order it needs them; the faces get ready
    // while the scene is built (after the canvas, so that SDL's record of the pixel format the
    // threads' surfaces share is made first).
    void language_chosen(Language lang) override {
        if (!fonts_) return;
        if (lang == Language::my)
            fonts_->warm_up({platform::FontRole::Burmese, platform::FontRole::Sans, platform::FontRole::BurmeseBold,
                             platform::FontRole::SansBold});
        else
            fonts_->warm_up({platform::FontRole::Sans, platform::FontRole::SansBold, platform::FontRole::Burmese});
        fonts_.reset();
    }

private:
    std::unique_ptr<platform::OffscreenCanvas> canvas_;
    std::shared_ptr<platform::Fonts> fonts_;  // until they are warmed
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
    canvas->set_reporter(options.report);
    return std::make_unique<HeadlessFrontend>(std::move(canvas), warmed);
}

}  // namespace kl
