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
    std::size_t len = 0;
    std::unique_ptr<char, FreeChars> value(klj_storage_get(key.c_str(), &len));
    if (!value) return std::nullopt;
    return std::string(value.get(), len);  // all of it: a NUL inside is the reader's to refuse
}

bool has(const std::string& key) {
    std::size_t len = 0;
    std::unique_ptr<char, FreeChars> value(klj_storage_get(key.c_str(), &len));
    return value != nullptr;
}

bool set(const std::string& key, std::string_view data) {
    return klj_storage_set(key.c_str(), data.data(), data.size()) != 0;
}

std::string pending(std::string_view name) { return std::string(name) + ".new"; }

}  // namespace

bool LocalStorage::exists(std::string_view name) const { return has(std::string(name)) || has(pending(name)); }

std::optional<std::string> LocalStorage::read(std::string_view name, std::string& error) const {
    // A value under the second key is whole and the newest: a save cut before it was put in
    // place, or just after. It comes first, as the desktop's renamed file would.
    if (auto v = get(pending(name))) return v;
    if (auto v = get(std::string(name))) return v;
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
    // The value that read() gave, as the browser holds it (not its UTF-8 reading).
    const std::string key(name), second = pending(name);
    const bool from_second = has(second);
    const std::string& from = from_second ? second : key;
    if (!from_second && !has(key)) {
        error = "not in the browser's storage";
        return false;
    }
    if (klj_storage_copy(from.c_str(), std::string(new_name).c_str()) == 0) {
        error = "the browser's storage refused the value (full or switched off)";
        return false;
    }
    // The other key stays when it holds something else: it may be the one that reads.
    if (from_second && klj_storage_same(second.c_str(), key.c_str())) klj_storage_remove(key.c_str());
    klj_storage_remove(from.c_str());
    return true;
}

std::filesystem::path LocalStorage::path_of(std::string_view name) const {
    return std::filesystem::path("localStorage") / std::string(name);
}

}  // namespace kl::web
