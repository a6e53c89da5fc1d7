// A "Calendar.dat" that cannot be used: whatever is wrong with it, the calendar starts as on a
// first start, keeps the file aside untouched, says so on one line and saves afresh.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "state/folder_storage.h"
#include "state/snapshot.h"
#include "support/harness.h"

namespace kl::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr Date kToday{2016, 4, 13};

// Binary mode keeps NULs and line breaks as given. The temporary stream closes at the end of the
// statement, so the bytes are in place before a calendar opens the file.
void write_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// What a first start on kToday writes, as text and as a document to damage.
struct FreshStart {
    // Kept as exact bytes, for comparing a start after damage with a first start.
    std::string text;
    json doc;
    FreshStart() {
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        // Read straight after construction, before a frame has run: the start itself must already
        // have saved the state.
        text = read_file(dir.path() / kStateFile);
        doc = json::parse(text);
    }
};

const FreshStart& fresh() {
    // Built on first use and shared by the tests. It is const, so whoever wants to damage the
    // document works on a copy.
    static const FreshStart f;
    return f;
}

// Returns a reference into `doc`, so that callers can assign or erase in place. An unknown id
// throws, which fails the test instead of leaving a case undamaged.
json& element(json& doc, const std::string& id) {
    for (json& e : doc["elements"])
        if (e["id"] == id) return e;
    throw std::runtime_error("no element " + id);
}

// A damaged copy of the fresh document. Good values differ from a fresh start too, so that
// taking any part of the file would show.
std::function<std::string()> edited(std::function<void(json&)> edit) {
    // Nothing is built until the returned function is called, and each call starts from a new
    // copy, so cases cannot affect one another.
    return [edit] {
        json doc = fresh().doc;
        doc["shared"]["year"] = 2013;
        doc["shared"]["Show_page"] = 1;
        doc["shared"]["c_Menucolor"] = {128, 0, 128};
        element(doc, "Btn_Main_good")["frame"] = 1;
        element(doc, "ED5")["frame"] = 9;
        element(doc, "Control")["fields"]["yy"] = 40;
        // Runs after the good values are set, so a case can replace one of them, as "year as text"
        // does with 2013.
        edit(doc);
        // Writes compact JSON without spaces, which the cases that search for text such as
        // "year":2013 depend on.
        return doc.dump();
    };
}

// For content that is no edit of the document. It holds a std::string, so NULs survive when the
// caller gives a length.
std::function<std::string()> text(std::string t) {
    return [t] { return t; };
}

// What stands under the state file's name. The last three cannot be read as a regular file but
// still have to be moved out of the way.
enum class Shape { File, Folder, DanglingLink, Pipe };

struct Case {
    const char* what;
    // Called for every shape, but its result is written to disk for `File` alone.
    std::function<std::string()> content;
    Shape shape = Shape::File;
};

