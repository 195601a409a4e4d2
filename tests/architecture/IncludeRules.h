#pragma once
// The include rule of the floors: a file of src/<floor>/ may include its own floor and the
// floors its floor links, directly or through the floors beneath. The table comes from the
// build (each floor's library and the libraries it links), so the rule and the link graph
// cannot drift apart.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pigmenta::architecture {

/// floor -> the floors it links directly.
using FloorLinks = std::map<std::string, std::set<std::string>>;

/// Reads "app:game|game:ui|level:fx,state|engine:" (the form the build passes in).
FloorLinks ParseFloorLinks(const std::string& text);

/// floor -> every floor beneath it (what it may include besides itself).
std::map<std::string, std::set<std::string>> Beneath(const FloorLinks& links);

/// The floors that reach themselves through their links (an empty list for a sound table).
std::vector<std::string> FloorsInCycles(const FloorLinks& links);

/// One include that goes against the table, or a folder of src/ that is no floor.
struct Breach {
  std::string file;     // relative to src/
  std::string include;  // as written; empty for a folder that is no floor
  std::string from;     // the file's floor
  std::string to;       // the included file's floor
};

/// Every quoted #include of the .h and .cpp files under `src` checked against `links`.
/// An include is looked up beside the file first, then from `src`, as the compiler does.
std::vector<Breach> FindBreaches(const std::filesystem::path& src, const FloorLinks& links);

/// "src/level/Foo.cpp includes \"ui/Bar.h\": level may not include ui".
std::string Describe(const Breach& breach);

}  // namespace pigmenta::architecture
