// fuzz_replay: every fuzz target replayed on its seeds (the shipped files its reader reads,
// the small corpus in fuzz/corpus/<target>/) and on every crash reproducer a fuzzing run has
// found (fuzz/crashes/<target>/), so each reproducer stays a regression test. Small seeds
// are also replayed cut short and with bytes flipped, a cheap stand-in for the fuzzer.
// One GoogleTest test per target; a crash or a sanitizer report fails it.
//
// "fuzz_replay --seeds" prints "<target> <file>" for every seed instead, for scripts/fuzz.sh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

namespace fs = std::filesystem;
using pigmenta::fuzz::Target;

constexpr size_t kMutatedSeedLimit = 64 * 1024;
constexpr int kFlipsPerSeed = 16;
// The shipped pictures are hundreds of megabytes of valid input, and the content build already
// reads every one of them: past this many bytes of large seeds a target replays no more of them,
// so the sanitizer build's replay stays a matter of seconds. Smallest first, so the budget covers
// as many pictures as it can; small seeds and crash reproducers always run.
constexpr size_t kLargeSeedBudget = 16 * 1024 * 1024;

// "folder/*.ext", "folder/*" or one file; "@build/" starts in the build tree.
std::vector<fs::path> Expand(const std::string& pattern) {
  const bool inBuild = pattern.starts_with("@build/");
  const fs::path full = fs::path(inBuild ? PIGMENTA_BINARY_DIR : PIGMENTA_SOURCE_DIR) /
                        (inBuild ? pattern.substr(7) : pattern);
  std::vector<fs::path> files;
  const std::string name = full.filename().string();
  if (name.find('*') == std::string::npos) {
    if (fs::is_regular_file(full)) files.push_back(full);
    return files;
  }
  const std::string suffix = name.substr(name.find('*') + 1);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(full.parent_path(), error)) {
    if (entry.is_regular_file() && entry.path().string().ends_with(suffix)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Feed(const Target& target, const std::vector<uint8_t>& bytes) { target.run(bytes.data(), bytes.size()); }

// Cut in half, then a few bytes flipped at positions spread over the input (the same every run).
void RunMutations(const Target& target, std::vector<uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > kMutatedSeedLimit) return;
  Feed(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)));
  for (int flip = 0; flip < kFlipsPerSeed; ++flip) {
    const size_t at = (static_cast<size_t>(flip) * 7919u) % bytes.size();
    bytes[at] = static_cast<uint8_t>(bytes[at] ^ (0x01u << (flip % 8)));
    Feed(target, bytes);
  }
}

std::vector<std::string> SeedPatterns(const Target& target) {
  std::vector<std::string> patterns = target.seeds;
  patterns.push_back("fuzz/corpus/" + target.name + "/*");
  return patterns;
}

class Replay : public ::testing::Test {
 public:
  explicit Replay(const Target& target) : target_(target) {}
  void TestBody() override {
    std::vector<fs::path> files;
    for (const std::string& pattern : SeedPatterns(target_)) {
      const std::vector<fs::path> matched = Expand(pattern);
      files.insert(files.end(), matched.begin(), matched.end());
    }
    std::error_code error;
    std::stable_sort(files.begin(), files.end(), [&error](const fs::path& a, const fs::path& b) {
      return fs::file_size(a, error) < fs::file_size(b, error);
    });
    size_t seeds = 0;
    size_t largeBytes = 0;
    for (const fs::path& file : files) {
      const size_t size = fs::file_size(file, error);
      if (size > kMutatedSeedLimit) {
        if (largeBytes > 0 && largeBytes + size > kLargeSeedBudget) break;
        largeBytes += size;
      }
      SCOPED_TRACE(file.string());
      const std::vector<uint8_t> bytes = Read(file);
      Feed(target_, bytes);
      RunMutations(target_, bytes);
      ++seeds;
    }
    EXPECT_GT(seeds, 0u) << "no seeds for " << target_.name;
    for (const fs::path& file : Expand("fuzz/crashes/" + target_.name + "/*")) {
      SCOPED_TRACE(file.string());
      Feed(target_, Read(file));
    }
  }

 private:
  const Target& target_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--seeds") {
    for (const Target& target : pigmenta::fuzz::Targets()) {
      for (const std::string& pattern : SeedPatterns(target)) {
        for (const fs::path& file : Expand(pattern)) std::printf("%s %s\n", target.name.c_str(), file.c_str());
      }
    }
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  for (const Target& target : pigmenta::fuzz::Targets()) {
    ::testing::RegisterTest("FuzzReplay", target.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [&target]() -> ::testing::Test* { return new Replay(target); });
  }
  return RUN_ALL_TESTS();
}