// Many entries are valid JSON with one thing wrong, so that a single check has to refuse them. The
// 17 MiB of leading spaces are legal whitespace, for instance, which leaves size as the reason.
// Strings with NULs are given explicit lengths, since a plain literal would end at the first one.
std::vector<Case> damaged_files() {
    return {
        {"truncated", [] { return fresh().text.substr(0, fresh().text.size() / 2); }},
        {"empty", text("")},
        {"not JSON", text("Calendar state, version 1\n")},
        {"binary", text(std::string("\0\x01\xff\xfe{", 5))},
        {"a JSON list", text("[1, 2, 3]")},
        {"a JSON text", text("\"kestrilune-state\"")},
        {"nested a million deep", text(std::string(1000000, '[') + std::string(1000000, ']'))},
        {"a value nested deep", [] {
             std::string t = edited([](json&) {})();
             // Spliced into the text, so that just the reader under test has to deal with 100000
             // levels. The 11 is the length of "year":2013. Here and in the other splices a failed
             // search makes replace() or insert() throw, so a changed layout cannot quietly leave
             // the file undamaged.
             t.replace(t.find("\"year\":2013"), 11, "\"year\":" + std::string(100000, '[') + std::string(100000, ']'));
             return t;
         }},
        {"another format", edited([](json& d) { d["format"] = "other"; })},
        {"wrong version", edited([](json& d) { d["version"] = 2; })},
        {"version as text", edited([](json& d) { d["version"] = "1"; })},
        {"no shared record", edited([](json& d) { d.erase("shared"); })},
        {"no elements", edited([](json& d) { d.erase("elements"); })},
        {"missing element", edited([](json& d) { d["elements"].erase(40); })},
        {"extra element", edited([](json& d) {
             json e = d["elements"][40];
             // The grid's cells end at 37, so this is a complete element whose id is one too many.
             e["id"] = "ED38";
             d["elements"].push_back(e);
         })},
        {"duplicate element", edited([](json& d) { d["elements"][41] = d["elements"][40]; })},
        {"element without id", edited([](json& d) { d["elements"][3].erase("id"); })},
        {"element id a number", edited([](json& d) { d["elements"][3]["id"] = 7; })},
        {"element id with a line break", edited([](json& d) { d["elements"][3]["id"] = "ED1\nkestrilune: fine"; })},
        {"year as text", edited([](json& d) { d["shared"]["year"] = "2016"; })},
        {"change as true", edited([](json& d) { d["shared"]["change"] = true; })},
        {"month with a fraction", edited([](json& d) { d["shared"]["month"] = 4.5; })},
        {"colour as a name", edited([](json& d) { d["shared"]["c_Menucolor"] = "blue"; })},
        {"colour of two channels", edited([](json& d) { d["shared"]["c_Menucolor"] = {0, 0}; })},
        {"tint as text", edited([](json& d) { element(d, "ED1")["tint"] = "white"; })},
        {"scale a number", edited([](json& d) { element(d, "FB")["scale"] = 0.3; })},
        {"fields a list", edited([](json& d) { element(d, "Control")["fields"] = json::array(); })},
        {"opacity as text", edited([](json& d) { element(d, "CC1")["opacity"] = "0.3"; })},
        {"year 99999", edited([](json& d) { d["shared"]["year"] = 99999; })},
        {"year 1738", edited([](json& d) { d["shared"]["year"] = 1738; })},
        {"month 0", edited([](json& d) { d["shared"]["month"] = 0; })},
        {"month 13", edited([](json& d) { d["shared"]["month"] = 13; })},
        {"Show_page 2", edited([](json& d) { d["shared"]["Show_page"] = 2; })},
        {"negative frame", edited([](json& d) { element(d, "ED1")["frame"] = -1; })},
        {"frame past the strip", edited([](json& d) { element(d, "Btn_Main_good")["frame"] = 2; })},
        {"frame beyond 64 bits signed", edited([](json& d) { element(d, "ED1")["frame"] = 18446744073709551615ull; })},
        {"colour channel 300", edited([](json& d) { d["shared"]["c_MenuTextcolor"] = {255, 300, 255}; })},
        {"negative colour channel", edited([](json& d) { element(d, "CC1")["tint"] = {0, -1, 0}; })},
        {"opacity 2", edited([](json& d) { element(d, "CC1")["opacity"] = 2; })},
        {"negative opacity", edited([](json& d) { element(d, "CC1")["opacity"] = -0.1; })},
        {"position 1e300", edited([](json& d) { element(d, "MB1")["x"] = 1e300; })},
        {"own field out of range", edited([](json& d) { element(d, "Control")["fields"]["press"] = 2; })},
        {"own offset huge", edited([](json& d) { element(d, "Control")["fields"]["xx"] = 1e12; })},
        {"number too large for a double", [] {
             std::string t = edited([](json&) {})();
             // 1e400 follows the JSON grammar but exceeds the largest double, about 1.8e308. The
             // document type could not carry it to dump(), hence the edit in the text.
             t.replace(t.find("\"year\":2013"), 11, "\"year\":1e400");
             return t;
         }},
        {"NaN", [] {
             std::string t = edited([](json&) {})();
             // NaN is not JSON, and dump() would write such a number as null, so it is put in by
             // hand. The first element with opacity 1 takes it.
             t.replace(t.find("\"opacity\":1,"), 12, "\"opacity\":NaN,");
             return t;
         }},
        {"unknown top-level field", edited([](json& d) { d["extra"] = 1; })},
        {"unknown shared field", edited([](json& d) { d["shared"]["Zoom"] = 1; })},
        {"unknown element field", edited([](json& d) { element(d, "ED1")["blink"] = 1; })},
        {"unknown own field", edited([](json& d) { element(d, "Control")["fields"]["speed"] = 1; })},
        {"missing shared field", edited([](json& d) { d["shared"].erase("Ctrl"); })},
        {"missing element value", edited([](json& d) { element(d, "ED1").erase("tint"); })},
        {"missing own field", edited([](json& d) { element(d, "Control")["fields"].erase("press"); })},
        {"larger than any saved state", [] { return std::string(17 * 1024 * 1024, ' ') + edited([](json&) {})(); }},
        {"bytes after the document", [] { return edited([](json&) {})() + " {}"; }},
        {"bytes after a NUL", [] { return edited([](json&) {})() + std::string("\0{\"x\":1}", 8); }},
        {"a key twice at the top", [] {
             std::string t = edited([](json&) {})();
             // Position 1 is just after the opening brace. Both copies say 1, so the repetition
             // itself is the damage; a json object holds a key once and could not express it.
             return t.insert(1, "\"version\":1,");
         }},
        {"a key twice in the shared record", [] {
             std::string t = edited([](json&) {})();
             // Both years are acceptable on their own. A parser that keeps the last value would
             // see 2013 and notice nothing.
             return t.insert(t.find("\"year\":2013"), "\"year\":2019,");
         }},
        {"an own field twice", [] {
             std::string t = edited([](json&) {})();
             return t.insert(t.find("\"yy\":40"), "\"yy\":0,");
         }},
        {"nested deeper than a saved state", edited([](json& d) { element(d, "Control")["fields"]["xx"] = json::parse("[[[[[[[1]]]]]]]"); })},
        {"scale 100", edited([](json& d) { element(d, "obj_Day")["scale"] = {100, 100}; })},
        {"scale 0", edited([](json& d) { element(d, "ED1")["scale"] = {0, 1}; })},
        {"scale flipped", edited([](json& d) { element(d, "ED1")["scale"] = {-1, 1}; })},
        {"a folder named Calendar.dat", text(""), Shape::Folder},
        {"a link to nowhere", text(""), Shape::DanglingLink},
        {"a pipe named Calendar.dat", text(""), Shape::Pipe},
    };
}

