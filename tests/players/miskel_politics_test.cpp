#include <gtest/gtest.h>

#include <algorithm>

#include "actions/play_fixture.h"
#include "actions/save_slots.h"
#include "players/miskel/miskel_player.h"
#include "players/miskel/politics.h"

namespace vorq {
namespace {

// The window's clock, ticking every millisecond.
void Wait(MiskelPolitics& politics, int64_t ms) {
  for (int64_t k = 0; k < ms; ++k) politics.Advance(1);
}

// The scenes on a clock moved by hand; what reaches the player and the turn-end timer is
// recorded.
struct Scenes {
  HeadlessPoliticsView view;
  std::vector<int> paralysed;
  MiskelPolitics politics{[this](int v) { paralysed.push_back(v); }};
  Scenes() {
    view.RunAtOnce = false;
    view.Recording = true;
    politics.SetView(&view);
  }
  const PoliticsScene& scene() const { return politics.Scene(); }
  int LettersShown() const {
    return static_cast<int>(std::count(scene().NameShown.begin(), scene().NameShown.end(), true));
  }
  std::vector<std::string> Intervals() const {
    std::vector<std::string> out;
    for (const auto& line : view.Log)
      if (line.rfind("turn-end", 0) == 0) out.push_back(line);
    return out;
  }
};

TEST(MiskelPolitics, SilenceAtTheCeremonyIsApproval) {
  Scenes t;
  t.politics.Unrest = 1;
  t.politics.StartCeremony();
  EXPECT_EQ(t.politics.Unrest, 0);
  EXPECT_TRUE(t.scene().Open);
  EXPECT_FALSE(t.scene().Event);
  // {time, letters shown, big letters shown, buttons enabled, message shown, open}
  struct Step {
    int at;
    int letters;
    int big;
    bool buttons;
    bool message;
    bool open;
  };
  const Step steps[] = {
      {0, 0, 0, false, false, true},    {299, 0, 0, false, false, true},
      {300, 1, 0, false, false, true},  {2100, 7, 0, false, false, true},
      {2400, 8, 0, false, false, true}, {2899, 8, 0, false, false, true},
      {2900, 8, 1, false, false, true}, {3399, 8, 1, false, false, true},
      {3400, 8, 2, true, false, true},  {6399, 8, 2, true, false, true},
      {6400, 8, 2, false, true, true},  {9399, 8, 2, false, true, true},
      {9400, 8, 2, false, true, false},
  };
  for (const Step& s : steps) {
    Wait(t.politics, s.at - t.politics.Now());
    const PoliticsScene& sc = t.scene();
    EXPECT_EQ(t.LettersShown(), s.letters) << s.at;
    EXPECT_EQ(sc.BigShown[0] + sc.BigShown[1], s.big) << s.at;
    EXPECT_EQ(sc.ButtonShown[2], s.buttons || s.message) << s.at;
    EXPECT_EQ(sc.ButtonEnabled[0] && sc.ButtonEnabled[1] && sc.ButtonEnabled[2], s.buttons) << s.at;
    EXPECT_EQ(sc.MessageShown, s.message) << s.at;
    EXPECT_EQ(sc.Open, s.open) << s.at;
  }
  EXPECT_EQ(t.scene().Message, "沈黙は承認とみなします");
  EXPECT_EQ(t.scene().Big[0] + t.scene().Big[1], "就任");
  EXPECT_EQ(t.politics.Unrest, 0);
  EXPECT_EQ(t.paralysed, std::vector<int>{0});
  EXPECT_EQ(t.Intervals(), (std::vector<std::string>{"turn-end 10000", "turn-end 10"}));
}

TEST(MiskelPolitics, CeremonyAnswers) {
  struct Case {
    int button;
    const char* message;
    int unrest;
    const char* big;
  };
  const Case cases[] = {
      {0, "就任が承諾されました", 0, "就任"},
      {1, "非常時につき解任出来ません", 0, "就任"},
      {2, "指令系統が麻痺しました", 1, "失脚"},
  };
  for (const Case& c : cases) {
    Scenes t;
    t.politics.StartCeremony();
    t.politics.PressCeremonyButton(c.button);  // not yet shown: ignored
    EXPECT_FALSE(t.scene().MessageShown);
    Wait(t.politics, 3500);
    t.politics.PressCeremonyButton(c.button);
    EXPECT_EQ(t.scene().Message, c.message);
    EXPECT_TRUE(t.scene().MessageShown);
    EXPECT_EQ(t.scene().Big[0] + t.scene().Big[1], c.big);
    EXPECT_TRUE(t.scene().BigShown[0] && t.scene().BigShown[1]);
    EXPECT_FALSE(t.scene().ButtonEnabled[0] || t.scene().ButtonEnabled[1] ||
                 t.scene().ButtonEnabled[2]);
    // The answer stands; three seconds later the scene closes and passes it on.
    t.politics.Advance(2999);
    EXPECT_TRUE(t.scene().Open);
    EXPECT_TRUE(t.paralysed.empty());
    t.politics.Advance(1);
    EXPECT_FALSE(t.scene().Open);
    EXPECT_EQ(t.politics.Unrest, c.unrest);
    EXPECT_EQ(t.paralysed, std::vector<int>{c.unrest});
    EXPECT_EQ(t.Intervals().back(), "turn-end 10");
  }
}

TEST(MiskelPolitics, SilenceInTheRevoltChangesNothing) {
  Scenes t;
  t.politics.Unrest = 1;
  t.politics.StartPoliticsEvent();
  const PoliticsScene& sc = t.scene();
  EXPECT_TRUE(sc.Open && sc.Event);
  EXPECT_EQ(sc.Opinion, "反乱のため戦線は大混乱です");
  EXPECT_EQ(sc.EventButton[0], "鎮圧する");
  EXPECT_EQ(sc.EventButton[1], "諦める");
  EXPECT_TRUE(sc.EventButtonEnabled[0] && sc.EventButtonEnabled[1]);
  // Nothing of the ceremony shows in the short window.
  EXPECT_EQ(t.LettersShown(), 0);
  EXPECT_FALSE(sc.MessageShown || sc.BigShown[0] || sc.ButtonShown[0]);
  EXPECT_EQ(t.paralysed, std::vector<int>{1});
  t.politics.Advance(2999);
  EXPECT_TRUE(sc.EventButtonEnabled[0]);
  t.politics.Advance(1);
  EXPECT_EQ(sc.Opinion, "現状は何も変わらない");
  EXPECT_FALSE(sc.EventButtonEnabled[0] || sc.EventButtonEnabled[1]);
  t.politics.Advance(1999);
  EXPECT_TRUE(sc.Open);
  t.politics.Advance(1);
  EXPECT_FALSE(sc.Open);
  EXPECT_EQ(t.politics.Unrest, 1);
  EXPECT_EQ(t.Intervals(), (std::vector<std::string>{"turn-end 6200", "turn-end 10"}));
}

// A clock that comes late (the window was kept busy) fires each timer once, as a late timer
// does: the scene goes on a step at a time and still waits for the person, instead of
// showing everything and closing at once.
TEST(MiskelPolitics, LateClockFiresEachTimerOnce) {
  Scenes t;
  t.politics.StartCeremony();
  t.politics.Advance(20000);
  EXPECT_EQ(t.LettersShown(), 1);
  EXPECT_TRUE(t.scene().Open);
  t.politics.Advance(299);
  EXPECT_EQ(t.LettersShown(), 1) << "the next letter an interval after the late one";
  t.politics.Advance(1);
  EXPECT_EQ(t.LettersShown(), 2);
  // The rest of the letters, then a late step: only the first big letter.
  Wait(t.politics, 1800);
  ASSERT_EQ(t.LettersShown(), 8);
  t.politics.Advance(5000);
  EXPECT_EQ(t.scene().BigShown[0] + t.scene().BigShown[1], 1);
  t.politics.Advance(500);
  // The buttons stand; a late step brings the silence, and a further one the close.
  ASSERT_TRUE(t.scene().ButtonEnabled[2]);
  t.politics.Advance(9000);
  EXPECT_TRUE(t.scene().MessageShown);
  EXPECT_TRUE(t.scene().Open);
  EXPECT_TRUE(t.paralysed.empty());
  t.politics.Advance(9000);
  EXPECT_FALSE(t.scene().Open);
  EXPECT_EQ(t.paralysed, std::vector<int>{0});

  Scenes e;
  e.politics.StartPoliticsEvent();
  e.politics.Advance(10000);
  EXPECT_EQ(e.scene().Opinion, "現状は何も変わらない");
  EXPECT_TRUE(e.scene().Open);
  e.politics.Advance(1999);
  EXPECT_TRUE(e.scene().Open);
  e.politics.Advance(1);
  EXPECT_FALSE(e.scene().Open);
}

TEST(MiskelPolitics, EventAnswers) {
  struct Case {
    int unrest, button;
    const char* opinion;
    const char* outcome;
    int after;
  };
  const Case cases[] = {
      {0, 0, "民衆が戦火に苦しんでいる", "愚民の不満をうまくそらした", 0},
      {0, 1, "民衆が戦火に苦しんでいる", "反乱が起こった", 1},
      {1, 0, "反乱のため戦線は大混乱です", "軍は機能を回復した", 0},
      {1, 1, "反乱のため戦線は大混乱です", "指揮系統は麻痺しています", 1},
  };
  for (const Case& c : cases) {
    Scenes t;
    t.politics.Unrest = c.unrest;
    t.politics.StartPoliticsEvent();
    EXPECT_EQ(t.scene().Opinion, c.opinion);
    t.politics.Advance(1000);
    t.politics.PressEventButton(c.button);
    EXPECT_EQ(t.scene().Opinion, c.outcome);
    EXPECT_EQ(t.politics.Unrest, c.after);
    EXPECT_EQ(t.paralysed, (std::vector<int>{c.unrest, c.after}));
    t.politics.PressEventButton(1 - c.button);  // disabled now
    EXPECT_EQ(t.politics.Unrest, c.after);
    // One second after the answer the scene closes.
    t.politics.Advance(999);
    EXPECT_TRUE(t.scene().Open);
    t.politics.Advance(1);
    EXPECT_FALSE(t.scene().Open);
    EXPECT_EQ(t.Intervals().back(), "turn-end 10");
  }
}

// Through the player: the ceremony before the first turn, the first event after RED's second
// turn and after BLUE's third, and a revolt at the ceremony makes the second turn random.
TEST(MiskelPolitics, ScenesFollowTheTurnsPlayed) {
  for (int side : {kBlue, kRed}) {
    testing::PlayGame g;
    g.s.DisplayOn = false;
    g.Places({{0, BlueCity}, {299, RedCity}});
    g.Add(kBlue, kInfantry, 45);
    g.Add(kRed, kInfantry, 250);
    g.s.CurrentSide = side;
    MiskelPlayer player;
    HeadlessPoliticsView view;
    view.Recording = true;
    player.SetPoliticsView(&view);
    std::vector<int> eventsAfter;
    for (int turn = 1; turn <= 4; ++turn) {
      view.Log.clear();
      player.PlayTurn(g.game, side);
      EXPECT_EQ(player.TurnsPlayed, turn);
      const bool ceremony =
          std::find(view.Log.begin(), view.Log.end(), "open ceremony") != view.Log.end();
      EXPECT_EQ(ceremony, turn == 1) << "turn " << turn;
      if (std::find(view.Log.begin(), view.Log.end(), "open event") != view.Log.end()) {
        eventsAfter.push_back(turn);
      }
    }
    const std::vector<int> expected =
        side == kRed ? std::vector<int>{2, 3, 4} : std::vector<int>{3, 4};
    EXPECT_EQ(eventsAfter, expected) << "side " << side;
    player.SetPoliticsView(nullptr);
  }

  // "反乱する" during the first turn: the second turn is drawn at random.
  testing::PlayGame g;
  g.s.DisplayOn = false;
  g.Places({{0, BlueCity}, {299, RedCity}});
  g.Add(kBlue, kInfantry, 45);
  g.Add(kRed, kInfantry, 250);
  MiskelPlayer player;
  HeadlessPoliticsView view;
  view.RunAtOnce = false;
  player.SetPoliticsView(&view);
  Random before = g.rng;
  player.PlayTurn(g.game, kBlue);
  EXPECT_EQ(g.rng.Next(), before.Next()) << "a normal turn without battles draws nothing";
  Wait(player.Politics(), 3400);
  player.Politics().PressCeremonyButton(2);
  player.Politics().RunToEnd();
  EXPECT_EQ(player.Paralysed, 1);
  g.s.Units[kBlue][1].Acted = 0;
  before = g.rng;
  player.PlayTurn(g.game, kBlue);
  Random drawn = before;
  for (int k = 0; k < kCells; ++k) drawn.Next();
  EXPECT_EQ(g.rng.Next(), drawn.Next()) << "300 scores drawn";
  player.SetPoliticsView(nullptr);
}

// The commander's state outlives a new game, but a loaded slot starts it afresh: the next
// turn is played in command and begins with the ceremony.
TEST(MiskelPolitics, LoadedSlotStartsTheCommandAfresh) {
  testing::TempFolder dir;
  std::filesystem::create_directories(dir.Path() / "data");
  testing::PlayGame g;
  g.game.Dirs = FoldersBesideProgram(dir.Path());
  g.s.DisplayOn = false;
  g.Places({{0, BlueCity}, {299, RedCity}});
  g.Add(kBlue, kInfantry, 45);
  g.Add(kRed, kInfantry, 250);
  MiskelPlayer player;
  g.game.Players[Miskel] = &player;
  g.s.PlayerChoice = {Miskel, Person};
  g.s.CurrentSide = kRed;  // a person moves, so the load hands the turn to nobody
  player.TurnsPlayed = 4;
  player.SetParalysed(1);
  player.Politics().Unrest = 1;
  ASSERT_TRUE(SaveSlot(g.game, 2));

  g.game.ForgetPlayers();  // as a new game and the results report do
  EXPECT_EQ(player.TurnsPlayed, 4);
  EXPECT_EQ(player.Paralysed, 1);
  EXPECT_EQ(player.Politics().Unrest, 1);

  ASSERT_TRUE(LoadSlot(g.game, 2));
  EXPECT_EQ(player.TurnsPlayed, 0);
  EXPECT_EQ(player.Paralysed, 0);
  EXPECT_EQ(player.Politics().Unrest, 0);
}

}  // namespace
}  // namespace vorq
