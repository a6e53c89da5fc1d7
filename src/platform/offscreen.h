// Drawing a frame with no display: a software renderer on a plain surface. Serves the
// headless runs, the screenshots of a windowed run, and tests that read pixels back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/report.h"
#include "core/color.h"
#include "engine/draw_list.h"
#include "layout/view_layout.h"
#include "platform/fonts.h"

namespace kl::platform {

// A rendered picture, 0xAARRGGBB row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    Rgb at(int x, int y) const;
};

bool save_png(const Picture& picture, const std::filesystem::path& file, std::string& error);
std::optional<Picture> load_png(const std::filesystem::path& file, std::string& error);

class OffscreenCanvas {
public:
    // `scale` output pixels per canvas pixel (1 for screenshots). Null with `error` set
    // when the fonts or the renderer cannot be had.
    static std::unique_ptr<OffscreenCanvas> create(const std::filesystem::path& images_dir, double scale,
                                                   std::string& error);
    static std::unique_ptr<OffscreenCanvas> create(std::shared_ptr<Fonts> fonts, const std::filesystem::path& images_dir,
                                                   double scale, std::string& error);
    // An output `w` x `h` logical pixels: letter-boxed when landscape, laid out upright when
    // taller than wide.
    static std::unique_ptr<OffscreenCanvas> create(std::shared_ptr<Fonts> fonts, const std::filesystem::path& images_dir,
                                                   double scale, int w, int h, std::string& error);
    layout::ViewLayout& view_layout();
    void set_reporter(Reporter report);  // the painting's warnings: the run's reporter
    int width() const;   // logical
    int height() const;
    ~OffscreenCanvas();

    // Draws the frame unless it is the one drawn last.
    void draw(const DrawList& frame);
    Picture picture() const;
    bool save_png(const std::filesystem::path& file, std::string& error) const;
    // Draws the frame and saves it, the same file as draw then save_png: a first frame is
    // drawn band by band while the rows above are already encoded on a thread of their own,
    // and the rows encoded give their memory back (a headless run's picture is mostly its
    // last); the canvas draws the frame again when it is next read.
    bool draw_and_save_png(const DrawList& frame, const std::filesystem::path& file, std::string& error);

    struct Impl;

private:
    explicit OffscreenCanvas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace kl::platform
