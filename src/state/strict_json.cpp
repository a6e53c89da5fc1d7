/*
 * Checks a JSON text in two passes: a SAX handler that builds no values looks for nesting that is
 * too deep and for repeated keys, and only a text that passes is parsed into a document. The
 * handler stops the parse by returning false and leaves its reason in a string, which the caller
 * passes on.
 */
#include "state/strict_json.h"

#include <set>
#include <vector>

namespace kl {

using nlohmann::json;

namespace {

class StrictShape final : public nlohmann::json_sax<json> {
public:
    StrictShape(int max_depth, const char* too_deep) : max_depth_(max_depth), too_deep_(too_deep) {}
    std::string fault;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open_.emplace_back();
        return deep_enough();
    }
    bool key(string_t& k) override {
        if (open_.back().insert(k).second) return true;
        fault = "the key " + quoted_json(k) + " appears twice";
        return false;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        // The empty set keeps the size of open_ equal to the depth and gives end_array something
        // to pop.
        open_.emplace_back();  // keys of no object
        return deep_enough();
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        fault = "not a JSON document";
        return false;
    }

private:
    bool deep_enough() {
        // The container just opened is already counted: with a limit of 8, the ninth nested one
        // fails.
        if (static_cast<int>(open_.size()) <= max_depth_) return true;
        fault = too_deep_;
        return false;
    }
    int max_depth_;
    const char* too_deep_;
    std::vector<std::set<std::string, std::less<>>> open_;
};

}  // namespace

std::string quoted_json(const std::string& name) {
    return json(name).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<json> parse_strict_json(const std::string& text, int max_depth, const char* too_deep,
                                      std::string& fault) {
    // The parser takes a NUL for the end of the text; a kept document never holds one.
    if (text.find('\0') != std::string::npos) {
        fault = "a NUL byte in the text";
        return std::nullopt;
    }
    StrictShape shape(max_depth, too_deep);
    if (!json::sax_parse(text, &shape)) {
        // A syntax error and a stop by the handler both end here; the handler's own words win.
        fault = shape.fault.empty() ? "not a JSON document" : shape.fault;
        return std::nullopt;
    }
    // With exceptions off, a failed parse yields a discarded value instead of throwing.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        fault = "not a JSON document";
        return std::nullopt;
    }
    return doc;
}

}  // namespace kl