TEST(DamagedFile, StartsFreshKeepsTheFileAsideAndSaysSoOnce) {
    for (const Case& c : damaged_files()) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const fs::path file = dir.path() / kStateFile;
        const std::string bad = c.content();
        switch (c.shape) {
            case Shape::File: write_file(file, bad); break;
            case Shape::Folder: fs::create_directory(file); break;
            // The target is never created. fs::exists() follows links and answers false here, so a
            // check by that alone would take this for a first start.
            case Shape::DanglingLink: fs::create_symlink(dir.path() / "gone", file); break;
            // Opening a pipe for reading normally waits for a writer, and none ever comes: a
            // loader that opens it without looking at its type would hang here.
            case Shape::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        }

        // Loading, setting aside, reporting and the new save all happen in this constructor; the
        // checks down to the new file run before a frame is drawn.
        CalendarRun run(kToday, dir.path());
        // Nothing of the file was taken: the state is exactly that of a first start.
        EXPECT_TRUE(snapshot_text(run.scene()) == fresh().text);
        // Guards the reports[0] below. `continue` moves on to the next case, where an ASSERT would
        // end the whole table.
        if (run.reports.size() != 1) {
            ADD_FAILURE() << run.reports.size() << " report lines";
            continue;
        }
        const std::string& line = run.reports[0];
        // One case has an element id with a line break in it, which would split the report if it
        // were quoted raw.
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << line;
        EXPECT_NE(line.find("Calendar.dat.bad"), std::string::npos) << line;
        // Some of the damaged files run to a million bytes and more, so the report must not repeat
        // their content at length.
        EXPECT_LT(line.size(), 1100u);

        const fs::path kept = dir.path() / kDamagedStateFile;
        switch (c.shape) {
            // Compared inside EXPECT_TRUE so that a mismatch does not print both texts, which can
            // be many megabytes.
            case Shape::File: EXPECT_TRUE(read_file(kept) == bad) << "kept byte for byte"; break;
            case Shape::Pipe: EXPECT_TRUE(fs::is_fifo(kept)); break;
            case Shape::Folder: EXPECT_TRUE(fs::is_directory(kept)); break;
            // is_symlink() looks at the link itself, so this holds although the target is missing.
            // As with the pipe and the folder, the thing itself has to be moved, not its content
            // copied.
            case Shape::DanglingLink: EXPECT_TRUE(fs::is_symlink(kept)); break;
        }
        EXPECT_TRUE(read_file(file) == fresh().text) << "a new file with the start values";

        run.frames(1);
        // 2016 - 1914 = 102: the calendar goes on to show the month of kToday.
        EXPECT_EQ(run.el("M_EY").frame, 102);
        EXPECT_EQ(run.el("M_EM").frame, 4);
    }
}

