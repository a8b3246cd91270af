/*
 * Tests the ten save slots from the text format up to loading through a running game. This covers
 * the fixed-width number fields, the terrain digits, the unit groups and the two check sums, along
 * with saving, loading, the slot labels, saves and loads postponed during a computer's turn, and
 * the refusal of damaged, forged, oversized or badly named slots. SaveSlotsTest runs a game from a
 * temporary program folder, so every slot file lives under that folder's data folder. RandomGame
 * fills the state with varied games, and ExpectSameGame compares only what a slot keeps. A refused
 * load must leave the game exactly as it was and never close the program, which ClosingView
 * counts.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <random>

#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "support/test_support.h"

namespace vorq {
namespace {

// These are the two refusals LoadSlot shows: a slot that reads wrongly, and a slot that is empty,
// missing or out of range. The tests check them as the last message shown.
constexpr char kDamaged[] = "データが壊れています。";
constexpr char kNoData[] = "セーブデータがありません";

// The headless view that also notes when the program was closed.
class ClosingView : public HeadlessView {
 public:
  // Counts CloseProgram calls. Every load test expects none, including loads of damaged slots.
  int Closed = 0;
  void CloseProgram() override { ++Closed; }
};

// A computer player that only counts what is asked of it.
class CountingPlayer : public ComputerPlayer {
 public:
  // Loading is expected to call Forget once and then hand the loaded turn over with one PlayTurn,
  // which these counters show.
  int Turns = 0;
  int Forgotten = 0;
  void PlayTurn(Game&, int) override { ++Turns; }
  void Forget() override { ++Forgotten; }
};

// A game running from a temporary program folder with a data folder of its own.
class SaveSlotsTest : public ::testing::Test {
 protected:
  testing::TempFolder tmp;
  ClosingView view;
  Random rng;
  Game game{view, view, rng, tmp.Path()};
  GameState& s = game.S;

  // The data folder must exist before any slot file is written. The unit types come from the test
  // game so that units saved and loaded have types to refer to.
  void SetUp() override {
    std::filesystem::create_directories(game.DataDir());
    s.UnitTypes = testing::TestGame().s.UnitTypes;
    s.WindowEnabled = true;
    InstallSlotHooks(game);
  }

  // A missing or unreadable file reads as "", so it never equals a written slot.
  std::string SlotText(int k) { return ReadTextFile(SlotPath(game, k)).value_or(""); }
  void WriteSlot(int k, const std::string& utf8) {
    ASSERT_TRUE(WriteTextFileAtomic(SlotPath(game, k), utf8));
  }
  bool Said(const std::string& text) const {
    return std::find(view.Messages.begin(), view.Messages.end(), text) != view.Messages.end();
  }
};

// A unit standing on a cell with the given record fields.
UnitRec Unit(int cell, int type, int acted, int strength, int experience, float mark = 0,
             float feint = 0) {
  return UnitRec{cell, type, acted, strength, experience, mark, feint};
}

// A destroyed unit (strength 0) gets a record but no Occupant entry, which is how the game leaves
// it until the turn ends.
void AddUnit(GameState& s, int side, const UnitRec& u) {
  const int i = ++s.UnitCount[side];
  s.Units[side][i] = u;
  if (u.Strength > 0) s.Occupant[u.Cell] = UnitId(side, i);
}

// A game in any state: random terrain, up to 99 units a side on distinct cells, some
// destroyed and not yet removed, some done, notes with fractions, both sides to move.
void RandomGame(Game& game, uint32_t seed) {
  std::mt19937 r(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  GameState& s = game.S;
  // Clearing the occupants and counts first means a second RandomGame call replaces the whole
  // board rather than adding to it.
  s.Occupant.fill(0);
  s.UnitCount = {0, 0};
  for (int c = 0; c < kCells; ++c) s.Terrain[c] = pick(0, kTerrainCodes - 1);
  RebuildPlaces(game);
  // These notes include halves, quarters, eighths and values of four characters, which ShortField
  // must keep exactly in a four-wide field.
  static const float kNotes[] = {0,     1,  0.5f, -0.5f, 1.25f, -0.25f, 0.125f,
                                 -1.5f, 99, -99,  9999,  -999,  0.1f,   7.75f};
  std::vector<int> cells(kCells);
  for (int c = 0; c < kCells; ++c) cells[static_cast<size_t>(c)] = c;
  std::shuffle(cells.begin(), cells.end(), r);
  size_t next = 0;
  for (int side = 0; side < 2; ++side) {
    // When seed % 7 equals the side's index, that side gets a full kMaxUnits list (seed 7 for side
    // 0, seed 1 or 8 for side 1). Otherwise the side gets 0 to 60 units.
    const int n = static_cast<int>(seed % 7) == side ? kMaxUnits : pick(0, 60);
    for (int i = 0; i < n; ++i) {
      const bool destroyed = pick(0, 9) == 0;
      UnitRec u;
      // Live units take cells from the shuffled list, so no two share a cell. A destroyed unit may
      // lie on any cell, even a live unit's, because it occupies nothing.
      u.Cell = destroyed ? pick(0, kCells - 1) : cells[next++];
      u.Type = pick(0, kUnitTypeCount - 1);
      // 0 appears twice, so half the units have not acted.
      u.Acted = std::array{0, 0, 1, 3}[static_cast<size_t>(pick(0, 3))];
      u.Strength = destroyed ? 0 : pick(1, 10);
      u.Experience = pick(0, 40);
      u.Mark = kNotes[pick(0, 13)];
      u.Feint = kNotes[pick(0, 13)];
      AddUnit(s, side, u);
    }
  }
  s.CurrentSide = pick(0, 1);
  s.TurnNumber = pick(1, 500);
  s.Funds = {pick(0, 200000), pick(0, 200000)};
  for (auto& row : s.BattleStats) row = {pick(0, 400), pick(0, 400)};
  s.CampaignGame = pick(0, 1);
  s.RegionIndex = pick(0, 10);
  s.PlayerChoice = {0, 0};
  // The names include a comma, leading and trailing blanks, an empty name, a double quote and
  // full-width characters.
  static const char* kNames[] = {"半島での戦い", "北の島,南の島",  "  空白のある名前 ", "",
                                 "a\"b",         "ＡＢＣ：１２３", "9D99の谷",          "&H7F"};
  s.MapName = kNames[seed % 8];
}

// The parts of the state a slot keeps.
void ExpectSameGame(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.CurrentSide, b.CurrentSide);
  EXPECT_EQ(a.TurnNumber, b.TurnNumber);
  EXPECT_EQ(a.Funds, b.Funds);
  EXPECT_EQ(a.BattleStats, b.BattleStats);
  EXPECT_EQ(a.CampaignGame, b.CampaignGame);
  EXPECT_EQ(a.RegionIndex, b.RegionIndex);
  EXPECT_EQ(a.MapName, b.MapName);
  EXPECT_EQ(a.PlayerChoice, b.PlayerChoice);
  EXPECT_EQ(a.Terrain, b.Terrain);
  EXPECT_EQ(a.Occupant, b.Occupant);
  EXPECT_EQ(a.UnitCount, b.UnitCount);
  for (int side = 0; side < 2; ++side) {
    for (int i = 1; i <= a.UnitCount[side]; ++i)
      EXPECT_EQ(a.Units[side][i], b.Units[side][i]) << "side " << side << " unit " << i;
  }
  EXPECT_EQ(a.CityCount, b.CityCount);
  EXPECT_EQ(a.FactoryCount, b.FactoryCount);
  for (int o = 0; o < 3; ++o) {
    for (int j = 0; j < a.CityCount[o]; ++j) EXPECT_EQ(a.CityCells[o][j], b.CityCells[o][j]);
    for (int j = 0; j < a.FactoryCount[o]; ++j)
      EXPECT_EQ(a.FactoryCells[o][j], b.FactoryCells[o][j]);
  }
}

// Fields are right-aligned and drop the zero before the point, so 0.5 in four characters is "
// .5". 0.1f is a float that prints as .1 in the short form.
TEST(SlotFormat, WritesNumbersInTheShortFormCutToTheField) {
  const struct {
    double value;
    int width;
    const char* field;
  } cases[] = {
      {0, 4, "   0"},
      {0.5, 4, "  .5"},
      {-0.5, 4, " -.5"},
      {1.25, 4, "1.25"},
      {0.125, 4, ".125"},
      {-0.25, 4, "-.25"},
      {-1.5, 4, "-1.5"},
      {10, 2, "10"},
      {3, 2, " 3"},
      {299, 3, "299"},
      {5, 3, "  5"},
      {99, 3, " 99"},
      {7.75, 4, "7.75"},
      {9999, 4, "9999"},
      {-999, 4, "-999"},
      {0.1f, 4, "  .1"},
      // Forms longer than the field become the nearest value that fits, never a cut one.
      {-1.25, 4, "-1.2"},
      {12345, 4, "9999"},
      {-5000, 4, "-999"},
      {1e-5, 4, "   0"},
      {-0.125, 4, "-.12"},
      {100, 2, "99"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(slot::ShortField(c.value, c.width), c.field) << c.value << " in " << c.width;
}

TEST(SlotFormat, UnitTextOfOneInfantry) {
  testing::TestGame tg;
  AddUnit(tg.s, kBlue, Unit(5, kInfantry, 0, 10, 3));
  // Two blanks, 1, two blanks, 5, blank, 0, blank, 0, 10, blank, 3, three blanks, 0, three
  // blanks, 0, two blanks, 0.
  EXPECT_EQ(slot::UnitText(tg.s), "  1  5 0 010 3   0   0  0");
  // 25 = a count of 3 characters, one unit group, then RED's empty count of 3.
  EXPECT_EQ(slot::UnitText(tg.s).size(), 25u);
}

// There is one character per cell, in cell order, so the text is always 300 long.
TEST(SlotFormat, TerrainTextHoldsTheLastHexDigitOfEachCell) {
  testing::TestGame tg;
  tg.s.Terrain.fill(Plain);
  tg.s.Terrain[0] = RedFactory;
  tg.s.Terrain[1] = Road;
  tg.s.Terrain[299] = Sea;
  const std::string t = slot::TerrainText(tg.s);
  ASSERT_EQ(t.size(), 300u);
  EXPECT_EQ(t.substr(0, 3), "AB0");
  EXPECT_EQ(t.back(), '3');
}

TEST(SlotFormat, CheckSumsOfAHandComputedText) {
  // Codes: 1 2 → 49 + 50; "：" is 81 46 in CP932 → 0x8146 - 65536 = -32442; 3 . 5 blank 0
  // . 5 blank 2 . 5 → 51 46 53 32 48 46 53 32 50 46 53; the half-width ｱ is one byte, 177.
  const std::string text = "12：3.5 0.5 2.5ｱ";
  EXPECT_EQ(slot::CheckSum1("："), -32442);
  EXPECT_EQ(slot::CheckSum1(text),
            49 + 50 - 32442 + 51 + 46 + 53 + 32 + 48 + 46 + 53 + 32 + 50 + 46 + 53 + 177);
  // Pieces of four characters (not bytes): "12：3" → 12; ".5 0" → .50, 12.5 goes to the
  // even 12; ".5 2" → .52, 12.52 → 13; ".5ｱ" → .5, 13.5 → 14.
  EXPECT_DOUBLE_EQ(slot::CheckSum2(text), 14);
  // Rounded after each addition: two halves add up to nothing.
  EXPECT_DOUBLE_EQ(slot::CheckSum2("0.5 0.5 "), 0);
}

// CheckText joins the items of the slot without any separator, so the sums cover the caption,
// numbers, map name, battle stats, terrain and units together.
TEST(SlotFormat, CheckTextRunsItemsOneToTwentySevenTogether) {
  slot::SlotItems it;
  it.Caption = "Vorq：島";
  it.MapName = "島";
  it.TurnNumber = 7;
  it.CampaignGame = 0;
  it.RegionIndex = 3;
  it.PlayerChoice = {0, 3};
  it.Funds = {1200, -5};
  it.CurrentSide = 1;
  it.BattleStats[0] = {4, 6};
  it.BattleStats[6] = {2, 0};
  it.TerrainText = "0AB";
  it.UnitText = "  0  0";
  // The battle stats follow side by side, each unit type in order: first side 0's (4, then 2 for
  // the last type), then side 1's (6 and zeros).
  EXPECT_EQ(slot::CheckText(it),
            "Vorq：島7035島031200-51"
            "4000002"
            "6000000"
            "0AB"
            "  0  0");

  // The written slot ends with the two sums of that text and reads back as written.
  const std::string written = slot::WriteSlotText(it);
  // The lines are: the quoted caption; turn, campaign, region and format mark; the quoted map
  // name; both players, both funds and the side to move; the battle stats; the quoted terrain and
  // unit texts; then the two sums.
  const auto lines = SplitLines(written);
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "Vorq：島");
  EXPECT_EQ(lines[25], "\"0AB\"");
  EXPECT_EQ(lines[26], "\"  0  0\"");
  EXPECT_EQ(lines[27], std::to_string(slot::CheckSum1(slot::CheckText(it))));
  // Pieces: "Vorq" 0, "：島70" 0, "35島0" 35, "3120", "0-51" 0, "4000", "0026" 26, then
  // "0000", "000A", "B  0", "  0" nothing: 35 + 3120 + 4000 + 26.
  EXPECT_EQ(lines[28], "7181");
  const auto back = slot::ReadSlotItems(written);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, it);
}

TEST(SlotFormat, EmptySlotIsTheQuotedNoneLine) {
  EXPECT_EQ(slot::EmptySlotText(), "\"     <none>\"\r\n");
  EXPECT_EQ(slot::ReadHead(slot::EmptySlotText()).Caption, "     <none>");
  EXPECT_EQ(slot::LabelOf(slot::ReadHead(slot::EmptySlotText()).Caption), "<none>");
  EXPECT_EQ(slot::LabelOf("Vorq：半島での戦い"), "半島での戦い");
  EXPECT_EQ(slot::LabelOf("abc"), "");
}

// Seeds 1 to 40 pass over every slot four times, so later seeds overwrite slots that already hold
// a game.
TEST_F(SaveSlotsTest, ManyGamesComeBackExactly) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    RandomGame(game, seed);
    const GameState saved = s;
    SaveSlot(game, static_cast<int>(seed % kSlotCount));
    ASSERT_FALSE(Said(kDamaged));

    // A different game is put on the board before loading, so matching values can only come from
    // the slot.
    RandomGame(game, seed + 1000);  // something else on the board
    view.Messages.clear();
    // Yes is the answer to every question from here on, which the overwrites of later seeds need.
    view.Answer = true;
    LoadSlot(game, static_cast<int>(seed % kSlotCount));
    ASSERT_EQ(view.Closed, 0);
    ExpectSameGame(saved, s);
    EXPECT_EQ(CheckInvariants(s), "");
    // A campaign battle keeps its own title.
    EXPECT_EQ(view.Caption,
              (saved.CampaignGame != 0 ? "Vorq 因縁の戦い：" : "Vorq：") + saved.MapName);
  }
}

// The state changed before the load (a selection, a move area, the turn-end button disabled) must
// all be reset by it.
TEST_F(SaveSlotsTest, LoadRebuildsPicturesMarkersAndLabels) {
  s.Terrain.fill(Plain);
  s.Terrain[40] = BlueCity;
  s.Terrain[41] = RedCity;
  s.MapName = "半島での戦い";
  AddUnit(s, kBlue, Unit(5, kTank, 1, 7, 2));
  AddUnit(s, kBlue, Unit(6, kInfantry, 1, 0, 0));  // destroyed, not yet removed
  AddUnit(s, kRed, Unit(7, kArtillery, 0, 10, 0));
  s.CurrentSide = kBlue;
  s.TurnNumber = 9;
  s.Funds = {1500, 800};
  SaveSlot(game, 0);

  view.Recording = true;
  s.SelectedUnit = 1001;
  s.MoveArea[3] = 4;
  s.TurnEndEnabled = false;
  LoadSlot(game, 0);
  EXPECT_EQ(s.SelectedUnit, 0);
  EXPECT_EQ(s.MoveArea[3], 0);
  EXPECT_TRUE(s.TurnEndEnabled);
  EXPECT_TRUE(s.WindowEnabled);
  EXPECT_EQ(s.Occupant[5], 1);
  EXPECT_EQ(s.Occupant[6], 0);  // the destroyed unit stands nowhere
  EXPECT_EQ(s.Occupant[7], 101);
  // Both BLUE units had acted, the destroyed one included, so two are counted as done.
  EXPECT_EQ(s.DoneCount, 2);
  EXPECT_EQ(s.BgmFile, "data\\blue.mid");

  const auto& log = view.Log;
  // at gives log.size() for a missing line, so any comparison with a line that was never logged
  // fails.
  auto at = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) - log.begin();
  };
  EXPECT_LT(at("discard 1"), at("discard 200"));
  EXPECT_LT(at("discard 200"), at("undone 100"));
  EXPECT_LT(at("undone 100"), at("place 1 side 0 type 1 cell 5 strength 7 shown marker"));
  EXPECT_LT(at("place 2 side 0 type 0 cell 6 strength 0 hidden"), at("done 2 6 hidden"));
  EXPECT_LT(at("done 1 5"), at("place 101 side 1 type 6 cell 7 strength 10 shown marker"));
  EXPECT_LT(at("caption Vorq：半島での戦い"), at("funds 1500"));
  EXPECT_LT(at("funds 1500"), at("tile 280 0"));
  EXPECT_LT(at("label BLUE"), at("turn 9"));
  EXPECT_LT(at("turn 9"), at("stars 2"));
  // This only holds if "stars 2" was logged at all.
  EXPECT_LT(at("stars 2"), static_cast<long>(log.size()));
  // StopMusic before anything else.
  EXPECT_LT(at("tune stop"), at("caption Vorq：半島での戦い"));
}

// RED is a computer in the saved slot, so loading it forgets the computers once, hands the loaded
// RED turn to its computer and hides the turn-end button.
TEST_F(SaveSlotsTest, LoadForgetsTheComputersAndHandsTheTurnToOne) {
  CountingPlayer player;
  game.Players[BaseComputer] = &player;
  s.Terrain.fill(Plain);
  s.CurrentSide = kRed;
  s.PlayerChoice = {Person, BaseComputer};
  SaveSlot(game, 4, true);  // as HandOverTurn does it for a postponed save

  // Other values are set before loading, so the side and players can only come back from the slot.
  s.PlayerChoice = {Person, Person};
  s.CurrentSide = kBlue;
  LoadSlot(game, 4);
  EXPECT_EQ(player.Forgotten, 1);
  EXPECT_EQ(player.Turns, 1);
  EXPECT_EQ(s.CurrentSide, kRed);
  EXPECT_FALSE(s.TurnEndVisible);
}

// ListSlots writes the quoted none line into each missing slot. A slot that already holds it stays
// as it is.
TEST_F(SaveSlotsTest, ListSlotsCreatesEmptySlotsAndLabelsThem) {
  WriteSlot(2, "\"     <none>\"\r\n");
  const auto none = ListSlots(game);
  for (int k = 0; k < kSlotCount; ++k) {
    EXPECT_EQ(none[static_cast<size_t>(k)], "<none>") << k;
    EXPECT_EQ(SlotText(k), "\"     <none>\"\r\n") << k;
  }
  s.MapName = "半島での戦い";
  SaveSlot(game, 3);
  const auto labels = ListSlots(game);
  EXPECT_EQ(labels[3], "半島での戦い");
  EXPECT_EQ(labels[2], "<none>");
}

TEST_F(SaveSlotsTest, EmptyOrMissingSlotHasNoData) {
  ListSlots(game);
  // Slot 1 was just created empty, while -1 and 10 lie outside the slots. All three give the same
  // refusal and change nothing.
  for (int k : {1, -1, 10}) {
    view.Messages.clear();
    const GameState before = s;
    LoadSlot(game, k);
    EXPECT_EQ(view.Messages, std::vector<std::string>{kNoData}) << k;
    EXPECT_EQ(view.Closed, 0);
    ExpectSameGame(before, s);
  }
  // A deleted file is refused in the same way as an empty one.
  std::filesystem::remove(SlotPath(game, 5));
  view.Messages.clear();
  LoadSlot(game, 5);
  EXPECT_EQ(view.Messages, std::vector<std::string>{kNoData});
}

// The question names the old game's label and turn, one per line, so the person sees what would be
// lost.
TEST_F(SaveSlotsTest, OverwritingAsksInFourLines) {
  s.MapName = "半島での戦い";
  s.TurnNumber = 7;
  SaveSlot(game, 1);
  EXPECT_TRUE(view.Messages.empty());  // nothing to overwrite yet
  const std::string first = SlotText(1);

  s.TurnNumber = 8;
  view.Answer = false;
  SaveSlot(game, 1);
  EXPECT_EQ(view.Messages, std::vector<std::string>{
                               "半島での戦い\n第7ターン\nに上書き保存します\nよろしいですか?"});
  EXPECT_EQ(SlotText(1), first);  // Cancel keeps the old game

  view.Answer = true;
  SaveSlot(game, 1);
  EXPECT_NE(SlotText(1), first);
  EXPECT_EQ(slot::ReadHead(SlotText(1)).Turn, "8");
  // A save that is confirmed leaves no temporary file next to the slot.
  EXPECT_FALSE(std::filesystem::exists(SlotPath(game, 1).string() + ".tmp"));
}

// With BLUE's computer to move, both saving and loading wait for the turn's end. PendingSave and
// PendingLoad hold the slot plus one, so 0 means nothing is pending.
TEST_F(SaveSlotsTest, WhileAComputerPlaysSaveAndLoadWait) {
  s.Terrain.fill(Plain);
  s.MapName = "森";
  SaveSlot(game, 6);  // a game to load later
  s.PlayerChoice = {BaseComputer, Person};
  s.CurrentSide = kBlue;

  SaveSlot(game, 2);
  EXPECT_EQ(view.Messages.back(), "コンピュータのターンが終わってからセーブします");
  EXPECT_EQ(s.PendingSave, 3);
  EXPECT_FALSE(std::filesystem::exists(SlotPath(game, 2)));

  LoadSlot(game, 6);
  EXPECT_EQ(view.Messages.back(), "コンピュータのターンが終わってからロードします");
  EXPECT_EQ(s.PendingLoad, 7);

  // An empty slot is refused at once instead of being waited for.
  ListSlots(game);
  // The load of slot 6 is dropped here, so the next turn performs only the save.
  s.PendingLoad = 0;
  LoadSlot(game, 8);
  EXPECT_EQ(view.Messages.back(), kNoData);
  EXPECT_EQ(s.PendingLoad, 0);

  // The next turn performs the save, whoever plays it.
  s.PlayerChoice = {Person, Person};
  s.CurrentSide = kRed;
  HandOverTurn(game);
  EXPECT_EQ(s.PendingSave, 0);
  EXPECT_EQ(view.Messages.back(), "セーブしました");
  EXPECT_EQ(slot::LabelOf(slot::ReadHead(SlotText(2)).Caption), "森");
  EXPECT_EQ(slot::ReadSlot(SlotText(2))->Items.CurrentSide, kRed);
}

// The slot already holds a game, so the postponed save asks about overwriting when it finally
// runs.
TEST_F(SaveSlotsTest, PostponedOverwriteCancelledIsNotReportedAsSaved) {
  s.MapName = "森";
  SaveSlot(game, 2);
  s.PlayerChoice = {BaseComputer, Person};
  SaveSlot(game, 2);
  ASSERT_EQ(s.PendingSave, 3);
  view.Answer = false;  // the person cancels the overwrite question at the turn start
  s.PlayerChoice = {Person, Person};
  HandOverTurn(game);
  EXPECT_EQ(s.PendingSave, 0);
  EXPECT_NE(view.Messages.back(), "セーブしました");
}

// RED is played by Miskel, a computer kind, so the load waits and the turn number is still 3 until
// HandOverTurn runs it.
TEST_F(SaveSlotsTest, PostponedLoadRunsAtTheNextTurn) {
  s.Terrain.fill(Forest);
  s.TurnNumber = 12;
  SaveSlot(game, 0);
  s.Terrain.fill(Sea);
  s.TurnNumber = 3;
  s.PlayerChoice = {Person, Miskel};
  s.CurrentSide = kRed;
  LoadSlot(game, 0);
  EXPECT_EQ(s.TurnNumber, 3);
  HandOverTurn(game);
  EXPECT_EQ(s.PendingLoad, 0);
  EXPECT_EQ(s.TurnNumber, 12);
  EXPECT_EQ(s.Terrain[150], Forest);
  // The loaded game brings its own players, so RED is a person again.
  EXPECT_EQ(s.PlayerChoice[kRed], Person);
}

TEST_F(SaveSlotsTest, OneChangedTerrainDigitIsDamage) {
  RandomGame(game, 3);
  SaveSlot(game, 0);
  std::string text = SlotText(0);
  auto lines = SplitLines(text);
  std::string& terrain = lines[25];
  // The terrain line is the 300 digits inside quotes, so character 100 is cell 99. Switching it
  // between '1' and '2' always changes the text.
  ASSERT_EQ(terrain.size(), 302u);
  terrain[100] = terrain[100] == '1' ? '2' : '1';
  std::string changed;
  for (const auto& l : lines) changed += l + "\r\n";
  WriteSlot(0, changed);

  RandomGame(game, 4);
  const GameState before = s;
  EXPECT_FALSE(LoadSlot(game, 0));
  EXPECT_EQ(view.Messages.back(), kDamaged);
  EXPECT_EQ(view.Closed, 0);  // the game being played goes on
  ExpectSameGame(before, s);  // nothing was half loaded
}

TEST_F(SaveSlotsTest, ADamagedSlotLeavesTheGameBeingPlayed) {
  // Asked for during a computer's turn, the load waits for the next turn, finds the slot
  // damaged, and that turn goes to its player with nothing changed or forgotten.
  CountingPlayer player;
  game.Players[BaseComputer] = &player;
  s.Terrain.fill(Forest);
  SaveSlot(game, 3);
  auto lines = SplitLines(SlotText(3));
  lines[1] = "8";  // the turn number no longer matches the check sums
  std::string damaged;
  for (const auto& l : lines) damaged += l + "\r\n";
  WriteSlot(3, damaged);

  RandomGame(game, 5);
  // With both sides played by computers, the load is postponed and the damage is only found at the
  // next turn.
  s.PlayerChoice = {BaseComputer, BaseComputer};
  EXPECT_FALSE(LoadSlot(game, 3));
  ASSERT_EQ(s.PendingLoad, 4);
  const GameState before = s;
  HandOverTurn(game);
  EXPECT_EQ(view.Messages.back(), kDamaged);
  EXPECT_EQ(view.Closed, 0);
  EXPECT_EQ(s.PendingLoad, 0);
  ExpectSameGame(before, s);
  EXPECT_EQ(player.Forgotten, 0);
  EXPECT_EQ(player.Turns, 1);
}

TEST_F(SaveSlotsTest, ShortOrUnreadableSlotIsDamage) {
  s.Terrain.fill(Plain);
  SaveSlot(game, 0);
  const auto lines = SplitLines(SlotText(0));
  std::string cut;
  // The first case keeps 28 lines, losing the second sum. The others are a two-line file and an
  // empty file.
  for (size_t i = 0; i < 28; ++i) cut += lines[i] + "\r\n";
  for (const std::string& text : {cut, std::string("Vorq：x\r\n7\r\n"), std::string("")}) {
    WriteSlot(0, text);
    EXPECT_FALSE(LoadSlot(game, 0));
    EXPECT_EQ(view.Closed, 0) << text;
    EXPECT_EQ(view.Messages.back(), kDamaged);
  }
}

// A slot with sound check sums but a value the game cannot hold.
struct Forgery {
  const char* what;
  void (*forge)(slot::SlotItems&);
};

// The unit text of the fixture: BLUE's one unit, then RED's one unit.
constexpr size_t kBlueGroup = 3;
// Each unit group holds the cell in 3 characters, then type, acted, strength and experience in 2
// each, then Mark and Feint in 4 each. RED's count follows BLUE's one group, and RED's group
// follows that count.
constexpr size_t kRedCount = kBlueGroup + slot::kGroupWidth;
constexpr size_t kRedGroup = kRedCount + 3;

void SetField(slot::SlotItems& it, size_t at, const std::string& field) {
  it.UnitText.replace(at, field.size(), field);
}

// WriteSlotText computes the sums over the forged items, so each slot below passes the check sums
// and can only be refused by the checks on its values.
const Forgery kForgeries[] = {
    {"cell 300", [](slot::SlotItems& it) { SetField(it, kBlueGroup, "300"); }},
    {"cell -1", [](slot::SlotItems& it) { SetField(it, kBlueGroup, " -1"); }},
    {"type 7", [](slot::SlotItems& it) { SetField(it, kBlueGroup + 3, " 7"); }},
    {"acted -1", [](slot::SlotItems& it) { SetField(it, kBlueGroup + 5, "-1"); }},
    {"strength 11", [](slot::SlotItems& it) { SetField(it, kBlueGroup + 7, "11"); }},
    {"strength -2", [](slot::SlotItems& it) { SetField(it, kRedGroup + 7, "-2"); }},
    {"experience 41", [](slot::SlotItems& it) { SetField(it, kRedGroup + 9, "41"); }},
    {"note 9E99", [](slot::SlotItems& it) { SetField(it, kRedGroup + 11, "9E99"); }},
    {"two units on one cell", [](slot::SlotItems& it) { SetField(it, kRedGroup, " 12"); }},
    {"count 100",
     [](slot::SlotItems& it) {
       // 100 copies of BLUE's group follow a count of 100, and RED's count becomes 0, so the text
       // is well formed but holds too many units.
       const std::string group = it.UnitText.substr(kBlueGroup, slot::kGroupWidth);
       std::string t = "100";
       for (int i = 0; i < 100; ++i) t += group;
       it.UnitText = t + "  0";
     }},
    {"count -1", [](slot::SlotItems& it) { SetField(it, kRedCount, " -1"); }},
    {"unit text too short", [](slot::SlotItems& it) { it.UnitText.pop_back(); }},
    {"unit text too long", [](slot::SlotItems& it) { it.UnitText += "  0"; }},
    {"unit text not ASCII", [](slot::SlotItems& it) { SetField(it, kRedGroup + 11, "１"); }},
    {"terrain digit C", [](slot::SlotItems& it) { it.TerrainText[10] = 'C'; }},
    {"terrain digit F", [](slot::SlotItems& it) { it.TerrainText[299] = 'F'; }},
    {"terrain letter", [](slot::SlotItems& it) { it.TerrainText[0] = 'x'; }},
    {"terrain too short", [](slot::SlotItems& it) { it.TerrainText.pop_back(); }},
    {"side 2", [](slot::SlotItems& it) { it.CurrentSide = 2; }},
    {"side -1", [](slot::SlotItems& it) { it.CurrentSide = -1; }},
    {"player past the last kind",
     [](slot::SlotItems& it) { it.PlayerChoice[1] = kPlayerKindCount; }},
    {"player -1", [](slot::SlotItems& it) { it.PlayerChoice[0] = -1; }},
    {"region 11", [](slot::SlotItems& it) { it.RegionIndex = 11; }},
    {"format mark 4", [](slot::SlotItems& it) { it.FormatMark = 4; }},
    {"turn 0", [](slot::SlotItems& it) { it.TurnNumber = 0; }},
    {"turn near overflow", [](slot::SlotItems& it) { it.TurnNumber = 2147483647; }},
    {"funds -1", [](slot::SlotItems& it) { it.Funds[0] = -1; }},
    {"funds near overflow", [](slot::SlotItems& it) { it.Funds[1] = 2147483600; }},
    {"losses -3", [](slot::SlotItems& it) { it.BattleStats[2][1] = -3; }},
};

TEST_F(SaveSlotsTest, ForgedSlotsWithSoundSumsAreRefused) {
  s.Terrain.fill(Plain);
  AddUnit(s, kBlue, Unit(12, kTank, 1, 8, 4, 1, 0));
  AddUnit(s, kRed, Unit(30, kInfantry, 0, 10, 2, 0, 1));
  // There is exactly one unit a side, so the offsets above land on the intended fields.
  const slot::SlotItems good = slot::ItemsFromState(s, s);
  ASSERT_TRUE(slot::ReadSlot(slot::WriteSlotText(good)));  // the fixture itself is sound

  for (const Forgery& f : kForgeries) {
    SCOPED_TRACE(f.what);
    slot::SlotItems it = good;
    f.forge(it);
    const std::string text = slot::WriteSlotText(it);
    ASSERT_TRUE(slot::ReadSlotItems(text)) << "the check sums must still match";
    WriteSlot(7, text);

    // Each forged slot is loaded over a different game, so a partial load would show up in
    // ExpectSameGame.
    RandomGame(game, 11);
    const GameState before = s;
    EXPECT_FALSE(LoadSlot(game, 7));
    EXPECT_EQ(view.Messages.back(), kDamaged);
    EXPECT_EQ(view.Closed, 0);
    ExpectSameGame(before, s);
  }
}

TEST_F(SaveSlotsTest, MapNamesReadBack) {
  const struct {
    const char* name;
    const char* loaded;
  } cases[] = {
      {"北の島,南の島", "北の島,南の島"},
      {" 前後に空白 ", " 前後に空白 "},
      {"\t", " "},  // control characters become blanks
      {"a\x01"
       "b\x7F",
       "a b "},
      {"", ""},
      {"a\"b", "a\"b"},
      {"Vorq：入れ子", "Vorq：入れ子"},
      // A double quote that needs quotes around it can never be read back under the comma
      // convention; the slot keeps a full-width one and stays sound.
      {"\"引用", "＂引用"},
      {"\"北\",南", "＂北＂,南"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.Terrain.fill(Plain);
    s.MapName = c.name;
    // Slot 9 is written in every case, so overwriting must be confirmed.
    view.Answer = true;
    SaveSlot(game, 9);
    s.MapName = "別の名前";
    // Closed is reset for each case, so a close is tied to the name that caused it.
    view.Closed = 0;
    LoadSlot(game, 9);
    EXPECT_EQ(view.Closed, 0);
    EXPECT_EQ(s.MapName, c.loaded);
    EXPECT_EQ(view.Caption, std::string("Vorq：") + c.loaded);
    EXPECT_EQ(ListSlots(game)[9], c.loaded);
  }
}

// A slot text written item by item as given, with sound check sums: names are not made fit
// for a slot first, as WriteSlotText makes them.
std::string RawSlotText(const slot::SlotItems& it) {
  std::string t;
  auto plain = [&t](const std::string& v) { t += v + "\r\n"; };
  auto quoted = [&t](const std::string& v) { t += "\"" + v + "\"\r\n"; };
  quoted(it.Caption);
  for (int32_t v : {it.TurnNumber, it.CampaignGame, it.RegionIndex, it.FormatMark})
    plain(std::to_string(v));
  quoted(it.MapName);
  for (int32_t v :
       {it.PlayerChoice[0], it.PlayerChoice[1], it.Funds[0], it.Funds[1], it.CurrentSide})
    plain(std::to_string(v));
  for (int side = 0; side < 2; ++side)
    for (int type = 0; type < kUnitTypeCount; ++type)
      plain(std::to_string(it.BattleStats[type][side]));
  quoted(it.TerrainText);
  quoted(it.UnitText);
  const std::string check = slot::CheckText(it);
  plain(std::to_string(slot::CheckSum1(check)));
  plain(std::to_string(static_cast<int64_t>(slot::CheckSum2(check))));
  return t;
}

TEST_F(SaveSlotsTest, OverLongNamesAndControlCharactersAreRefused) {
  s.Terrain.fill(Plain);
  std::string fits;
  // kMaxNameLength characters of the double-byte 島 make the longest name that is still sound.
  for (int i = 0; i < slot::kMaxNameLength; ++i) fits += "島";
  const struct {
    const char* what;
    std::string name;
    bool sound;
  } cases[] = {
      {"the longest name", fits, true},
      {"one character more", fits + "島", false},
      {"twenty thousand characters", std::string(20000, 'x'), false},
      {"NUL", std::string("a\0b", 3), false},
      {"tab", "a\tb", false},
      {"line end", "a\r\nb", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    slot::SlotItems it = slot::ItemsFromState(s, s);
    it.MapName = c.name;
    it.Caption = "Vorq：" + c.name;
    const std::string text = RawSlotText(it);
    // The sums match, so ReadSlot can only refuse these names for their length or characters.
    ASSERT_TRUE(slot::ReadSlotItems(text)) << "the check sums must match";
    EXPECT_EQ(slot::ReadSlot(text).has_value(), c.sound);
    if (text.size() > slot::kMaxFileBytes) continue;  // refused before it is read
    WriteSlot(5, text);
    RandomGame(game, 9);
    const GameState before = s;
    EXPECT_EQ(LoadSlot(game, 5), c.sound);
    if (!c.sound) {
      EXPECT_EQ(view.Messages.back(), kDamaged);
      ExpectSameGame(before, s);
    }
    // The plain board is restored after each case, because RandomGame replaced it.
    s.Terrain.fill(Plain);
  }
  // A name longer than a slot keeps is cut when saved, and the slot stays sound.
  s.MapName = fits + "の向こうの島";
  SaveSlot(game, 6);
  s.MapName.clear();
  ASSERT_TRUE(LoadSlot(game, 6));
  EXPECT_EQ(s.MapName, fits);
  EXPECT_EQ(ListSlots(game)[6], fits);
}

TEST_F(SaveSlotsTest, AFileTooLargeForASlotIsRefusedButKeepsItsLabel) {
  s.Terrain.fill(Plain);
  s.MapName = "森";
  SaveSlot(game, 2);
  ASSERT_TRUE(LoadSlot(game, 2));
  // 20 kilobytes of junk after a sound slot: more than any slot holds.
  WriteSlot(2, SlotText(2) + std::string(20 * 1024, 'x'));
  EXPECT_EQ(ListSlots(game)[2], "森");
  RandomGame(game, 2);
  const GameState before = s;
  EXPECT_FALSE(LoadSlot(game, 2));
  EXPECT_EQ(view.Messages.back(), kDamaged);
  ExpectSameGame(before, s);
  EXPECT_NE(SlotText(2), "\"     <none>\"\r\n");  // the menu did not empty it
}

TEST_F(SaveSlotsTest, SavingKeepsTheOldSlotWhenTheFileCannotBeWritten) {
  s.MapName = "古い";
  SaveSlot(game, 0);
  const std::string old = SlotText(0);
  // As on a full disk: files may grow to 100 bytes only, so the write fails halfway, before
  // the rename.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{100, limit.rlim_max};
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  s.MapName = "新しい";
  SaveSlot(game, 0);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(view.Messages.back(), "セーブできませんでした");
  EXPECT_EQ(SlotText(0), old);
  // Only slot 0's file remains in the data folder, so the failed write left no temporary file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.DataDir()), {}), 1);
}

}  // namespace
}  // namespace vorq
