// The storage area as a plain folder. Writes go to a temporary file in the same folder that
// is flushed and then renamed over the old one, so a failed or cut save leaves the old file.
#pragma once

#include <filesystem>

#include "engine/services.h"

namespace kl {

class FolderStorage final : public Storage {
public:
    explicit FolderStorage(std::filesystem::path folder);
    bool exists(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name, std::string& error) const override;
    bool write(std::string_view name, std::string_view data, std::string& error) override;
    // Fails rather than replace a file already called `new_name`.
    bool set_aside(std::string_view name, std::string_view new_name, std::string& error) override;
    std::filesystem::path path_of(std::string_view name) const override;

private:
    std::filesystem::path folder_;
};

}  // namespace kl
