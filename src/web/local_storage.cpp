#include "web/local_storage.h"

#include <cstdlib>
#include <memory>

#include "web/page_calls.h"

namespace kl::web {
namespace {

struct FreeChars {
    void operator()(char* p) const { std::free(p); }
};

std::optional<std::string> get(const std::string& key) {
    std::unique_ptr<char, FreeChars> value(klj_storage_get(key.c_str()));
    if (!value) return std::nullopt;
    return std::string(value.get());
}

bool set(const std::string& key, std::string_view data) {
    return klj_storage_set(key.c_str(), data.data(), data.size()) != 0;
}

std::string pending(std::string_view name) { return std::string(name) + ".new"; }

}  // namespace

bool LocalStorage::exists(std::string_view name) const {
    return get(std::string(name)) || get(pending(name));
}

std::optional<std::string> LocalStorage::read(std::string_view name, std::string& error) const {
    // A value left under the second key is a save that was cut before it was put in place.
    if (auto v = get(std::string(name))) return v;
    if (auto v = get(pending(name))) return v;
    error = "not in the browser's storage";
    return std::nullopt;
}

bool LocalStorage::write(std::string_view name, std::string_view data, std::string& error) {
    const std::string key(name), second = pending(name);
    if (!set(second, data) || !set(key, data)) {
        klj_storage_remove(second.c_str());
        error = "the browser's storage refused the value (full or switched off)";
        return false;
    }
    klj_storage_remove(second.c_str());
    return true;
}

bool LocalStorage::set_aside(std::string_view name, std::string_view new_name, std::string& error) {
    if (exists(new_name)) {
        error = "already kept aside";
        return false;
    }
    std::optional<std::string> value = read(name, error);
    if (!value) return false;
    if (!set(std::string(new_name), *value)) {
        error = "the browser's storage refused the value (full or switched off)";
        return false;
    }
    klj_storage_remove(std::string(name).c_str());
    klj_storage_remove(pending(name).c_str());
    return true;
}

std::filesystem::path LocalStorage::path_of(std::string_view name) const {
    return std::filesystem::path("localStorage") / std::string(name);
}

}  // namespace kl::web
