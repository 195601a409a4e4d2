// LocaleManager: the language a first start picks and keeps, the fallback to English, tables
// that must not count, and lookups with trimmed keys.

#include <gtest/gtest.h>

#include <map>

#include "config/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "platform/PlatformServices.h"

namespace pigmenta {
namespace {

// Drives LocaleManager without real files or a real device. Each Start builds a world around a map
// of file texts and a FixedLanguage, calls Init, then steps frames until the load result arrives.
// The tests then read the chosen language, the dictionary, the stored "Lang" value and the
// captured log. The preferences belong to the fixture and outlive a Start, so a second Start in
// one test behaves like a later launch of the game.
class FixedLanguage final : public SystemLanguage {
 public:
  explicit FixedLanguage(std::string code) : code_(std::move(code)) {}
  std::string LanguageCode() const override { return code_; }

 private:
  std::string code_;
};

// Four entries that leave two keys: SID_PLAY and SID_NEXT are stored, the second SID_PLAY loses to
// the first, and the entry with an empty SID is dropped.
constexpr const char* kEnglish = R"({"LanguageCode": "en", "Data": [
    {"SID": "SID_PLAY", "LString": "Play"}, {"SID": "SID_NEXT", "LString": "Next"},
    {"SID": "SID_PLAY", "LString": "Second Play"}, {"SID": "", "LString": "no key"}]})";
constexpr const char* kRussian = R"({"LanguageCode": "ru", "Data": [{"SID": "SID_PLAY", "LString": "Играть"}]})";

// One start of the game: a world sharing the preferences of earlier starts.
class Start {
 public:
  // Services, text source and listener are all in place before Run calls Init. The preferences are
  // only borrowed, so they must outlive the Start. Both lambdas capture `this`, so a Start has to
  // stay at the address where it was built.
  Start(Preferences& preferences, std::string deviceLanguage, std::map<std::string, std::string, std::less<>> files)
      : files_(std::move(files)) {
    world_.Services().AddBorrowed(preferences);
    world_.Services().Add<SystemLanguage>(std::make_unique<FixedLanguage>(std::move(deviceLanguage)));
    locale_ = world_.CreateObject("Game")->AddComponent<LocaleManager>();
    // A missing name gives nullopt rather than an empty string, which is how a test says that a
    // table does not exist.
    locale_->SetTextSource([this](std::string_view name) -> std::optional<std::string> {
      const auto it = files_.find(name);
      if (it == files_.end()) return std::nullopt;
      return it->second;
    });
    locale_->OnInitDone.AddOwned(locale_, [this](bool loaded) { results_.push_back(loaded); });
  }

  // Init, then frames until OnInitDone (at most `maxFrames`); how many frames it took.
  int Run(int maxFrames = 5) {
    locale_->Init();
    int frames = 0;
    // The frame limit ends the wait if OnInitDone is not raised; the return value is then
    // `maxFrames`. Results are not cleared, so a second Run on the same Start would step no frames
    // and return 0.
    while (results_.empty() && frames < maxFrames) {
      world_.Frame(0.02);
      ++frames;
    }
    return frames;
  }

  World& GetWorld() { return world_; }
  LocaleManager& Locale() { return *locale_; }
  const std::vector<bool>& Results() const { return results_; }

 private:
  World world_;
  // The transparent comparator std::less<> lets the text source look up a string_view without
  // building a std::string.
  std::map<std::string, std::string, std::less<>> files_;
  LocaleManager* locale_ = nullptr;
  // One element per OnInitDone call, so comparing with a one-element vector checks both the
  // outcome and that the event was raised just once.
  std::vector<bool> results_;
};

class LocaleManagerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so stored values pass between Starts of one
  // test but not from one test to the next.
  std::unique_ptr<Preferences> preferences_ = Preferences::InMemory();
};

TEST_F(LocaleManagerTest, FirstStartTakesTheDeviceLanguageAndKeepsIt) {
  {
    Start first(*preferences_, "ru", {{"Locale_enJSON", kEnglish}, {"Locale_ruJSON", kRussian}});
    // Init alone does not report the result: it comes during the first frame after it.
    EXPECT_EQ(first.Run(), 1);
    EXPECT_EQ(first.Results(), std::vector<bool>{true});
    EXPECT_EQ(first.Locale().CurrentLanguage(), Lang::ru);
    EXPECT_EQ(first.Locale().Get("SID_PLAY"), "Играть");
  }
  // The language is stored as a number, 0 for English and 1 for Russian. The default of -1 is
  // neither, so a value that was not written would fail here.
  EXPECT_EQ(preferences_->GetInt("Lang", -1), 1);
  Start later(*preferences_, "en", {{"Locale_enJSON", kEnglish}, {"Locale_ruJSON", kRussian}});
  later.Run();
  EXPECT_EQ(later.Locale().CurrentLanguage(), Lang::ru);  // the device changed; the choice stays
}

