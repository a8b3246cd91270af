// How the stored settings read, and what the display-size dialog stores.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings.h"

namespace vorq {
namespace {

using Text = std::optional<std::string>;

TEST(Settings, EachKeyReadsItsStoredTexts) {
  struct Case {
    Text Stored;
    bool Sound, Battle, Truth;
  };
  const Case cases[] = {
      {std::nullopt, true, true, true},  // nothing stored: every default
      {"True", true, false, true},       // Battle is a number: "True" has none
      {"False", false, false, false},   {"FALSE", false, false, false},
      {"false", false, false, false},   {"1", true, true, true},
      {"0", true, false, false},        {"-1", true, true, true},
      {"", true, false, true},         // no number: the battle display goes off
      {"yes", true, false, true},      // neither a truth nor a number
      {"2abc", true, true, true},      // a leading number for Battle, no truth value
      {" False", true, false, false},  // only the exact word switches sound off
  };
  for (const Case& c : cases) {
    const std::string what = c.Stored ? "\"" + *c.Stored + "\"" : "absent";
    EXPECT_EQ(ReadSound(c.Stored), c.Sound) << what;
    EXPECT_EQ(ReadBattle(c.Stored), c.Battle) << what;
    EXPECT_EQ(ReadTruth(c.Stored), c.Truth) << what;
  }
}

TEST(Settings, TumeruReadsAWholeNumberWithinWhatTheDialogStores) {
  const std::pair<Text, int> cases[] = {
      {std::nullopt, 0}, {"0", 0},    {"5", 5},   {"-224", -224}, {"31", 31},
      {"32", 0},         {"-225", 0}, {"abc", 0}, {"2.5", 2},     {"-3x", -3},
  };
  for (const auto& [text, tumeru] : cases) {
    EXPECT_EQ(ReadTumeru(text), tumeru) << text.value_or("absent");
  }
  StoredSettings stored;
  stored.Tumeru = "-8";
  stored.Sound = "false";
  const UserSettings u = ReadSettings(stored);
  EXPECT_EQ(u.Tumeru, -8);
  EXPECT_FALSE(u.Sound);
  EXPECT_TRUE(u.Battle);
}

// The staff's thinking is one of three budgets; whatever else is stored means the middle one.
TEST(Settings, PlannerThinkingIsShortNormalOrLong) {
  const std::pair<Text, int> cases[] = {
      {std::nullopt, 1}, {"0", 0}, {"1", 1}, {"2", 2},   {"3", 1},
      {"-1", 1},         {"", 1},  {"x", 1}, {"1.5", 1}, {"2 ", 2},
  };
  for (const auto& [text, thinking] : cases) {
    EXPECT_EQ(ReadPlannerThinking(text), thinking) << text.value_or("absent");
  }
  StoredSettings stored;
  stored.SakusenSikou = "0";
  EXPECT_EQ(ReadSettings(stored).SakusenSikou, 0);
  EXPECT_EQ(ReadSettings({}).SakusenSikou, 1);
}

// The forecast is on and the danger zone off until the player switches them.
TEST(Settings, ForecastAndDangerZoneKeepTheirOwnDefaults) {
  struct Case {
    Text Yosoku, KougekiHani;
    bool Forecast, Danger;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, false},
      {"False", "True", false, true},
      {"0", "1", false, true},
      {"maybe", "maybe", true, false},
  };
  for (const Case& c : cases) {
    StoredSettings stored;
    stored.Yosoku = c.Yosoku;
    stored.KougekiHani = c.KougekiHani;
    const UserSettings u = ReadSettings(stored);
    EXPECT_EQ(u.Yosoku, c.Forecast) << c.Yosoku.value_or("absent");
    EXPECT_EQ(u.KougekiHani, c.Danger) << c.KougekiHani.value_or("absent");
  }
}

TEST(Settings, DisplaySizeAnswersWithinTheLimitsStoreTheirNegation) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"-31", 31}, {"224", -224}, {"-32", std::nullopt}, {"225", std::nullopt}, {"abc", 0},
      {"3", -3},   {"-3", 3},     {" 4 dots", -4},       {"2.5", -2},           {"1.5", -2},
      {"-0", 0},
  };
  for (const auto& [answer, tumeru] : cases) {
    EXPECT_EQ(TumeruFromAnswer(answer), tumeru) << answer;
  }
  EXPECT_EQ(AnswerFromTumeru(-3), "3");
  EXPECT_EQ(AnswerFromTumeru(0), "0");
}

}  // namespace
}  // namespace vorq
