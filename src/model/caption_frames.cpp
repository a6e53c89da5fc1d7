#include "model/caption_frames.h"

#include <vector>

namespace kl::model {

namespace {

// The months that can follow a lunar month: Nayon leads to Waso, or in a year with an
// intercalary month to First Waso and Second Waso.
constexpr std::array<std::array<int, 2>, 15> kNext{{
    {0, 0}, {2, 0}, {3, 0}, {4, 13}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
    {9, 0}, {10, 0}, {11, 0}, {12, 0}, {1, 0}, {14, 0}, {5, 0},
}};

MonthRun run(int a, int b, int c = 0) { return c ? MonthRun{3, {a, b, c}} : MonthRun{2, {a, b, 0}}; }

// Frame by frame: the tables' frames, then each single month, then the other runs of three.
std::vector<MonthRun> build_frames() {
    std::vector<MonthRun> f(28);
    const int pairs_from[12] = {9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 12; ++i) f[i + 1] = run(pairs_from[i], kNext[pairs_from[i]][0]);
    f[13] = run(3, 13);
    f[14] = run(13, 14);
    f[15] = run(14, 5);
    f[27] = run(6, 7, 8);
    for (int m = 1; m <= 14; ++m) f.push_back(MonthRun{1, {m, 0, 0}});
    auto known = [&](const MonthRun& r) {
        for (const MonthRun& g : f)
            if (g == r) return true;
        return false;
    };
    for (int a = 1; a <= 14; ++a)
        for (int b : kNext[a])
            if (b)
                for (int c : kNext[b])
                    if (c && !known(run(a, b, c))) f.push_back(run(a, b, c));
    return f;
}

const std::vector<MonthRun>& frames() {
    static const std::vector<MonthRun> f = build_frames();
    return f;
}

}  // namespace

MonthRun months_of_caption(int frame) {
    const auto& f = frames();
    return frame >= 1 && frame < static_cast<int>(f.size()) ? f[static_cast<std::size_t>(frame)] : MonthRun{};
}

int caption_frame(const MonthRun& r) {
    if (r.count == 0) return 0;
    const auto& f = frames();
    for (std::size_t i = 1; i < f.size(); ++i)
        if (f[i] == r) return static_cast<int>(i);
    return 0;
}

int caption_frames() { return static_cast<int>(frames().size()); }

}  // namespace kl::model
