// Any bytes offered as "Calendar.dat" either restore whole or change nothing, and the calendar
// stays valid in the frames that follow. One real scene is built once; every input starts
// from the state of a first start.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "robustness/calendar_checks.h"
#include "state/snapshot.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "state_loader_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The values that snapshot_text writes, without the JSON: comparing texts would cost most
// of each run, and almost every input is refused.
class StateRecord final : public kl::FieldVisitor {
public:
    explicit StateRecord(kl::Scene& scene) {
        kl::SharedState& s = scene.shared;
        static_assert(sizeof(kl::SharedState) == 8 * sizeof(int) + 3 * sizeof(kl::Rgb),
                      "a new shared field belongs in the record");
        for (int v : {s.year, s.month, s.change, s.Ctrl, s.menu, s.changecolor, s.Show_page, s.ChoiceTF}) add(v);
        for (kl::Rgb* c : {&s.c_Menucolor, &s.c_MenuTextcolor, &s.c_EDcolor}) field("", *c);
        for (const auto& e : scene.elements()) {
            if (!e->saved()) continue;
            for (double v : {e->x, e->y, e->opacity, e->xscale, e->yscale}) add(v);
            add(e->frame);
            field("", e->tint);
            e->fields(*this);
        }
    }
    bool operator==(const StateRecord& o) const { return numbers_ == o.numbers_ && texts_ == o.texts_; }

    void field(std::string_view, int& v, int, int) override { add(v); }
    void field(std::string_view, double& v, double, double) override { add(v); }
    void field(std::string_view, kl::Rgb& c) override {
        for (int v : {c.r, c.g, c.b}) add(v);
    }
    void field(std::string_view, std::string& v) override { texts_.push_back(v); }

private:
    void add(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        numbers_.push_back(bits);
    }
    std::vector<std::uint64_t> numbers_;
    std::vector<std::string> texts_;
};

class Calendar {
public:
    static Calendar& instance() {
        static Calendar* calendar = new Calendar;  // outlives every exit path of the fuzzer
        return *calendar;
    }

    // Puts the first-start state back, unless nothing has changed it since.
    void reset() {
        if (at_first_start_) return;
        std::string error;
        if (!kl::restore_snapshot(scene(), first_start_, error)) fault("the first-start state does not restore", error);
        if (kl::snapshot_text(scene()) != first_start_ || !(StateRecord(scene()) == *first_record_))
            fault("the first-start state does not come back whole", "");
        at_first_start_ = true;
    }
    void changed() { at_first_start_ = false; }
    const std::string& first_start() const { return first_start_; }
    const StateRecord& first_record() const { return *first_record_; }
    kl::Scene& scene() { return session_->scene(); }

    // A few frames, each followed by the checks.
    void frames_stay_valid() {
        changed();
        for (int i = 0; i < 3; ++i) {
            const int change_before = scene().shared.change;
            session_->frame();
            std::string v = probe_->state();
            if (v.empty() && change_before == 1 && scene().shared.change == 0) v = probe_->month_grid();
            if (!v.empty()) fault("invalid calendar after a frame", v);
        }
    }

private:
    Calendar() {
        // Saves happen on the way (the chooser saves when its target switched): keep them in memory.
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string name = std::string(base) + "/kestrilune-fuzz-XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) fault("no temporary folder", name);
        folder_ = name;
        kl::SessionConfig c;
        c.clock = &clock_;
        c.storage = folder_;
        c.reporter = [](const std::string&) {};
        session_ = std::make_unique<kl::Session>(std::move(c));
        first_start_ = kl::snapshot_text(scene());
        first_record_ = std::make_unique<StateRecord>(scene());
        probe_ = std::make_unique<kl::check::CalendarProbe>(scene());
        // A refused input leaves exactly this state, so the frames after it are run once, here.
        frames_stay_valid();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(instance().folder_, ec);
        });
    }

    std::filesystem::path folder_;
    kl::FixedClock clock_{kl::Date{2016, 4, 13}};
    std::unique_ptr<kl::Session> session_;
    std::unique_ptr<kl::check::CalendarProbe> probe_;
    std::string first_start_;
    std::unique_ptr<StateRecord> first_record_;
    bool at_first_start_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Calendar& cal = Calendar::instance();
    cal.reset();
    kl::Scene& scene = cal.scene();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!kl::restore_snapshot(scene, input, error)) {
        if (error.empty()) fault("a refused file gave no reason", "");
        if (!(StateRecord(scene) == cal.first_record())) fault("a refused file changed the state", error);
        return 0;
    }
    cal.changed();
    // What a file put in place must save and restore to itself.
    const std::string restored = kl::snapshot_text(scene);
    if (!kl::restore_snapshot(scene, restored, error)) fault("a restored state refuses its own save", error);
    if (kl::snapshot_text(scene) != restored) fault("a restored state changes through its own save", "");
    cal.frames_stay_valid();
    return 0;
}
