// pigmenta-embed OUTPUT.cpp FILE...
//
// Writes a C++ source that compiles each FILE into the program as a built-in resource,
// registered with pigmenta::BuiltinResourceRegistrar under the file's name without its last
// extension ("GeneralSettingsJSON.json" -> "GeneralSettingsJSON").
//
// The bytes become string literals: printable ASCII as it is, everything else as three-digit
// octal escapes (which never swallow a following digit, as hex escapes would). Compilers
// read long literals far faster than brace lists of numbers, and the generator is linear,
// so a megabyte takes well under a second either way. Each literal ends with the compiler's
// own null byte, so a text resource can also be read as a C string; the size excludes it.
//
// Exit status 1, with a message on stderr, on a missing file, a name that is not a plain
// identifier-like word, or two files with the same name.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Output lines stay short enough for editors and diffs.
constexpr size_t kLineWidth = 96;

struct Input {
  std::string name;
  fs::path path;
  std::string bytes;
};

bool IsValidName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool ReadWhole(const fs::path& path, std::string& bytes) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// Appends one byte as it may stand inside a C++ string literal.
void AppendEscaped(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '?': out += "\\?"; return;
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7f) {
    out += static_cast<char>(byte);
    return;
  }
  const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                        static_cast<char>('0' + ((byte >> 3) & 7)),
                        static_cast<char>('0' + (byte & 7))};
  out.append(octal, sizeof octal);
}

void AppendLiteral(std::string& out, const std::string& bytes) {
  out.reserve(out.size() + bytes.size() * 2);
  if (bytes.empty()) {
    out += "    \"\"";
    return;
  }
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    AppendEscaped(line, static_cast<unsigned char>(bytes[i]));
    // A text resource keeps its own line breaks, which makes the output readable.
    if (line.size() >= kLineWidth || bytes[i] == '\n' || i + 1 == bytes.size()) {
      out.append("    \"").append(line).append("\"");
      if (i + 1 != bytes.size()) out += '\n';
      line.clear();
    }
  }
}

std::string Generate(const std::vector<Input>& inputs) {
  std::string out =
      "// Generated at build time by pigmenta-embed. Do not edit.\n"
      "#include \"engine/storage/BuiltinResources.h\"\n\n"
      "namespace {\n\n";
  std::string table;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string data = "kData" + std::to_string(i);
    out += "// " + inputs[i].path.filename().string() + "\n";
    out += "const char " + data + "[] =\n";
    AppendLiteral(out, inputs[i].bytes);
    out += ";\n\n";
    table += "    {\"" + inputs[i].name + "\", {" + data + ", sizeof(" + data + ") - 1}},\n";
  }
  out += "const pigmenta::BuiltinResource kResources[] = {\n" + table + "    {nullptr, {}}};\n";
  out += "const pigmenta::BuiltinResourceRegistrar kRegistrar(kResources);\n\n}  // namespace\n";
  return out;
}

// Writes beside the output and renames, so a failed run never leaves a half file that the
// build would take for a finished one.
bool WriteOutput(const fs::path& path, const std::string& text) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  const fs::path staging = path.string() + ".tmp";
  {
    std::ofstream out(staging, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) return false;
  }
  fs::rename(staging, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pigmenta-embed OUTPUT.cpp FILE...\n");
    return 1;
  }
  std::vector<Input> inputs;
  std::map<std::string, fs::path> seen;
  for (int i = 2; i < argc; ++i) {
    Input input{fs::path(argv[i]).stem().string(), argv[i], {}};
    if (!IsValidName(input.name)) {
      std::fprintf(
          stderr, "pigmenta-embed: \"%s\" does not make a resource name (letters, digits, _ - .)\n",
          argv[i]);
      return 1;
    }
    if (const auto [it, fresh] = seen.emplace(input.name, input.path); !fresh) {
      std::fprintf(stderr, "pigmenta-embed: \"%s\" and \"%s\" would both be named \"%s\"\n",
                   it->second.c_str(), argv[i], input.name.c_str());
      return 1;
    }
    if (!ReadWhole(input.path, input.bytes)) {
      std::fprintf(stderr, "pigmenta-embed: cannot read \"%s\"\n", argv[i]);
      return 1;
    }
    inputs.push_back(std::move(input));
  }
  if (!WriteOutput(argv[1], Generate(inputs))) {
    std::fprintf(stderr, "pigmenta-embed: cannot write \"%s\"\n", argv[1]);
    return 1;
  }
  return 0;
}
