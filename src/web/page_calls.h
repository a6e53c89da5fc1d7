// The page's side of the backend (page/library.js): paint targets, shapes and text in
// pixels, the frame on the visible canvas, storage, clock and browser.
#pragma once

#include <cstddef>

extern "C" {
// Paint targets: one place a strip frame, in a few large canvases.
int klj_target_begin(int w, int h);  // new target, made current; returns its handle
void klj_target_end();
void klj_target_drop(int handle);
void klj_targets_clear();
// The sizes, as w, h pairs, of the `n` frames about to be painted, so that pages fit them.
void klj_targets_reserve(const int* wh, int n);
// The target's frame scaled to w x h once, as the visible canvas scales it, as a target of its own.
int klj_target_scaled(int from, int w, int h);
// Into xywh, a rectangle of the target's pixels all of one colour; 0 when it has none.
int klj_target_flat(int handle, int* xywh);
// The visible canvas's rectangle as the current target, in device pixels; ended by klj_target_end.
void klj_screen_target_begin(double x, double y, double w, double h);

// Shapes on the current target, in its pixels; colours packed 0xRRGGBBAA.
void klj_rrect(double x, double y, double w, double h, double r, double rgba);
void klj_rrect_stroke(double x, double y, double w, double h, double r, double width, double rgba);
void klj_rrect_gradient(double x, double y, double w, double h, double r, double from, double to, int vertical);
void klj_circle(double cx, double cy, double r, double rgba);
void klj_ring(double cx, double cy, double r, double width, double rgba);
void klj_half_disc(double cx, double cy, double r, int right, double rgba);
void klj_crescent(double cx, double cy, double r, double dx, double dy, double cut_r, double rgba);
void klj_line(double x0, double y0, double x1, double y1, double width, double rgba);
void klj_polygon(const double* xy, int n, double rgba);
// Text at a whole number of pixels per em.
double klj_text_width(int role, int px, const char* s, std::size_t len);
double klj_ascent(int role, int px);
double klj_descent(int role, int px);
void klj_text(int role, int px, const char* s, std::size_t len, double x, double baseline, double rgba);
void klj_measures_clear();  // the page's own measures too

// The visible canvas, in device pixels.
void klj_screen_fill(double x, double y, double w, double h, double rgba);
void klj_screen_quad(int handle, double x, double y, double w, double h, double alpha, int flip_x, int flip_y);
void klj_screen_text(const char* s, std::size_t len, double x, double top, int px, int rgb);
// A copy of the visible canvas as it is now, put back whole, and let go.
void klj_screen_keep();
void klj_screen_restore();
void klj_screen_restore_rect(int x, int y, int w, int h);
void klj_screen_forget();
// Drawing on the visible canvas kept inside a rectangle, until klj_screen_unclip.
void klj_screen_clip(int x, int y, int w, int h);
void klj_screen_unclip();

// Storage: whole values under a key. The UTF-8 bytes of a value and their count in *len; null
// when absent (the caller frees the result).
char* klj_storage_get(const char* key, std::size_t* len);
int klj_storage_set(const char* key, const char* value, std::size_t len);  // 0 when the browser refused
void klj_storage_remove(const char* key);
// The browser's own string of `from` under `to` as well, unchanged; 0 when absent or refused.
int klj_storage_copy(const char* from, const char* to);
int klj_storage_same(const char* a, const char* b);  // 1 when both hold the same string

int klj_today();  // local date as YYYYMMDD
char* klj_browser_language();  // "en-GB", "my", ...; null when unknown (the caller frees it)
int klj_open_url(const char* url);
void klj_report(const char* line);
}