// The edits above damage nothing by themselves.
TEST(DamagedFile, UndamagedEditIsTaken) {
    // The control for the table: were this copy refused too, each edited case would pass whatever
    // its own damage was.
    TempFolder dir;
    write_file(dir.path() / kStateFile, edited([](json&) {})());
    CalendarRun run(kToday, dir.path());
    EXPECT_TRUE(run.reports.empty());
    EXPECT_EQ(run.shared().year, 2013);
    EXPECT_EQ(run.el("ED5").frame, 9);
}

TEST(DamagedFile, LaterDamagedFilesAreNumberedAndEarlierOnesKept) {
    TempFolder dir;
    const fs::path file = dir.path() / kStateFile;
    const std::string bad[] = {"first", "second", "third"};
    const char* kept[] = {"Calendar.dat.bad", "Calendar.dat.bad.2", "Calendar.dat.bad.3"};
    for (int i = 0; i < 3; ++i) {
        // Replaces the good file that the run of the previous round saved. Each run ends with its
        // round, before the next file is written.
        write_file(file, bad[i]);
        CalendarRun run(kToday, dir.path());
        ASSERT_EQ(run.reports.size(), 1u);
        EXPECT_NE(run.reports[0].find(kept[i]), std::string::npos) << run.reports[0];
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read_file(dir.path() / kept[i]), bad[i]);
    EXPECT_TRUE(read_file(file) == fresh().text);
    // A good file is read and left in place.
    CalendarRun run(kToday, dir.path());
    // The third run left a good file behind, so this start has nothing to report and uses up no
    // further number.
    EXPECT_TRUE(run.reports.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "Calendar.dat.bad.4"));
}

TEST(DamagedFile, NothingIsOverwrittenWhenItCannotBeKeptAside) {
    TempFolder dir;
    write_file(dir.path() / "Calendar.dat.bad", "");
    // Together with the unnumbered name this occupies 1000 names, enough for the search for a free
    // one to give up.
    for (int n = 2; n <= 1000; ++n) write_file(dir.path() / ("Calendar.dat.bad." + std::to_string(n)), "");
    write_file(dir.path() / kStateFile, "damaged");
    CalendarRun run(kToday, dir.path());
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_NE(run.reports[0].find("could not keep it aside"), std::string::npos) << run.reports[0];
    // With no place to move it to, the damaged file wins over saving: the calendar runs from start
    // values and leaves the file as it is.
    EXPECT_EQ(read_file(dir.path() / kStateFile), "damaged");
    EXPECT_TRUE(snapshot_text(run.scene()) == fresh().text);
    // Nor does any later save of the run: the chooser's OK, then the back key.
    run.script("frame\npress 1220 697\nrelease 1220 697\nframe 12\npress 1100 270\nrelease 1100 270\nframe 2\n"
               "press 1100 540\nrelease 1100 540\nframe\nback\nframe\n");
    // Shows that the script got as far as the back key; otherwise an untouched file would prove
    // nothing about saving.
    EXPECT_TRUE(run.scene().quit_requested());
    EXPECT_EQ(read_file(dir.path() / kStateFile), "damaged");
    EXPECT_EQ(run.reports.size(), 1u) << "said once";
}

