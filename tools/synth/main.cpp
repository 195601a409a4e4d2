// pigmenta-synth: renders the game's sound effects (WAV) and music (Ogg Vorbis, or WAV when the
// file name ends .wav) into files at build time.
//
//   pigmenta-synth sound TYPE VARIANT OUT.wav   one variant (1-based) of a sound type
//   pigmenta-synth music OUT.ogg                the background music loop
//   pigmenta-synth list                         every type with its variant count
//
// Exit status 0 on success, 1 for bad arguments or an unknown type or variant, 2 when the file
// cannot be written.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "synth/Music.h"
#include "synth/OggVorbis.h"
#include "synth/Recipes.h"
#include "synth/Wav.h"

namespace {

constexpr const char* kUsage =
    "usage: pigmenta-synth sound TYPE VARIANT OUT.wav\n"
    "       pigmenta-synth music OUT.ogg|OUT.wav\n"
    "       pigmenta-synth list\n";

int Write(const pigmenta::synth::Signal& signal, const char* path) {
  if (!pigmenta::synth::WriteWav(signal, path)) {
    std::fprintf(stderr, "[ERROR] pigmenta-synth: cannot write %s\n", path);
    return 2;
  }
  return 0;
}

int Music(const char* out) {
  const pigmenta::synth::Signal music = pigmenta::synth::RenderMusic();
  if (std::string_view(out).ends_with(".wav")) return Write(music, out);
  if (!pigmenta::synth::WriteOggVorbis(music, out)) {
    std::fprintf(stderr, "[ERROR] pigmenta-synth: cannot write %s\n", out);
    return 2;
  }
  return 0;
}

int Sound(const char* type, const char* variantText, const char* out) {
  using namespace pigmenta::synth;
  char* end = nullptr;
  const long variant = std::strtol(variantText, &end, 10);
  const Recipe* recipe = FindRecipe(type);
  if (recipe == nullptr || end == variantText || *end != '\0' || variant < 1 || variant > recipe->Variants) {
    std::fprintf(stderr, "[ERROR] pigmenta-synth: no sound %s variant %s\n", type, variantText);
    return 1;
  }
  return Write(RenderSound(type, static_cast<int>(variant)), out);
}

void List() {
  for (const pigmenta::synth::Recipe& recipe : pigmenta::synth::AllRecipes()) {
    std::printf("%.*s %d%s\n", static_cast<int>(recipe.Type.size()), recipe.Type.data(), recipe.Variants,
                recipe.Loop ? " loop" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "sound" && argc == 5) return Sound(argv[2], argv[3], argv[4]);
  if (command == "music" && argc == 3) return Music(argv[2]);
  if (command == "list" && argc == 2) {
    List();
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 1;
}
