#include "state/folder_storage.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kl {

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxStateSize = 16 * 1024 * 1024;  // far beyond any real saved state
}

FolderStorage::FolderStorage(fs::path folder) : folder_(std::move(folder)) {}

fs::path FolderStorage::path_of(std::string_view name) const { return folder_ / std::string(name); }

bool FolderStorage::exists(std::string_view name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path_of(name), ec));
}

std::optional<std::string> FolderStorage::read(std::string_view name, std::string& error) const {
    fs::path p = path_of(name);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
        error = "not a regular file";
        return std::nullopt;
    }
    auto size = fs::file_size(p, ec);
    if (ec || size > kMaxStateSize) {
        error = ec ? ec.message() : "file too large";
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return buf.str();
}

bool FolderStorage::write(std::string_view name, std::string_view data, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    fs::path target = path_of(name);
    fs::path temp = folder_ / ("." + std::string(name) + ".tmp");
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FolderStorage::set_aside(std::string_view name, std::string_view new_name, std::string& error) {
    // Never replaces a file already kept aside: the caller picks a free name.
    fs::path from = path_of(name);
    fs::path to = path_of(new_name);
    // A hard link is the portable rename that never replaces: it fails when `to` exists.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        error = std::strerror(errno);
        ::unlink(to.c_str());
        return false;
    }
    if (errno == EEXIST || (errno != EPERM && errno != ENOSYS && errno != EXDEV && errno != EOPNOTSUPP)) {
        error = std::strerror(errno);
        return false;
    }
    // A file system without hard links: test first, then rename.
    if (exists(new_name)) {
        error = std::strerror(EEXIST);
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace kl
