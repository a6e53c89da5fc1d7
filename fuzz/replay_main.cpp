// The fuzz target without libFuzzer: runs every file of the given files and folders, and a
// fixed set of cut and altered copies of each, so that the corpus and every fault once found
// stay a test in builds without clang.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Cuts anywhere (a save cut short) and single-byte changes that keep the JSON readable more
// often than random bytes would: digits, signs, quotes and brackets.
long variants(const std::string& seed, std::mt19937& rng) {
    long n = 0;
    for (int i = 1; i <= 16; ++i, ++n) run(seed.substr(0, seed.size() * i / 17));
    static const std::string bytes = "0123456789-.e\"[]{},:tfn ";
    std::uniform_int_distribution<std::size_t> at(0, seed.size() - 1), pick(0, bytes.size() - 1);
    for (int i = 0; i < 48; ++i, ++n) {
        std::string s = seed;
        s[at(rng)] = bytes[pick(rng)];
        run(s);
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p = argv[i];
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    std::mt19937 rng(1);
    long inputs = 0;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        run(s.str());
        ++inputs;
        if (!s.str().empty()) inputs += variants(s.str(), rng);
    }
    std::printf("%ld inputs from %zu files: no fault\n", inputs, files.size());
    return 0;
}
