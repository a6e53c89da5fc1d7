// The storage area in the browser's localStorage: one key a file name. A write puts the new
// value under a second key first and only then in place, so a page closed or refused
// mid-save still finds a whole value.
#pragma once

#include "engine/services.h"

namespace kl::web {

class LocalStorage final : public Storage {
public:
    bool exists(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name, std::string& error) const override;
    bool write(std::string_view name, std::string_view data, std::string& error) override;
    bool set_aside(std::string_view name, std::string_view new_name, std::string& error) override;
    std::filesystem::path path_of(std::string_view name) const override;
};

}  // namespace kl::web