TEST_F(LocaleManagerTest, DeviceLanguagesMapToRussianOrEnglish) {
  struct Case {
    const char* code;
    Lang lang;
  };
  // Case is ignored and a region may follow after "-" or "_", but "rus" gives English, so starting
  // with "ru" is not enough. Other languages and an empty code give English as well.
  const Case cases[] = {{"ru", Lang::ru}, {"RU", Lang::ru}, {"ru-RU", Lang::ru}, {"ru_UA", Lang::ru},
                        {"en", Lang::en}, {"de", Lang::en}, {"", Lang::en},     {"rus", Lang::en},
                        {"uk", Lang::en}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const FixedLanguage device(c.code);
    EXPECT_EQ(LocaleManager::LanguageOfDevice(&device), c.lang);
  }
  // With no language service at all, the answer is English too.
  EXPECT_EQ(LocaleManager::LanguageOfDevice(nullptr), Lang::en);
}

TEST_F(LocaleManagerTest, LookupsTrimTheKeyAndFallBackToIt) {
  Start start(*preferences_, "en", {{"Locale_enJSON", kEnglish}});
  // The capture has to exist before Run, because the message about the repeated key is logged
  // while the table loads.
  LogCapture capture;
  start.Run();
  EXPECT_EQ(start.Locale().Get("  SID_PLAY \t"), "Play");
  EXPECT_EQ(start.Locale().Get("SID_PLAY"), "Play");  // the first entry of a key wins
  EXPECT_EQ(start.Locale().Get(" SID_MISSING "), "SID_MISSING");
  EXPECT_EQ(start.Locale().Get(""), "");
  EXPECT_EQ(start.Locale().Get("   "), "");
  EXPECT_EQ(start.Locale().CurrentLocaleDictionary->size(), 2u);  // the empty key is skipped
  EXPECT_TRUE(capture.Contains("key SID_PLAY appears again"));
}

TEST_F(LocaleManagerTest, MissingRussianTableFallsBackToEnglishOverTwoFrames) {
  // A stored 1 asks for Russian, but only the English table is supplied. The failed Russian
  // attempt and the English one take a frame each, hence the count of 2.
  preferences_->SetInt("Lang", 1);
  Start start(*preferences_, "ru", {{"Locale_enJSON", kEnglish}});
  LogCapture capture;
  EXPECT_EQ(start.Run(), 2);
  EXPECT_EQ(start.Results(), std::vector<bool>{true});
  EXPECT_EQ(start.Locale().CurrentLanguage(), Lang::en);
  EXPECT_EQ(start.Locale().Get("SID_PLAY"), "Play");
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to initializae CONFGI: Locale_ruJSON "));
  EXPECT_TRUE(capture.Contains("[ERROR] Can't load Language Data with Lang = ru"));
  EXPECT_TRUE(capture.Contains("[ERROR] Can't load locale ru. Try to load English"));
  EXPECT_EQ(preferences_->GetInt("Lang", -1), 1);  // the player's choice is not rewritten
}

TEST_F(LocaleManagerTest, TableWithAnUnknownLanguageCodeCountsAsNone) {
  struct Case {
    const char* label;
    std::map<std::string, std::string, std::less<>> files;
    int64_t storedLang;
    bool loaded;
    Lang language;
  };
  const std::string german = R"({"LanguageCode": "de", "Data": [{"SID": "SID_PLAY", "LString": "Spielen"}]})";
  const std::string noCode = R"({"Data": [{"SID": "SID_PLAY", "LString": "Play"}]})";
  // In the last two columns, `loaded` is the expected OnInitDone value and `language` the expected
  // result. The last row shows that the table's own LanguageCode decides: English text under the
  // Russian file name loads and makes the current language English, without any fallback.
  const Case cases[] = {
      {"English table says de", {{"Locale_enJSON", german}}, 0, false, Lang::en},
      {"English table without a code", {{"Locale_enJSON", noCode}}, 0, false, Lang::en},
      {"Russian table says de: English instead", {{"Locale_ruJSON", german}, {"Locale_enJSON", kEnglish}}, 1, true, Lang::en},
      {"code NUM is no language", {{"Locale_enJSON", R"({"LanguageCode": "NUM"})"}}, 0, false, Lang::en},
      {"Russian file holding the English table", {{"Locale_ruJSON", kEnglish}}, 1, true, Lang::en},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one preferences object, so each sets its own language before its Start is
    // built.
    preferences_->SetInt("Lang", c.storedLang);
    Start start(*preferences_, "en", c.files);
    LogCapture capture;
    start.Run();
    EXPECT_EQ(start.Results(), std::vector<bool>{c.loaded});  // raised once, whatever happened
    EXPECT_EQ(start.Locale().CurrentLanguage(), c.language);
    EXPECT_EQ(start.Locale().CurrentLocaleDictionary.has_value(), c.loaded);
    if (!c.loaded) {
      EXPECT_EQ(start.Locale().Get("SID_PLAY"), "SID_PLAY");
      EXPECT_TRUE(capture.Contains("which is neither en nor ru"));
    }
  }
}

