// The storage folder on its own: whole-file replacement, leftovers and special files in its
// way, two savers at once, failures that keep the old file, and setting a damaged file aside
// without replacing an earlier one. Also the snapshot's handling
// of element fields it has never seen, on a scene of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/scene.h"
#include "state/folder_storage.h"
#include "state/snapshot.h"
#include "support/harness.h"

namespace kl::test {
namespace {

namespace fs = std::filesystem;

// The folder's entries other than its lock file.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != kFolderLockFile) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FolderStorage, WriteReplacesTheFileWholeAndLeavesNothingElse) {
    TempFolder dir;
    FolderStorage storage(dir.path() / "new");
    std::string error;
    ASSERT_TRUE(storage.write("Calendar.dat", std::string(5000, 'a'), error)) << error;
    EXPECT_EQ(fs::status(dir.path() / "new" / "Calendar.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write) << "a first file is the user's alone";
    fs::permissions(dir.path() / "new" / "Calendar.dat", fs::perms::owner_read | fs::perms::owner_write |
                                                             fs::perms::group_read);
    ASSERT_TRUE(storage.write("Calendar.dat", "short", error)) << error;
    EXPECT_EQ(read_file(dir.path() / "new" / "Calendar.dat"), "short");
    EXPECT_EQ(fs::status(dir.path() / "new" / "Calendar.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read) << "the user's mode is kept";
    auto text = storage.read("Calendar.dat", error);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "short");
    EXPECT_EQ(entries(dir.path() / "new"), std::vector<std::string>{"Calendar.dat"}) << "no temporary file left";
}

// Whatever an earlier crash or someone else left where temporary files go, the save writes
// only its own new file, and removes the leftovers without opening them.
TEST(FolderStorage, LeftoversInTheTemporaryPlaceAreRemovedNeverUsed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& outside)> make;
    } cases[] = {
        {"a pipe", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo((f / ".Calendar.dat.tmp").c_str(), 0600), 0); }},
        {"a link out of the folder",
         [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside, f / ".Calendar.dat.tmp"); }},
        {"a crashed save's file",
         [](const fs::path& f, const fs::path&) { std::ofstream(f / ".Calendar.dat.0123456789ab.tmp") << "{\"cut"; }},
        {"a link in a temporary name of today",
         [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside, f / ".Calendar.dat.a1b2c3d4e5f6.tmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir, elsewhere;
        const fs::path outside = elsewhere.path() / "precious";
        std::ofstream(outside) << "precious";
        FolderStorage storage(dir.path());
        std::string error;
        ASSERT_TRUE(storage.write("Calendar.dat", "earlier", error)) << error;
        c.make(dir.path(), outside);
        ASSERT_TRUE(storage.write("Calendar.dat", "later", error)) << error;
        EXPECT_EQ(read_file(outside), "precious");
        EXPECT_FALSE(fs::is_symlink(dir.path() / "Calendar.dat"));
        EXPECT_EQ(read_file(dir.path() / "Calendar.dat"), "later");
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Calendar.dat"});
    }
}

TEST(FolderStorage, FailuresKeepTheEarlierFile) {
    TempFolder dir;
    FolderStorage storage(dir.path());
    std::string error;
    ASSERT_TRUE(storage.write("Calendar.dat", "earlier", error));
    // The lock's place is taken by a folder, so even root cannot save.
    fs::remove(dir.path() / kFolderLockFile);
    fs::create_directory(dir.path() / kFolderLockFile);
    EXPECT_FALSE(storage.write("Calendar.dat", "later", error));
    EXPECT_NE(error.find("lock"), std::string::npos) << error;
    EXPECT_EQ(read_file(dir.path() / "Calendar.dat"), "earlier");

    // A folder that cannot exist: below a plain file.
    std::ofstream(dir.path() / "plain") << "x";
    FolderStorage below(dir.path() / "plain" / "sub");
    error.clear();
    EXPECT_FALSE(below.exists("Calendar.dat"));
    EXPECT_FALSE(below.write("Calendar.dat", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(below.read("Calendar.dat", error));
}

// Only a regular file is read; nothing in its place can make the read wait or run long.
TEST(FolderStorage, ReadsOnlyRegularFiles) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
    } cases[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.make(dir.path() / "Calendar.dat");
        FolderStorage storage(dir.path());
        std::string error;
        bool denied = true;
        EXPECT_TRUE(storage.exists("Calendar.dat"));
        EXPECT_FALSE(storage.read("Calendar.dat", error, denied));
        EXPECT_FALSE(denied);
        EXPECT_EQ(error, "not a regular file");
    }
}

// Two processes save different documents to one folder as fast as they can while a third
// reads: every read finds one of the two whole, never a mix or a cut one.
TEST(FolderStorage, ConcurrentSavesAlwaysLeaveAWholeDocument) {
    TempFolder dir;
    const std::string docs[] = {std::string(3000, 'a') + "\n", std::string(200, 'b') + "\n"};
    FolderStorage storage(dir.path());
    std::string error;
    ASSERT_TRUE(storage.write("Calendar.dat", docs[0], error));
    constexpr int kRounds = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            FolderStorage mine(dir.path());
            std::string e;
            for (int i = 0; i < kRounds; ++i)
                if (!mine.write("Calendar.dat", docs[w], e)) ::_exit(1);
            ::_exit(0);
        }
    }
    int reads = 0, bad = 0;
    for (int alive = 2; alive > 0;) {
        auto text = storage.read("Calendar.dat", error);
        ++reads;
        if (!text || (*text != docs[0] && *text != docs[1])) ++bad;
        alive = 0;
        for (pid_t& p : writers) {
            if (p <= 0) continue;
            int status = 0;
            if (::waitpid(p, &status, WNOHANG) == p) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
                p = 0;
            } else {
                ++alive;
            }
        }
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Calendar.dat"});
}

