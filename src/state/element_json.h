// The shared record and the elements as JSON, in the shapes that the saved state and the
// dump have in common.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/element.h"
#include "engine/shared_state.h"

namespace kl {

// A whole number is written without a fraction, so that 90.0 reads as 90.
nlohmann::json number_json(double v);
nlohmann::json rgb_json(const Rgb& c);

nlohmann::json shared_json(const SharedState& s);
// Position, frame, tint, opacity, scale and own fields; with `view` also kind, depth and bbox.
nlohmann::json element_json(Element& e, bool view);

}  // namespace kl
