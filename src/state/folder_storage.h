// The storage area as a plain folder on a POSIX system. Each save writes a temporary file of
// its own in the same folder (created exclusively, never through a link), flushes it, renames
// it over the old file and flushes the folder, all under an advisory lock on the folder, so
// that a failed or cut save leaves the old file and two instances never mix their writes.
// Reads open nothing but regular files and never wait on a pipe or a device.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/services.h"

namespace kl {

class FolderStorage final : public Storage {
public:
    explicit FolderStorage(std::filesystem::path folder);
    bool exists(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name, std::string& error) const override;
    std::optional<std::string> read(std::string_view name, std::string& error, bool& denied) const override;
    bool write(std::string_view name, std::string_view data, std::string& error) override;
    // Fails rather than replace a file already called `new_name`.
    bool set_aside(std::string_view name, std::string_view new_name, std::string& error) override;
    std::filesystem::path path_of(std::string_view name) const override;

private:
    std::filesystem::path folder_;
};

// Reads a whole regular file of at most `limit` bytes. Anything else (a pipe, a device, a
// folder, a larger file) is refused without waiting on it; `denied` tells a file that is there
// but may not be read.
std::optional<std::string> read_regular_file(const std::filesystem::path& file, std::size_t limit,
                                             std::string& error, bool& denied);

// The folder the calendar keeps its files in when no --storage is given:
// $XDG_DATA_HOME/Kestrilune (an absolute XDG_DATA_HOME only), else ~/.local/share/Kestrilune,
// the home folder taken from $HOME or else the user database. Never the current folder: with no
// home at all there is no default, and the caller says so.
std::optional<std::filesystem::path> default_storage_folder(const char* (*env)(const char*));

// The lock file that saves to one folder take in turn.
inline constexpr const char* kFolderLockFile = ".kestrilune.lock";

}  // namespace kl
