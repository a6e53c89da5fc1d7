// A random user: presses, moves, releases, keys, frames and now and then a back-key exit or
// a run that simply ends, each followed by a new start on the same folder. After every frame
// the calendar must be valid; after every refresh it must show the whole month.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "robustness/calendar_checks.h"
#include "state/snapshot.h"
#include "support/harness.h"

namespace kl {
namespace {

using test::CalendarRun;
using test::TempFolder;
using test::read_file;

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return (v != nullptr && *v != '\0') ? std::strtoull(v, nullptr, 10) : fallback;
}

// The saved file and the state a new start restored from it must agree, element by element.
// The swipe handle may be put back at rest by a restore, so it is left out; a month the new
// start's calendar source does not hold comes back held to it, with a refresh requested.
std::string restore_difference(const std::string& file, const std::string& restored, CalendarSource source) {
    auto a = nlohmann::json::parse(file, nullptr, false);
    auto b = nlohmann::json::parse(restored, nullptr, false);
    if (a.is_discarded() || b.is_discarded()) return "a snapshot is not JSON";
    if (a.contains("shared") && a["shared"].contains("year") && a["shared"].contains("month")) {
        const YearMonth saved{a["shared"]["year"].get<int>(), a["shared"]["month"].get<int>()};
        const YearMonth held = model::held_to(source, saved);
        if (!(held == saved)) {
            a["shared"]["year"] = held.year;
            a["shared"]["month"] = held.month;
            a["shared"]["change"] = 1;
        }
    }
    if (a["shared"] != b["shared"]) return "shared record " + a["shared"].dump() + " came back as " + b["shared"].dump();
    if (a["elements"].size() != b["elements"].size()) return "element count differs";
    for (std::size_t i = 0; i < a["elements"].size(); ++i) {
        const auto& ea = a["elements"][i];
        const auto& eb = b["elements"][i];
        if (ea["id"] == "Control") continue;
        if (ea != eb) return "element " + ea["id"].get<std::string>() + " " + ea.dump() + " came back as " + eb.dump();
    }
    return {};
}

class RandomUser {
public:
    explicit RandomUser(std::uint64_t seed) : rng_(seed) {}

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    Date day() {
        if (chance(0.1)) {
            const Date outside[] = {{2009, 6, 15}, {2010, 12, 31}, {2021, 1, 1}, {2024, 2, 29}};
            return outside[whole(0, 3)];
        }
        int y = whole(model::kFirstYear, model::kLastYear), m = whole(1, 12);
        return {y, m, whole(1, model::days_in_month(y, m))};
    }

    // Whole pixels, as a touch screen reports them, aimed mostly where something happens.
    std::pair<double, double> place(Scene& scene) {
        auto near = [&](double x, double y, double dx, double dy) {
            return std::pair{std::round(x + uniform(-dx, dx)), std::round(y + uniform(-dy, dy))};
        };
        const bool menu_in = scene.find("MB3")->x < 1700;
        const int pick = whole(0, 99);
        if (pick < 30) return near(630, 405, 630, 270);  // the grid
        if (pick < 40) return near(1220, 697, 30, 20);   // menu button
        if (pick < (menu_in ? 52 : 43)) return near(1100, 270, 150, 34);  // colour entry
        if (pick < 62) {
            const int i = whole(1, 3);
            return near(scene.find("col_select" + std::to_string(i))->x, 100 + 150 * i, 26, 26);
        }
        if (pick < 70) return near(200 + 100 * whole(1, 8), 150, 22, 38);  // swatches
        if (pick < 76) return near(1100, 540, 60, 30);   // OK
        if (pick < 82) return near(100, 50, 60, 25);     // chooser toggle
        if (pick < 88) return near(400, 620, 80, 30);    // page toggle
        if (pick < 92) return near(40, 700, 20, 15);     // today
        if (pick < 94) return near(620, 700, 20, 15);    // link
        return near(630, 360, 680, 410);                 // anywhere, a little beyond the canvas
    }

