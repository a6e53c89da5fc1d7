// The storage folder on its own: whole-file replacement, failures that keep the old file, and
// setting a damaged file aside without replacing an earlier one. Also the snapshot's handling
// of element fields it has never seen, on a scene of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene.h"
#include "state/folder_storage.h"
#include "state/snapshot.h"
#include "support/harness.h"

namespace kl::test {
namespace {

namespace fs = std::filesystem;

TEST(FolderStorage, WriteReplacesTheFileWholeAndLeavesNothingElse) {
    TempFolder dir;
    FolderStorage storage(dir.path() / "new");
    std::string error;
    ASSERT_TRUE(storage.write("Calendar.dat", std::string(5000, 'a'), error)) << error;
    ASSERT_TRUE(storage.write("Calendar.dat", "short", error)) << error;
    EXPECT_EQ(read_file(dir.path() / "new" / "Calendar.dat"), "short");
    auto text = storage.read("Calendar.dat", error);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "short");
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path() / "new")) ++files;
    EXPECT_EQ(files, 1) << "no temporary file left";
}

TEST(FolderStorage, FailuresKeepTheEarlierFile) {
    TempFolder dir;
    FolderStorage storage(dir.path());
    std::string error;
    ASSERT_TRUE(storage.write("Calendar.dat", "earlier", error));
    fs::create_directory(dir.path() / ".Calendar.dat.tmp");
    EXPECT_FALSE(storage.write("Calendar.dat", "later", error));
    EXPECT_FALSE(error.empty());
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
