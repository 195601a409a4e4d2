// Records read from settings-shaped JSON: defaults, unknown and wrong-typed members,
// enums, colours, nested records, containers, writing back, bases and private fields.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace {

using pigmenta::Color;
using pigmenta::Json;
using pigmenta::LogCapture;
using pigmenta::Quat;
using pigmenta::Vec3;

// JSON may hold the position instead of the name, with Bomb as 0, Rocket as 3 and NONE as 8.
// Inserting a value in the middle would change what stored numbers mean.
enum class ShellType { Bomb, Fan, PenetrationBall, Rocket, Rockets, Shuriken, SteelBall, Portal, NONE };
PG_ENUM(ShellType, Bomb, Fan, PenetrationBall, Rocket, Rockets, Shuriken, SteelBall, Portal, NONE)

struct StrInt {
  std::string S;
  int32_t I = 0;
};
PG_REFLECT(StrInt, PG_FIELD(S), PG_FIELD(I))

struct HealthSettingsInfo {
  int Max = 5;
  int TimeToRestoreSec = 600;
  int NumToRestore = 1;
};
PG_REFLECT(HealthSettingsInfo, PG_FIELD(Max), PG_FIELD(TimeToRestoreSec), PG_FIELD(NumToRestore))

struct UIColorScheme {
  // Nested on purpose: the registered name keeps the outer type, as in UIColorScheme::PanelType.
  enum class PanelType { POP_UP, SMALL, FULL, Length };
  PanelType Kind = PanelType::SMALL;
  Color BasicUIColor = Color::Black();
};
PG_ENUM(UIColorScheme::PanelType, POP_UP, SMALL, FULL, Length)
PG_REFLECT(UIColorScheme, PG_FIELD(Kind), PG_FIELD(BasicUIColor))

struct ShellInfo {
  // The record covers the field kinds under test, and many defaults are neither zero nor empty, so
  // a member that was wrongly cleared can be told from one that kept its default.
  std::string ID = "Shell_Bomb";
  float Speed = 10;
  ShellType Type = ShellType::Bomb;
  std::vector<StrInt> Q;
  // Sixteen bits unsigned, so -1 and 70000 are out of range while 65535 still fits.
  uint16_t FirstTime = 3;
  bool Flag = false;
  Color Tint = Color::White();
  Vec3 Offset{1, 2, 3};
  Quat Turn{1, 0, 0, 0};
  std::optional<int> Limit;
  std::map<std::string, float> Tuning;
  std::vector<std::vector<int>> Grid;
  HealthSettingsInfo Health;
  UIColorScheme Scheme;
};
PG_REFLECT(ShellInfo, PG_FIELD(ID), PG_FIELD(Speed), PG_FIELD(Type), PG_FIELD(Q), PG_FIELD(FirstTime), PG_FIELD(Flag),
           PG_FIELD(Tint), PG_FIELD(Offset), PG_FIELD(Turn), PG_FIELD(Limit), PG_FIELD(Tuning), PG_FIELD(Grid),
           PG_FIELD(Health), PG_FIELD(Scheme))

ShellInfo Read(const std::string& text) {
  // Starts from the defaults, so whatever the text does not set can be compared with them
  // afterwards.
  ShellInfo info;
  pigmenta::FromJson(Json::parse(text), info);
  return info;
}