TEST(FolderStorage, SetAsideNeverReplacesAnEarlierFile) {
    TempFolder dir;
    FolderStorage storage(dir.path());
    std::string error;
    ASSERT_TRUE(storage.write("Calendar.dat", "one", error));
    ASSERT_TRUE(storage.set_aside("Calendar.dat", "Calendar.dat.bad", error)) << error;
    ASSERT_TRUE(storage.write("Calendar.dat", "two", error));
    EXPECT_FALSE(storage.set_aside("Calendar.dat", "Calendar.dat.bad", error));
    EXPECT_EQ(read_file(dir.path() / "Calendar.dat.bad"), "one");
    EXPECT_EQ(read_file(dir.path() / "Calendar.dat"), "two");
}

// An element with one field of every kind, standing for elements the snapshot code never names.
class Probe final : public Element {
public:
    explicit Probe(std::string id) : Element(id, "Probe", nullptr, 1, 2) {}
    void fields(FieldVisitor& v) override {
        v.field("count", count, 0, 5);
        v.field("step", step, -3, 3);
        v.field("offset", offset, -1, 1);
        v.field("colour", colour);
        v.field("label", label);
    }
    int count = 0;
    int step = 0;
    double offset = 0;
    Rgb colour = colors::white;
    std::string label;
};

TEST(Snapshot, SavesAndRestoresFieldsOfAnyElement) {
    Scene a(Services{}), b(Services{});
    Probe& pa = a.spawn<Probe>("P1");
    a.spawn<Probe>("P2");
    Probe& pb = b.spawn<Probe>("P1");
    b.spawn<Probe>("P2");
    pa.count = 4;
    pa.offset = -0.25;
    pa.colour = colors::purple;
    pa.label = "Ta\"bo\\dwe ၁၂";
    pa.x = -12.5;
    pa.opacity = 0.1;
    a.shared.year = 2019;
    std::string error;
    ASSERT_TRUE(restore_snapshot(b, snapshot_text(a), error)) << error;
    EXPECT_EQ(pb.count, 4);
    EXPECT_EQ(pb.offset, -0.25);
    EXPECT_EQ(pb.colour, colors::purple);
    EXPECT_EQ(pb.label, pa.label);
    EXPECT_EQ(pb.x, -12.5);
    EXPECT_EQ(pb.opacity, 0.1);
    EXPECT_EQ(b.shared.year, 2019);

    // Bytes that are not UTF-8 must not stop a save.
    pa.label = "\xff\xfe";
    EXPECT_NO_THROW(snapshot_text(a));

    // One bad own field and nothing is taken, not even the values read before it.
    const std::pair<std::string, std::string> bad[] = {
        {"\"count\": 4", "\"count\": 6"},    {"\"count\": 4", "\"count\": -1"},
        {"\"offset\": -0.25", "\"offset\": 2"}, {"\"label\"", "\"name\""},
        {"\"step\": 0", "\"step\": 18446744073709551615"}, {"\"step\": 0", "\"step\": -4"},
    };
    pa.label = "x";
    const std::string good = snapshot_text(a);
    for (const auto& [from, to] : bad) {
        SCOPED_TRACE(to);
        Scene c(Services{});
        Probe& pc = c.spawn<Probe>("P1");
        c.spawn<Probe>("P2");
        std::string text = good;
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), to);
        const std::string before = snapshot_text(c);
        EXPECT_FALSE(restore_snapshot(c, text, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(snapshot_text(c), before);
        EXPECT_EQ(pc.count, 0);
    }
}

}  // namespace
}  // namespace kl::test