// The device asks for Russian, so both tables are tried and both fail. The log line for "en" shows
// that the fallback was attempted before false was reported.
TEST_F(LocaleManagerTest, NoTablesAtAllStillEndsWithFalse) {
  Start start(*preferences_, "ru", {});
  LogCapture capture;
  start.Run();
  EXPECT_EQ(start.Results(), std::vector<bool>{false});
  EXPECT_FALSE(start.Locale().CurrentLocaleDictionary.has_value());
  EXPECT_EQ(start.Locale().CurrentLanguage(), Lang::ru);  // nothing better was found
  EXPECT_EQ(start.Locale().Get(" SID_PLAY"), "SID_PLAY");
  EXPECT_TRUE(capture.Contains("[ERROR] Can't load Language Data with Lang = en"));
}

TEST_F(LocaleManagerTest, MalformedTableIsTreatedAsMissing) {
  // The text breaks off inside the Data array. Although its LanguageCode is readable, nothing of
  // the table is used.
  Start start(*preferences_, "en", {{"Locale_enJSON", R"({"LanguageCode": "en", "Data": [)"}});
  LogCapture capture;
  start.Run();
  EXPECT_EQ(start.Results(), std::vector<bool>{false});
  EXPECT_TRUE(capture.Contains("Locale_enJSON is not valid JSON"));
}

TEST_F(LocaleManagerTest, StoredLanguageOutOfRangeIsChosenAgain) {
  // Valid values are 0 and 1, so 2 is the first one past the end. Each of these is replaced by the
  // device's language, which writes 1 back.
  for (int64_t stored : {2, -1, 99}) {
    SCOPED_TRACE(stored);
    preferences_->SetInt("Lang", stored);
    Start start(*preferences_, "ru", {{"Locale_ruJSON", kRussian}});
    LogCapture capture;
    start.Run();
    EXPECT_EQ(start.Locale().CurrentLanguage(), Lang::ru);
    EXPECT_EQ(preferences_->GetInt("Lang", -1), 1);
    EXPECT_TRUE(capture.Contains("is not a language"));
  }
  // The device is English this time, so the expected 0 can only come from a fresh choice and not
  // from the Russian value of the loop above.
  preferences_->SetString("Lang", "ru");  // the wrong kind counts the same
  Start start(*preferences_, "en", {{"Locale_enJSON", kEnglish}});
  start.Run();
  EXPECT_EQ(preferences_->GetInt("Lang", -1), 0);
}

TEST_F(LocaleManagerTest, InitLocaleDictionaryIgnoresEmptyInputAndReplacesOnNewEntries) {
  // Init is not run here; the dictionary is filled by direct calls, so no file or frame is
  // involved.
  Start start(*preferences_, "en", {});
  LocaleManager& locale = start.Locale();
  // Neither a null pointer nor a table without entries creates a dictionary, so `has_value()`
  // keeps meaning that some entries were loaded.
  locale.InitLocaleDictionary(nullptr);
  const LocaleData empty("en");
  locale.InitLocaleDictionary(&empty);
  EXPECT_FALSE(locale.CurrentLocaleDictionary.has_value());

  LocaleData first("en");
  first.Data = {{"A", "1"}, {"B", "2"}};
  locale.InitLocaleDictionary(&first);
  LocaleData second("en");
  second.Data = {{"B", "3"}};
  locale.InitLocaleDictionary(&second);
  EXPECT_EQ(locale.Get("A"), "A");  // replaced, not merged
  EXPECT_EQ(locale.Get("B"), "3");
}

}  // namespace
}  // namespace pigmenta
