/*
 * Checks quoted includes against a table of floors. The table's text is parsed into direct links,
 * and Beneath extends these to all floors reachable through them. The search for circles and the
 * search for breaches both build on that result. FindBreaches walks the source tree, resolves an
 * include to a file, and compares the first folder of both paths. Nothing is kept between calls,
 * and findings come back as data that Describe turns into text.
 */
#include "architecture/IncludeRules.h"

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace pigmenta::architecture {
namespace fs = std::filesystem;

namespace {

// Empty parts are dropped, so "a,,b" gives two parts and the nothing after the colon in "engine:"
// gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// "level/Piece.h" gives "level". The path must not be empty, as its first component is read
// unchecked.
std::string FloorOf(const fs::path& relative) { return relative.begin()->string(); }

}  // namespace

FloorLinks ParseFloorLinks(const std::string& text) {
  FloorLinks links;
  for (const std::string& entry : Split(text, '|')) {
    const size_t colon = entry.find(':');
    // Indexing creates the entry even if no links follow, so "engine:" still makes engine a known
    // floor. A floor listed twice has its links merged.
    std::set<std::string>& below = links[entry.substr(0, colon)];
    // Must stay ahead of the next line: npos + 1 wraps to 0, which would list the floor as lying
    // beneath itself.
    if (colon == std::string::npos) continue;
    for (const std::string& floor : Split(entry.substr(colon + 1), ',')) below.insert(floor);
  }
  return links;
}

std::map<std::string, std::set<std::string>> Beneath(const FloorLinks& links) {
  std::map<std::string, std::set<std::string>> beneath;
  for (const auto& [floor, direct] : links) {
    std::set<std::string>& reached = beneath[floor];
    std::vector<std::string> open(direct.begin(), direct.end());
    while (!open.empty()) {
      const std::string next = open.back();
      open.pop_back();
      // Skipping floors already reached is what ends the loop on a circle. With a:b, b:c, c:a the
      // walk from a collects b, c and a, then meets b again and stops.
      if (!reached.insert(next).second) continue;
      if (const auto it = links.find(next); it != links.end()) open.insert(open.end(), it->second.begin(), it->second.end());
    }
  }
  return beneath;
}

std::vector<std::string> FloorsInCycles(const FloorLinks& links) {
  std::vector<std::string> cyclic;
  for (const auto& [floor, reached] : Beneath(links)) {
    // A floor is not put in its own set at the start, so finding it there means its links lead
    // back to it.
    if (reached.count(floor)) cyclic.push_back(floor);
  }
  return cyclic;
}

std::vector<Breach> FindBreaches(const fs::path& src, const FloorLinks& links) {
  const auto beneath = Beneath(links);
  // Allows blanks around the #, and takes quoted names only; angle-bracket includes do not match.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Breach> breaches;
  for (const fs::directory_entry& folder : fs::directory_iterator(src)) {
    const std::string name = folder.path().filename().string();
    // The empty include marks this as a folder finding, which Describe tests for.
    if (folder.is_directory() && !links.count(name)) breaches.push_back({name, "", name, ""});
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    const fs::path relative = fs::relative(path, src);
    const std::string from = FloorOf(relative);
    const auto allowed = beneath.find(from);
    if (allowed == beneath.end()) continue;  // reported as a folder that is no floor
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string include = match[1];
      fs::path target;
      if (fs::exists(path.parent_path() / include)) {
        // Resolving both sides removes "..": "../ui/Panel.cpp" seen from engine/ becomes
        // "ui/Panel.cpp", whose floor is ui.
        target = fs::relative(fs::weakly_canonical(path.parent_path() / include), fs::weakly_canonical(src));
      } else if (fs::exists(src / include)) {
        target = include;
      } else {
        continue;  // outside src/ (a library's header, a generated file)
      }
      if (target.empty() || *target.begin() == "..") continue;  // beside the file, but outside src/
      const std::string to = FloorOf(target);
      // A floor's own files need the separate test, because its set holds itself only in a circle.
      if (to != from && !allowed->second.count(to)) breaches.push_back({relative.string(), include, from, to});
    }
  }
  return breaches;
}

std::string Describe(const Breach& breach) {
  if (breach.include.empty()) return "src/" + breach.file + "/ is no floor of the table";
  return "src/" + breach.file + " includes \"" + breach.include + "\": " + breach.from + " may not include " +
         breach.to;
}

}  // namespace pigmenta::architecture