    // A held pointer mostly drags on from where it is, sometimes far in one go.
    std::pair<double, double> drag_from(double x, double y) {
        const double reach = chance(0.2) ? 450 : 180;
        return {std::round(x + uniform(-reach, reach)), std::round(y + uniform(-reach, reach))};
    }

private:
    std::mt19937_64 rng_;
};

const char* key_name(Key k) {
    switch (k) {
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::PageUp: return "PageUp";
        case Key::PageDown: return "PageDown";
        case Key::Home: return "Home";
        case Key::Space: return "Space";
    }
    return "?";
}

TEST(RandomGestures, EveryFrameStaysValidAndEveryRefreshShowsTheWholeMonth) {
    const std::uint64_t seed = env_number("KESTRILUNE_SEED", 20110101);
    const std::uint64_t events = env_number("KESTRILUNE_EVENTS", 100000);
    SCOPED_TRACE("KESTRILUNE_SEED=" + std::to_string(seed));

    TempFolder folder;
    RandomUser user(seed);
    std::unique_ptr<CalendarRun> run;
    std::unique_ptr<check::CalendarProbe> probe;
    // The latest events, as scenario lines, for the failure message.
    std::deque<std::string> recent;
    auto note = [&](std::string line) {
        recent.push_back(std::move(line));
        if (recent.size() > 60) recent.pop_front();
    };
    auto history = [&] {
        std::string out;
        for (const auto& l : recent) out += "  " + l + "\n";
        return out;
    };

    long starts = 0, refreshes = 0, chooser_frames = 0, open_menu_frames = 0;
    auto start = [&]() -> std::string {
        const auto file = folder.path() / kStateFile;
        const bool had_file = std::filesystem::exists(file);
        const std::string saved = had_file ? read_file(file) : "";
        const Date today = user.day();
        probe.reset();
        run = std::make_unique<CalendarRun>(today, folder.path());
        probe = std::make_unique<check::CalendarProbe>(run->scene());
        ++starts;
        char line[64];
        std::snprintf(line, sizeof line, "# start %ld on %04d-%02d-%02d", starts, today.year, today.month, today.day);
        note(line);
        if (!run->reports.empty()) return "the start reported: " + run->reports.front();
        if (std::filesystem::exists(folder.path() / kDamagedStateFile)) return "a saved file was set aside";
        if (had_file) return restore_difference(saved, snapshot_text(run->scene()), run->scene().settings.calendar);
        return {};
    };

    std::string fault = start();
    std::uint64_t i = 0;
    for (; i < events && fault.empty(); ++i) {
        Scene& scene = run->scene();
        const Pointer& p = scene.pointer();
        const int pick = user.whole(0, 9999);
        char line[64];
        if (pick < 1500) {
            auto [x, y] = user.place(scene);
            scene.press(x, y);
            std::snprintf(line, sizeof line, "press %g %g", x, y);
        } else if (pick < 5000) {
            auto [x, y] = p.held && user.chance(0.8) ? user.drag_from(p.x, p.y) : user.place(scene);
            scene.move(x, y);
            std::snprintf(line, sizeof line, "move %g %g", x, y);
        } else if (pick < 6300) {
            auto [x, y] = user.chance(0.5) ? std::pair{p.x, p.y} : user.place(scene);
            scene.release(x, y);
            std::snprintf(line, sizeof line, "release %g %g", x, y);
        } else if (pick < 6700) {
            const Key k = static_cast<Key>(user.whole(0, 5));
            scene.key(k);
            std::snprintf(line, sizeof line, "key %s", key_name(k));
        } else if (pick < 6705) {
            scene.set_back_down(true);
            std::snprintf(line, sizeof line, "back");
        } else if (pick < 6710) {
            // The run ends without the back key (the window is closed): the next start
            // restores whatever was saved last.
            note("# the run ends here");
            fault = start();
            continue;
        } else {
            const int n = user.chance(0.9) ? 1 : user.whole(2, 20);
            std::snprintf(line, sizeof line, "frame %d", n);
            note(line);
            for (int f = 0; f < n && fault.empty(); ++f) {
                const int change_before = scene.shared.change;
                run->frames(1);
                fault = probe->state();
                if (fault.empty()) fault = probe->interaction();
                if (fault.empty() && change_before == 1 && scene.shared.change == 0) {
                    ++refreshes;
                    fault = probe->month_grid();
                }
                chooser_frames += scene.shared.changecolor;
                open_menu_frames += scene.find("MB6")->x == 1260;
                if (fault.empty() && scene.quit_requested()) {
                    fault = start();
                    break;
                }
            }
            continue;
        }
        note(line);
    }
    EXPECT_EQ(fault, "") << "after " << i << " events; the latest:\n" << history();
    // The run must have reached the parts it is meant to shake.
    const long scale = static_cast<long>(events / 1000);
    EXPECT_GT(starts, scale / 5);
    EXPECT_GT(refreshes, scale * 10);
    EXPECT_GT(chooser_frames, scale);
    EXPECT_GT(open_menu_frames, scale);
}

}  // namespace
}  // namespace kl