TEST(ReflectRecord, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnoredQuietly) {
  LogCapture log;
  const ShellInfo info = Read(R"({"Speed": 12.5, "NotAField": [1, 2], "Health": {"Max": 9, "Other": 1}})");
  EXPECT_FLOAT_EQ(info.Speed, 12.5f);
  EXPECT_EQ(info.ID, "Shell_Bomb");
  EXPECT_EQ(info.Type, ShellType::Bomb);
  EXPECT_EQ(info.FirstTime, 3);
  EXPECT_EQ(info.Offset, Vec3(1, 2, 3));
  EXPECT_EQ(info.Health.Max, 9);
  EXPECT_EQ(info.Health.TimeToRestoreSec, 600);  // absent inside a nested record too
  EXPECT_FALSE(info.Limit.has_value());
  // Unknown members such as NotAField, and Other inside the nested record, must not produce even a
  // warning.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ReflectRecord, WrongTypedMemberWarnsWithRecordAndFieldAndKeepsDefault) {
  struct Case {
    const char* json;
    const char* path;
  };
  // No conversion is attempted between kinds: 1 is not a bool, true is not a number, and "BOMB"
  // does not match Bomb. The path shows where the fault lies, down to the element: Grid[1][1] is
  // the "x" in the second row.
  const Case cases[] = {
      {R"({"Speed": "fast"})", "ShellInfo.Speed"},
      {R"({"ID": 5})", "ShellInfo.ID"},
      {R"({"FirstTime": -1})", "ShellInfo.FirstTime"},
      {R"({"FirstTime": 70000})", "ShellInfo.FirstTime"},
      {R"({"Flag": 1})", "ShellInfo.Flag"},
      {R"({"Type": "BOMB"})", "ShellInfo.Type"},
      {R"({"Type": 42})", "ShellInfo.Type"},
      {R"({"Tint": "#GG0000"})", "ShellInfo.Tint"},
      {R"({"Offset": [1, 2]})", "ShellInfo.Offset"},
      {R"({"Grid": [[1], [2, "x"]]})", "ShellInfo.Grid[1][1]"},
      {R"({"Health": {"Max": true}})", "ShellInfo.Health.Max"},
      {R"({"Health": 3})", "ShellInfo.Health"},
      {R"({"Scheme": {"Kind": "HUGE"}})", "ShellInfo.Scheme.Kind"},
  };
  const ShellInfo defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh capture for each case, so that the count of exactly one line covers this case alone.
    LogCapture log;
    const ShellInfo info = Read(c.json);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(std::string("[Warning] ") + c.path + ": expected")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("the default is kept"));
    // Comparing full dumps shows that no other field changed either. In the Grid case this means
    // the valid numbers before the bad one are thrown away too.
    EXPECT_EQ(pigmenta::ToJson(info), pigmenta::ToJson(defaults));
  }
}

TEST(ReflectRecord, BadMemberOfARecordInAListKeepsOnlyThatMembersDefault) {
  LogCapture log;
  const ShellInfo info = Read(R"({"Q": [{"S": "a", "I": 1}, {"S": "b", "I": 2.5}]})");
  EXPECT_TRUE(log.Contains("[Warning] ShellInfo.Q[1].I: expected a whole number"));
  // A bad member does not spoil the list here, because the element is a record that can fall back
  // to its own default. A list of plain numbers has no such fallback and fails whole, as the Grid
  // case above shows.
  ASSERT_EQ(info.Q.size(), 2u);
  EXPECT_EQ(info.Q[1].S, "b");
  EXPECT_EQ(info.Q[1].I, 0);
}

TEST(ReflectRecord, EnumReadsAsIntegerOrNameAndWritesAsName) {
  // Positions count from 0: Bomb, Fan, PenetrationBall, Rocket.
  EXPECT_EQ(Read(R"({"Type": 3})").Type, ShellType::Rocket);
  EXPECT_EQ(Read(R"({"Type": "Shuriken"})").Type, ShellType::Shuriken);
  EXPECT_EQ(Read(R"({"Scheme": {"Kind": 2}})").Scheme.Kind, UIColorScheme::PanelType::FULL);
  ShellInfo info;
  info.Type = ShellType::SteelBall;
  EXPECT_EQ(pigmenta::ToJson(info)["Type"], "SteelBall");
  EXPECT_EQ(pigmenta::EnumName(ShellType::PenetrationBall), "PenetrationBall");
  EXPECT_EQ(pigmenta::EnumFromName<ShellType>("NONE"), ShellType::NONE);
  // Names are matched with case, so "none" is not NONE.
  EXPECT_FALSE(pigmenta::EnumFromName<ShellType>("none").has_value());
  EXPECT_EQ(pigmenta::EnumInfoOf<UIColorScheme::PanelType>().Name(), "UIColorScheme::PanelType");
}

