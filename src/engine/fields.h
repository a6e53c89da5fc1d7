// A visitor over an element's own fields, so that the saved state and the dump handle every
// element alike without knowing its class.
#pragma once

#include <string>
#include <string_view>

#include "core/color.h"

namespace kl {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // lo..hi is the range a restored value must lie in.
    virtual void field(std::string_view name, int& value, int lo, int hi) = 0;
    virtual void field(std::string_view name, double& value, double lo, double hi) = 0;
    virtual void field(std::string_view name, Rgb& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
};

}  // namespace kl
