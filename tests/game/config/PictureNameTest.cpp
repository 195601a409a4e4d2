// The name of an imported picture names its folder: what may stand in it, what is refused,
// and the name made from a file's name.
#include <gtest/gtest.h>

#include "config/PictureName.h"

namespace pigmenta {
namespace {

TEST(PictureNameTest, NamesThatWouldLeaveTheFolderOrCannotBeAFolderAreRefused) {
  struct Case {
    std::string name;
    PictureNameProblem problem;
  };
  for (const Case& c : std::vector<Case>{
           {"Lake at dawn", PictureNameProblem::None},
           {"Закат над озером", PictureNameProblem::None},
           {"a..b (2)", PictureNameProblem::None},
           {"", PictureNameProblem::Empty},
           {std::string(40, 'x'), PictureNameProblem::None},
           {std::string(41, 'x'), PictureNameProblem::TooLong},
           {"Ж" + std::string(39, 'x'), PictureNameProblem::None},  // characters, not bytes
           {"..", PictureNameProblem::Unsafe},
           {".hidden", PictureNameProblem::Unsafe},
           {"../escape", PictureNameProblem::Unsafe},
           {"folder/picture", PictureNameProblem::Unsafe},
           {"C:\\picture", PictureNameProblem::Unsafe},
           {"what?", PictureNameProblem::Unsafe},
           {"tab\there", PictureNameProblem::Unsafe},
           {"\xC3", PictureNameProblem::Unsafe},  // cut in the middle of a character
       }) {
    EXPECT_EQ(CheckPictureName(c.name), c.problem) << c.name;
  }
}

TEST(PictureNameTest, AFilesNameBecomesAUsableName) {
  struct Case {
    const char* path;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{
           {"/home/me/Photos/Lake sunset.jpg", "Lake sunset"},
           {"  spaced  .png", "spaced"},
           {"/tmp/what?.svg", "what_"},
           {"/tmp/.png", "png"},  // a hidden file keeps its name without the dot
           {"/tmp/..png", "Picture"},
       }) {
    EXPECT_EQ(PictureNameFromFile(c.path), c.name) << c.path;
  }
  const std::string longName = PictureNameFromFile("/tmp/" + std::string(60, 'y') + ".png");
  EXPECT_EQ(longName, std::string(40, 'y'));
  EXPECT_EQ(CutPictureName("ЖЖЖ", 2), "ЖЖ");
}

}  // namespace
}  // namespace pigmenta