// Storage that finds the file there but may not read it, as for a file without read permission.
class DeniedStorage final : public Storage {
public:
    // `inner_` is built from the member `folder_`, not from the parameter, which has been moved
    // from by then. That works because `folder_` is declared first; swapping the two declarations
    // would break it.
    explicit DeniedStorage(fs::path folder) : folder_(std::move(folder)), inner_(folder_) {}
    bool exists(std::string_view name) const override { return inner_.exists(name); }
    std::optional<std::string> read(std::string_view name, std::string& error) const override {
        return inner_.read(name, error);
    }
    std::optional<std::string> read(std::string_view name, std::string& error, bool& denied) const override {
        // Just the state file is refused. `denied` is what tells a file that may not be read from
        // a damaged one, which would be set aside and replaced. File modes would not do for this,
        // as they do not stop a test run as root.
        if (name != kStateFile) return inner_.read(name, error, denied);
        denied = true;
        error = "Permission denied";
        return std::nullopt;
    }
    bool write(std::string_view name, std::string_view data, std::string& error) override {
        // Writing and setting aside really reach the folder, so a session that tried either on the
        // denied file would change what the tests find on disk.
        return inner_.write(name, data, error);
    }
    bool set_aside(std::string_view name, std::string_view new_name, std::string& error) override {
        return inner_.set_aside(name, new_name, error);
    }
    fs::path path_of(std::string_view name) const override { return inner_.path_of(name); }

private:
    fs::path folder_;
    FolderStorage inner_;
};

TEST(DamagedFile, AFileThatMayNotBeReadIsLeftInPlaceAndNotReplaced) {
    TempFolder dir;
    // A good file whose values differ from a first start, so that both taking it and overwriting
    // it would be noticed.
    const std::string intact = edited([](json&) {})();
    write_file(dir.path() / kStateFile, intact);
    DeniedStorage storage(dir.path());
    // The session gets plain pointers to the clock and the storage, and its reporter refers to
    // `reports`, which is already used while the session is constructed. All three are therefore
    // declared before it and outlive it.
    FixedClock clock(kToday);
    std::vector<std::string> reports;
    SessionConfig config;
    config.clock = &clock;
    config.storage_area = &storage;
    config.reporter = [&](const std::string& line) { reports.push_back(line); };
    Session session(config);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("cannot be read"), std::string::npos) << reports[0];
    EXPECT_TRUE(snapshot_text(session.scene()) == fresh().text) << "starts as on a first start";
    // Leaving with the back key is a point where the state would otherwise be saved.
    session.scene().set_back_down(true);
    session.frame();
    EXPECT_TRUE(session.scene().quit_requested());
    EXPECT_FALSE(session.scene().last_save_failed()) << "not saving was announced, nothing failed";
    EXPECT_EQ(read_file(dir.path() / kStateFile), intact);
    EXPECT_FALSE(fs::exists(dir.path() / kDamagedStateFile));
    EXPECT_EQ(reports.size(), 1u);
}

// The window holds its first save until the first frame is shown; the file is left alone all the same.
TEST(DamagedFile, AFileThatMayNotBeReadIsLeftInPlaceWhenTheFirstSaveIsHeld) {
    TempFolder dir;
    const std::string intact = edited([](json&) {})();
    write_file(dir.path() / kStateFile, intact);
    DeniedStorage storage(dir.path());
    FixedClock clock(kToday);
    std::vector<std::string> reports;
    SessionConfig config;
    config.clock = &clock;
    config.storage_area = &storage;
    // Puts off the save that a start makes at once, so the refusal to write has to last until the
    // release below.
    config.hold_first_save = true;
    config.reporter = [&](const std::string& line) { reports.push_back(line); };
    {
        // The inner scope ends the session before the file is checked, so a write during its
        // destruction would show as well.
        Session session(config);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("cannot be read"), std::string::npos) << reports[0];
        // The moment at which the held save would reach the disk.
        session.release_held_save();
    }
    EXPECT_EQ(read_file(dir.path() / kStateFile), intact);
    EXPECT_FALSE(fs::exists(dir.path() / kDamagedStateFile));
}

TEST(DamagedFile, ReportStaysOneLineWhateverTheFolderIsCalled) {
    TempFolder dir;
    // A line break is legal in a POSIX file name, so a report that quotes the path has to replace
    // or escape it.
    const fs::path folder = dir.path() / "line\nbreak";
    fs::create_directory(folder);
    write_file(folder / kStateFile, "damaged");
    CalendarRun run(kToday, folder);
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_EQ(run.reports[0].find('\n'), std::string::npos) << run.reports[0];
    // The cleaning applies to the report alone: the file itself is kept under the folder's real
    // name.
    EXPECT_EQ(read_file(folder / kDamagedStateFile), "damaged");
}

}  // namespace
}  // namespace kl::test
