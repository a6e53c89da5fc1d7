// What the browser measured of the page's texts, kept on this side: the painters ask for the
// same widths and heights again and again, and each question to the page costs a crossing
// and a text conversion. Forgotten when the fonts change.
#pragma once

#include <string_view>

namespace kl::web {

// In pixels, for a face role at a whole number of pixels per em.
double measured_width(int role, int px, std::string_view s);
double measured_ascent(int role, int px);
double measured_descent(int role, int px);
void forget_measures();

}  // namespace kl::web