TEST(ReflectRecord, ColourForms) {
  struct Case {
    const char* json;
    Color expected;
  };
  // Hex pairs are divided by 255: 88 is 136, about 0.533, and 80 is 128, about 0.502. Alpha
  // becomes 1 where it is left out, in the hex form and in the array form alike.
  const Case cases[] = {
      {R"("#FF8800")", {1.0f, 136 / 255.0f, 0.0f, 1.0f}},
      {R"("FF880080")", {1.0f, 136 / 255.0f, 0.0f, 128 / 255.0f}},
      {R"("#ff8800ff")", {1.0f, 136 / 255.0f, 0.0f, 1.0f}},
      {R"([1, 0.5, 0])", {1.0f, 0.5f, 0.0f, 1.0f}},
      {R"([1, 0.5, 0, 0.25])", {1.0f, 0.5f, 0.0f, 0.25f}},
      {R"({"r": 0.5, "g": 0.25, "b": 1, "a": 0})", {0.5f, 0.25f, 1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The case text is pasted in as a raw JSON value, which is why the string forms carry their
    // own quotes.
    const ShellInfo info = Read(std::string(R"({"Tint": )") + c.json + "}");
    EXPECT_NEAR(info.Tint.r, c.expected.r, 1e-6);
    EXPECT_NEAR(info.Tint.g, c.expected.g, 1e-6);
    EXPECT_NEAR(info.Tint.b, c.expected.b, 1e-6);
    EXPECT_NEAR(info.Tint.a, c.expected.a, 1e-6);
  }
  // Covers a wrong digit count, an empty text, a colour word, too few numbers, null and a bare
  // number. Null is a mismatch here, whereas it empties an optional field.
  for (const char* bad : {R"("#FF88")", R"("")", R"("red")", R"([1, 2])", "null", "7"}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    EXPECT_EQ(Read(std::string(R"({"Tint": )") + bad + "}").Tint, Color::White());
    EXPECT_TRUE(log.Contains("ShellInfo.Tint: expected a colour"));
  }
}

TEST(ReflectRecord, NestedRecordsListsMapsAndOptionals) {
  const ShellInfo info = Read(R"({
    "Q": [{"S": "Shell_Fan", "I": 2}, {"S": "Shell_Rocket"}],
    "Grid": [[1, 2], [], [3]],
    "Tuning": {"Radius": 1.5, "Force": 3},
    "Limit": 4,
    "Turn": [0, 0, 90],
    "Offset": {"x": 5, "z": 7},
    "Health": {"NumToRestore": 2}
  })");
  ASSERT_EQ(info.Q.size(), 2u);
  EXPECT_EQ(info.Q[0].S, "Shell_Fan");
  EXPECT_EQ(info.Q[0].I, 2);
  EXPECT_EQ(info.Q[1].I, 0);  // absent in an element: the element's default
  EXPECT_EQ(info.Grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
  EXPECT_EQ(info.Tuning, (std::map<std::string, float>{{"Force", 3.0f}, {"Radius", 1.5f}}));
  EXPECT_EQ(info.Limit, 4);
  // The object form sets only the components it names, so y keeps its default of 2.
  EXPECT_EQ(info.Offset, Vec3(5, 2, 7));
  // Three numbers are read as Euler angles in degrees. The value passes through a quaternion and
  // back, hence the tolerance.
  EXPECT_NEAR(pigmenta::ToEulerDegrees(info.Turn).z, 90.0f, 1e-3);
  EXPECT_EQ(info.Health.NumToRestore, 2);
  EXPECT_EQ(info.Health.Max, 5);

  ShellInfo withLimit;
  withLimit.Limit = 3;
  // The target already holds 3, which shows that null clears an optional, while an absent member
  // would have left it alone.
  pigmenta::FromJson(Json::parse(R"({"Limit": null})"), withLimit);
  EXPECT_FALSE(withLimit.Limit.has_value());
}

TEST(ReflectRecord, WholeNumbersWrittenAsDoublesStillReadAsIntegers) {
  LogCapture log;
  // The parser stores 7.0 as a double. It has no fraction and is in range, so it is accepted
  // without a warning, unlike the 2.5 in the list test.
  EXPECT_EQ(Read(R"({"FirstTime": 7.0})").FirstTime, 7);
  EXPECT_EQ(Read(R"({"FirstTime": 65535})").FirstTime, 65535);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ReflectRecord, WritesEveryFieldAndReadsItBack) {
  ShellInfo info;
  info.ID = "Shell_Fan";
  info.Speed = 0.1f;
  info.Type = ShellType::Fan;
  info.Q = {{"Shell_Bomb", 3}};
  info.Tint = Color{1, 0, 0, 1};
  info.Turn = pigmenta::FromEulerDegrees({0, 0, 45});
  info.Limit = 9;
  info.Tuning = {{"k", 2.5f}};
  info.Health.Max = 11;
  info.Scheme.Kind = UIColorScheme::PanelType::FULL;

  const Json written = pigmenta::ToJson(info);
  EXPECT_EQ(written["Speed"].dump(), "0.1");  // shortest form, not 0.10000000149011612
  EXPECT_EQ(written["Tint"], "#FF0000FF");
  EXPECT_EQ(written["Scheme"]["Kind"], "FULL");
  EXPECT_EQ(written["Limit"], 9);
  EXPECT_TRUE(pigmenta::ToJson(ShellInfo{})["Limit"].is_null());

  // Starts from defaults that differ from the values set above, so a field lost on the way would
  // show up in the comparison of dumps.
  ShellInfo back;
  LogCapture log;
  // The round trip goes through CBOR, so the binary form is covered as well as the text form.
  pigmenta::FromJson(Json::from_cbor(Json::to_cbor(written)), back);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(pigmenta::ToJson(back), written);
  EXPECT_FLOAT_EQ(back.Speed, 0.1f);
}

TEST(ReflectRecord, DocumentThatIsNotAnObjectWarnsWithTheGivenName) {
  LogCapture log;
  ShellInfo info;
  // The given name replaces the type name at the start of the warning, so a log reader can tell
  // which document was at fault.
  EXPECT_FALSE(pigmenta::FromJson(Json::array(), info, "ShellSettingsJSON"));
  EXPECT_TRUE(log.Contains("[Warning] ShellSettingsJSON: expected an object"));
}

// Base-class fields come through PG_BASE; private fields through PG_REFLECT_MEMBERS.
struct BaseInfo {
  int Level = 1;
  std::string Label;
};
PG_REFLECT(BaseInfo, PG_FIELD(Level), PG_FIELD(Label))

struct DerivedInfo : BaseInfo {
  float Extra = 2;
};
// The base comes first in the list, so its fields come first too: Level, Label, then Extra. The
// test below relies on that order.
PG_REFLECT(DerivedInfo, PG_BASE(BaseInfo), PG_FIELD(Extra))

class Sealed {
  // Placed inside the class because code outside it could not name the private members. The names
  // are taken as written, so the JSON key is secret_ with its underscore.
  PG_REFLECT_MEMBERS(Sealed, PG_FIELD(secret_), PG_FIELD(count_))

  int Secret() const { return secret_; }
  int Count() const { return count_; }

 private:
  int secret_ = 1;
  int count_ = 2;
};

TEST(ReflectRecord, BaseFieldsAndPrivateFields) {
  DerivedInfo derived;
  pigmenta::FromJson(Json::parse(R"({"Level": 4, "Label": "x", "Extra": 8})"), derived);
  EXPECT_EQ(derived.Level, 4);
  EXPECT_EQ(derived.Label, "x");
  EXPECT_FLOAT_EQ(derived.Extra, 8.0f);
  const auto fields = pigmenta::TypeInfoOf<DerivedInfo>().Fields();
  // The base's fields are merged into one flat list, giving 2 + 1 = 3. ASSERT protects the
  // indexing below.
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].Name(), "Level");
  EXPECT_EQ(fields[2].Name(), "Extra");

  Sealed sealed;
  pigmenta::FromJson(Json::parse(R"({"secret_": 7})"), sealed);
  EXPECT_EQ(sealed.Secret(), 7);
  EXPECT_EQ(sealed.Count(), 2);
}

TEST(ReflectRecord, FieldListingGivesNamesAndKinds) {
  const pigmenta::TypeInfo& info = pigmenta::TypeInfoOf<ShellInfo>();
  EXPECT_EQ(info.Name(), "ShellInfo");
  EXPECT_EQ(info.Find("Q")->Kind(), "list of StrInt");
  EXPECT_EQ(info.Find("Type")->Kind(), "enum ShellType");
  // The kind tells signedness but not width: the field is a uint16_t.
  EXPECT_EQ(info.Find("FirstTime")->Kind(), "unsigned int");
  EXPECT_EQ(info.Find("Tuning")->Kind(), "map of float");
  EXPECT_EQ(info.Find("Missing"), nullptr);
}

// Later code adds field kinds by specialising FieldTraits (asset handles by name, say).
struct SpriteHandle {
  std::string name;
  // Needed by the comparison of whole Frames vectors below.
  bool operator==(const SpriteHandle&) const = default;
};

}  // namespace

// A specialisation cannot be declared inside the unnamed namespace, so that is closed above and
// reopened below. It also has to come before ShellView is reflected, since the compiler must see
// it before the first use of these traits.
template <>
struct pigmenta::FieldTraits<SpriteHandle> {
  static bool Read(const Json& value, SpriteHandle& out, ReadContext& context) {
    // The type is checked first because get_ref throws on a value that is not a string. On a
    // mismatch, out is left untouched, which is how the field keeps its default.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      context.Mismatch("a sprite name", value);
      return false;
    }
    out.name = value.get<std::string>();
    return true;
  }
  static Json Write(const SpriteHandle& value, WriteContext&) { return value.name; }
  // Containers build their own kind from this text, giving "list of sprite" for Frames.
  static std::string Kind() { return "sprite"; }
};

namespace {

struct ShellView {
  SpriteHandle Icon{"Shell_Bomb"};
  std::vector<SpriteHandle> Frames;
};
PG_REFLECT(ShellView, PG_FIELD(Icon), PG_FIELD(Frames))

TEST(ReflectRecord, FieldKindsAddedLaterWorkInRecordsAndContainers) {
  ShellView view;
  LogCapture log;
  pigmenta::FromJson(Json::parse(R"({"Icon": "", "Frames": ["a", "b"]})"), view);
  EXPECT_TRUE(log.Contains("[Warning] ShellView.Icon: expected a sprite name"));
  // The empty name was refused, so the default stands, and the faulty Icon did not stop Frames
  // from being read.
  EXPECT_EQ(view.Icon.name, "Shell_Bomb");
  EXPECT_EQ(view.Frames, (std::vector<SpriteHandle>{{"a"}, {"b"}}));
  EXPECT_EQ(pigmenta::ToJson(view)["Frames"], Json::parse(R"(["a", "b"])"));
  EXPECT_EQ(pigmenta::TypeInfoOf<ShellView>().Find("Frames")->Kind(), "list of sprite");
}

}  // namespace
