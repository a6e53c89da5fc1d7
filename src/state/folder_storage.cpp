#include "state/folder_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <system_error>
#include <thread>

namespace kl {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;  // far beyond any real saved state
constexpr auto kLockWait = std::chrono::seconds(5);      // a save takes milliseconds

std::string errno_text() { return std::strerror(errno); }

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void operator=(int fd) {
        reset();
        fd_ = fd;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes now and tells whether the close itself succeeded.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool write_all(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Holds the folder's lock file locked; other instances wait for it, a bounded time.
bool lock_folder(int dir, Fd& lock, std::string& error) {
    lock = ::openat(dir, kFolderLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st {};
    if (!lock || ::fstat(lock.get(), &st) != 0) {
        error = "cannot lock the folder: " + errno_text();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("cannot lock the folder: ") + kFolderLockFile + " is not a regular file";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = "cannot lock the folder: " + errno_text();
            return false;
        }
        if (std::chrono::steady_clock::now() > until) {
            error = "the folder stays locked by another instance";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// ".NAME.<random>.tmp", and ".NAME.tmp" of the versions that had one fixed temporary name.
bool is_temp_of(std::string_view entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry == prefix + "tmp") return true;
    return entry.size() > prefix.size() + 4 && entry.starts_with(prefix) && entry.ends_with(".tmp");
}

// Temporary files that a crashed save left behind; with the lock held no live save has one.
// They are removed, never opened: whatever they are (a pipe, a link), nothing follows them.
void remove_stale_temps(int dir, const std::string& name) {
    int dup = ::dup(dir);
    if (dup < 0) return;
    DIR* d = ::fdopendir(dup);
    if (d == nullptr) {
        ::close(dup);
        return;
    }
    while (dirent* e = ::readdir(d)) {
        if (!is_temp_of(e->d_name, name)) continue;
        struct stat st {};
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(d);
}

std::string random_suffix() {
    static thread_local std::mt19937_64 gen{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    static const char hex[] = "0123456789abcdef";
    std::string s;
    std::uint64_t v = gen();
    for (int i = 0; i < 12; ++i, v >>= 4) s += hex[v & 15];
    return s;
}

}  // namespace

std::optional<std::string> read_regular_file(const fs::path& file, std::size_t limit, std::string& error, bool& denied) {
    const std::string too_large = "larger than " + (limit % (1024 * 1024) == 0 ? std::to_string(limit >> 20) + " MiB"
                                                                                : std::to_string(limit) + " bytes");
    denied = false;
    // Non-blocking, so that a pipe or a device in the file's place cannot hold the start-up.
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        denied = errno == EACCES || errno == EPERM;
        error = errno_text();
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = errno_text();
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        error = too_large;
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno_text();
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > limit) {  // it grew while being read
            error = too_large;
            return std::nullopt;
        }
    }
    return text;
}

FolderStorage::FolderStorage(fs::path folder) : folder_(std::move(folder)) {}

fs::path FolderStorage::path_of(std::string_view name) const { return folder_ / std::string(name); }

bool FolderStorage::exists(std::string_view name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path_of(name), ec));
}

std::optional<std::string> FolderStorage::read(std::string_view name, std::string& error) const {
    bool denied = false;
    return read(name, error, denied);
}

std::optional<std::string> FolderStorage::read(std::string_view name, std::string& error, bool& denied) const {
    return read_regular_file(path_of(name), kMaxFileSize, error, denied);
}

bool FolderStorage::write(std::string_view name, std::string_view data, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) {
        error = errno_text();
        return false;
    }
    Fd lock;
    if (!lock_folder(dir.get(), lock, error)) return false;

    const std::string target(name);
    const std::string prefix = "." + target + ".";
    remove_stale_temps(dir.get(), target);

    // The new file keeps the old one's permissions; a first one is the user's alone.
    mode_t mode = 0600;
    struct stat old {};
    if (::fstatat(dir.get(), target.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 0777;

    std::string temp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temp = prefix + random_suffix() + ".tmp";
        fd = ::openat(dir.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (!fd && errno != EEXIST) break;
    }
    if (!fd) {
        error = errno_text();
        return false;
    }
    auto discard = [&] { ::unlinkat(dir.get(), temp.c_str(), 0); };
    if ((mode != 0600 && ::fchmod(fd.get(), mode) != 0) || !write_all(fd.get(), data) || ::fsync(fd.get()) != 0) {
        error = errno_text();
        fd.reset();
        discard();
        return false;
    }
    if (!fd.close()) {
        error = errno_text();
        discard();
        return false;
    }
    if (::renameat(dir.get(), temp.c_str(), dir.get(), target.c_str()) != 0) {
        error = errno_text();
        discard();
        return false;
    }
    // Makes the rename itself durable; a folder that cannot be flushed has the file all the same.
    ::fsync(dir.get());
    return true;
}

bool FolderStorage::set_aside(std::string_view name, std::string_view new_name, std::string& error) {
    // Never replaces a file already kept aside: the caller picks a free name.
    fs::path from = path_of(name);
    fs::path to = path_of(new_name);
    // A hard link is the portable rename that never replaces: it fails when `to` exists.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        error = errno_text();
        ::unlink(to.c_str());
        return false;
    }
    if (errno == EEXIST || (errno != EPERM && errno != ENOSYS && errno != EXDEV && errno != EOPNOTSUPP)) {
        error = errno_text();
        return false;
    }
    // A file system without hard links: test first, then rename.
    if (exists(new_name)) {
        error = std::strerror(EEXIST);
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = errno_text();
        return false;
    }
    return true;
}

std::optional<fs::path> default_storage_folder(const char* (*env)(const char*)) {
    const char* data = env("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return fs::path(data) / "Kestrilune";
    const char* home = env("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return std::nullopt;
    return fs::path(home) / ".local" / "share" / "Kestrilune";
}

}  // namespace kl
