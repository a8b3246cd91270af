/*
 * Tests the capture and production rules on small hand-built boards. CaptureStep turns a city or
 * factory under an infantry unit of the side to move into a place of that side. It moves the cell
 * between the per-owner place lists and drives the view in order: tile redraw, capture tune,
 * capture screen, the side's tune again, then a sound. OpenProduction records the factory cell and
 * fills the dialog data for a person. ProduceUnit later checks that the board still fits that
 * dialog before it spends funds and places an acted unit. The recording HeadlessView log shows
 * which view calls happened and in what order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/board_setup.h"
#include "core/music.h"
#include "rules/capture.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TestGame;

// kFirst (200) and kLast (20) stay in the old owner's list, so the tests can check that removing
// kTarget keeps their order.
constexpr int kTarget = 100;  // the place taken, between kFirst and kLast in list order
constexpr int kFirst = 200;
constexpr int kLast = 20;

// Copies the part of owner's place list that is in use: the first count[owner] cells.
std::vector<int> List(const std::array<std::array<int32_t, kCells>, 3>& cells,
                      const std::array<int32_t, 3>& count, int owner) {
  return std::vector<int>(cells[owner].begin(), cells[owner].begin() + count[owner]);
}

// A board where the place on kTarget and two more of its owner's kind stand on kFirst and
// kLast; each side holds a city and a factory of its own; unit 1 of the side to move stands
// on kTarget.
struct CaptureBoard {
  TestGame t;
  GameState& s = t.s;
  // RebuildPlaces derives the lists from Terrain, so it must run after all place codes are set and
  // before any unit is placed. Clearing the log makes it start at the capture.
  CaptureBoard(int side, int unitType, int code) {
    s.CurrentSide = side;
    s.Terrain[kFirst] = code;
    s.Terrain[kTarget] = code;
    s.Terrain[kLast] = code;
    s.Terrain[280] = BlueCity;
    s.Terrain[281] = RedCity;
    s.Terrain[282] = BlueFactory;
    s.Terrain[283] = RedFactory;
    RebuildPlaces(t.game);
    s.UnitCount[side] = 1;
    s.Units[side][1] = {.Cell = kTarget, .Type = unitType, .Acted = 1, .Strength = 10};
    // Marks kTarget as held by unit 1 of side, so the capture finds its own unit on the cell.
    s.Occupant[kTarget] = UnitId(side, 1);
    s.BgmState = "play";
    s.BgmFile = SideTune(side);
    t.view.Log.clear();
    t.view.Recording = true;
  }
  // Returns the index of the first log entry equal to line at or after from, or npos when there is
  // none. The tests compare these indices to check call order.
  size_t Find(const std::string& line, size_t from = 0) const {
    const auto& log = t.view.Log;
    auto it = std::find(log.begin() + static_cast<long>(from), log.end(), line);
    return it == log.end() ? std::string::npos : static_cast<size_t>(it - log.begin());
  }
};

TEST(Capture, InfantryTakesNeutralAndEnemyPlacesKeepingListOrder) {
  struct Case {
    int side, code, newCode;
  };
  const Case cases[] = {
      {kBlue, NeutralCity, BlueCity},       {kBlue, RedCity, BlueCity},
      {kRed, NeutralCity, RedCity},         {kRed, BlueCity, RedCity},
      {kBlue, NeutralFactory, BlueFactory}, {kBlue, RedFactory, BlueFactory},
      {kRed, NeutralFactory, RedFactory},   {kRed, BlueFactory, RedFactory},
  };
  for (const Case& c : cases) {
    CaptureBoard b(c.side, kInfantry, c.code);
    // The old owner may be neutral; the arrays have a third slot for it.
    const int owner = PlaceOwner(c.code);
    const bool city = IsCity(c.code);
    auto& count = city ? b.s.CityCount : b.s.FactoryCount;
    auto& cells = city ? b.s.CityCells : b.s.FactoryCells;
    // The capturing side's own place, set up on 280–283, comes first in its list, and the taken
    // cell must be appended after it.
    const int ownPlace = city ? (c.side == kBlue ? 280 : 281) : (c.side == kBlue ? 282 : 283);
    std::vector<int> oldList = List(cells, count, owner);
    ASSERT_EQ(std::count(oldList.begin(), oldList.end(), kTarget), 1);

    CaptureStep(b.t.game, 1);

    EXPECT_EQ(b.s.Terrain[kTarget], c.newCode) << c.code;
    std::vector<int> wantOld = oldList;
    // Only kTarget leaves the old list; kFirst and kLast keep their relative order.
    wantOld.erase(std::find(wantOld.begin(), wantOld.end(), kTarget));
    EXPECT_EQ(List(cells, count, owner), wantOld) << c.code;
    EXPECT_EQ(List(cells, count, c.side), (std::vector<int>{ownPlace, kTarget})) << c.code;
    // The tile redraw with the new code is the first view call of a capture.
    EXPECT_EQ(b.t.view.Log.front(), "tile 100 " + std::to_string(c.newCode));
    // CheckInvariants returns an empty string when the counts, lists and occupants agree.
    EXPECT_EQ(CheckInvariants(b.s), "");
  }
}

TEST(Capture, OnlyInfantryCapturesAndOnlyOthersPlaces) {
  struct Case {
    int side, type, code;
  };
  // Tanks, artillery and type 3 take nothing, and infantry ignores its own places and plain
  // ground.
  const Case cases[] = {
      {kBlue, kTank, NeutralCity},   {kRed, kArtillery, BlueFactory}, {kBlue, kInfantry, BlueCity},
      {kRed, kInfantry, RedFactory}, {kBlue, kInfantry, Plain},       {kBlue, 3, RedCity},
  };
  for (const Case& c : cases) {
    CaptureBoard b(c.side, c.type, c.code);
    // Copying the whole state lets the test compare every place table after the step.
    const GameState before = b.s;
    CaptureStep(b.t.game, 1);
    EXPECT_EQ(b.s.Terrain, before.Terrain);
    EXPECT_EQ(b.s.CityCount, before.CityCount);
    EXPECT_EQ(b.s.FactoryCount, before.FactoryCount);
    EXPECT_EQ(b.s.CityCells, before.CityCells);
    EXPECT_EQ(b.s.FactoryCells, before.FactoryCells);
    // When nothing is captured, the step makes no view call at all.
    EXPECT_TRUE(b.t.view.Log.empty());
  }
}

TEST(Capture, ScreenWithCaptureTuneThenOcuInOrder) {
  CaptureBoard b(kBlue, kInfantry, RedCity);
  CaptureStep(b.t.game, 1);
  const std::string getOpen = "tune play " + TunePath(b.t.game, kCaptureTune).string();
  const std::string backOpen = "tune play " + TunePath(b.t.game, kBlueTune).string();
  const size_t tile = b.Find("tile 100 6");
  const size_t get = b.Find(getOpen);
  // The screen entry carries the old place code, the side and whether a person plays, as
  // CaptureScreen receives them; RED city and BLUE here give "7 0".
  const size_t screen = b.Find("capture 7 0 person");
  const size_t back = b.Find(backOpen);
  const size_t ocu = b.Find("sound " + b.t.game.DataFile("ocu.wav").string());
  ASSERT_NE(ocu, std::string::npos);
  EXPECT_LT(tile, get);
  EXPECT_LT(get, screen);
  EXPECT_LT(screen, back);
  EXPECT_LT(back, ocu);
  EXPECT_EQ(b.s.BgmFile, kBlueTune);  // the capture tune never becomes the tune of the moment
}

TEST(Capture, ComputerSideAndSwitches) {
  struct Case {
    bool battleDisplay, displayOn, soundOn;
    std::string bgm;
    int computer;
    bool screen, tune, ocu;
  };
  // Each row gives the switches and whether the screen, the capture tune and the closing sound
  // must appear. The "nobgm" row keeps the screen but drops the tune, and with BattleDisplay off
  // only the sound is left.
  const Case cases[] = {
      {true, true, true, "play", BaseComputer, true, true, true},
      {true, true, true, "nobgm", Person, true, false, true},
      {false, true, true, "play", Person, false, false, true},
      {true, false, true, "mute", Person, false, false, false},
      {true, true, false, "play", Person, true, true, false},
  };
  for (const Case& c : cases) {
    CaptureBoard b(kRed, kInfantry, NeutralFactory);
    b.s.BattleDisplay = c.battleDisplay;
    b.s.DisplayOn = c.displayOn;
    b.s.SoundOn = c.soundOn;
    b.s.BgmState = c.bgm;
    b.s.PlayerChoice[kRed] = c.computer;
    CaptureStep(b.t.game, 1);
    // A computer side gets the screen without the "person" mark.
    const std::string screen = c.computer == Person ? "capture 8 1 person" : "capture 8 1";
    EXPECT_EQ(b.Find(screen) != std::string::npos, c.screen) << c.bgm;
    EXPECT_EQ(b.Find("tune play " + TunePath(b.t.game, kCaptureTune).string()) != std::string::npos,
              c.tune)
        << c.bgm;
    EXPECT_EQ(b.Find("sound " + b.t.game.DataFile("ocu.wav").string()) != std::string::npos, c.ocu);
    // The switches change only what is shown and heard; the factory is taken in every row.
    EXPECT_EQ(b.s.Terrain[kTarget], RedFactory);
  }
}

// Lets the capture animation run round twice before the person closes it.
class ReplayingView : public HeadlessView {
 public:
  // Logs the screen through the base class, then calls restart twice, as two more rounds of the
  // animation would.
  void CaptureScreen(int oldCode, int side, bool personPlays,
                     const std::function<void()>& restart) override {
    HeadlessView::CaptureScreen(oldCode, side, personPlays, restart);
    restart();
    restart();
  }
};

TEST(Capture, EveryRoundOfTheAnimationRestartsTheTune) {
  ReplayingView view;
  view.Recording = true;
  Random rng;
  // A Game built on this view, so the overridden CaptureScreen is used; the state is copied from a
  // TestGame to get its unit tables.
  Game game(view, view, rng, ProgramFolder());
  TestGame ref;
  game.S = ref.s;
  GameState& s = game.S;
  s.CurrentSide = kBlue;
  s.Terrain[kTarget] = NeutralCity;
  RebuildPlaces(game);
  s.UnitCount[kBlue] = 1;
  s.Units[kBlue][1] = {.Cell = kTarget, .Type = kInfantry, .Acted = 1, .Strength = 10};
  // Occupant ids are side × 100 + unit number, so BLUE unit 1 is 1 (RED unit 4 is 104 below).
  s.Occupant[kTarget] = 1;
  s.BgmState = "play";
  s.BgmFile = kBlueTune;
  CaptureStep(game, 1);
  const std::string getOpen = "tune play " + TunePath(game, kCaptureTune).string();
  // One tune start from CaptureStep plus one for each of the two restarts gives 3.
  EXPECT_EQ(std::count(view.Log.begin(), view.Log.end(), getOpen), 3);
  EXPECT_EQ(view.Log.back(), "sound " + game.DataFile("ocu.wav").string());
}

// --- production ---

struct Factory {
  TestGame t;
  GameState& s = t.s;
  // The factory sits on 150, with a city of each side on 151 and 152.
  static constexpr int kCell = 150;
  explicit Factory(int side, int funds) {
    s.CurrentSide = side;
    s.Terrain[kCell] = side == kBlue ? BlueFactory : RedFactory;
    s.Terrain[kCell + 1] = BlueCity;
    s.Terrain[kCell + 2] = RedCity;
    RebuildPlaces(t.game);
    s.Funds[side] = funds;
    t.view.Log.clear();
    t.view.Recording = true;
  }
};

TEST(Production, RowsFollowTheFundsAndTheFocusNeedsOneHundred) {
  struct Case {
    int funds;
    bool focus;
  };
  // The first row gets the focus only from 100 funds on, so 99 and 0 leave it unfocused while 250
  // and 5000 focus it.
  for (const Case& c :
       {Case{250, true}, Case{100, true}, Case{99, false}, Case{0, false}, Case{5000, true}}) {
    Factory f(kRed, c.funds);
    OpenProduction(f.t.game, Factory::kCell);
    EXPECT_EQ(f.s.FactoryCell, Factory::kCell);
    const ProductionData& d = f.t.view.LastProduction;
    // The dialog is the only view call, and it carries the factory cell.
    EXPECT_EQ(f.t.view.Log, std::vector<std::string>{"production 150"});
    EXPECT_EQ(d.Side, kRed);
    EXPECT_EQ(d.Funds, c.funds);
    EXPECT_EQ(d.FocusFirstRow, c.focus) << c.funds;
    EXPECT_FALSE(d.UnitLimitReached);
    for (int type = 0; type < kUnitTypeCount; ++type) {
      EXPECT_EQ(d.Rows[type].Name, f.s.UnitTypes[type].Name);
      EXPECT_EQ(d.Rows[type].Price, f.s.UnitTypes[type].Price);
      // A price equal to the funds can be paid.
      EXPECT_EQ(d.Rows[type].Enabled, c.funds >= f.s.UnitTypes[type].Price) << c.funds;
    }
  }
}

// A computer side still records FactoryCell but shows no dialog; a side at kMaxUnits gets the
// dialog with the limit flag set.
TEST(Production, HiddenForAComputerAndMarkedAtNinetyNineUnits) {
  Factory f(kBlue, 1000);
  f.s.PlayerChoice[kBlue] = Dravel;
  OpenProduction(f.t.game, Factory::kCell);
  EXPECT_TRUE(f.t.view.Log.empty());
  EXPECT_EQ(f.s.FactoryCell, Factory::kCell);

  Factory g(kBlue, 1000);
  g.s.UnitCount[kBlue] = kMaxUnits;
  OpenProduction(g.t.game, Factory::kCell);
  EXPECT_TRUE(g.t.view.LastProduction.UnitLimitReached);
}

TEST(Production, ProduceUnitBuildsAnActedUnitOnTheFactory) {
  // Reads the price of type 2 from a fresh TestGame so the funds can equal it exactly.
  const int price = TestGame().s.UnitTypes[2].Price;
  Factory f(kRed, price);  // exactly the price
  f.s.UnitCount[kRed] = 3;
  for (int i = 1; i <= 3; ++i) {
    f.s.Units[kRed][i] = {.Cell = 10 + i, .Type = 0, .Acted = 0, .Strength = 10};
    f.s.Occupant[10 + i] = UnitId(kRed, i);
  }
  OpenProduction(f.t.game, Factory::kCell);
  ASSERT_TRUE(f.t.view.LastProduction.Rows[2].Enabled);
  f.t.view.Log.clear();
  // With three units already on the board, the new unit is number 4. It stands acted on the
  // factory with strength 10, the funds drop to 0, and its occupant id is 104.
  EXPECT_TRUE(ProduceUnit(f.t.game, 2));
  EXPECT_EQ(f.s.UnitCount[kRed], 4);
  const UnitRec want{.Cell = Factory::kCell, .Type = 2, .Acted = 1, .Strength = 10};
  EXPECT_EQ(f.s.Units[kRed][4], want);
  EXPECT_EQ(f.s.Funds[kRed], 0);
  EXPECT_EQ(f.s.Occupant[Factory::kCell], 104);
  // The board shows the new unit with the funds already paid.
  ASSERT_FALSE(f.t.view.Log.empty());
  // The unit is drawn first, and the funds update follows later in the log.
  EXPECT_EQ(f.t.view.Log.front(), "place 104 side 1 type 2 cell 150 strength 10 shown marker");
  EXPECT_NE(std::find(f.t.view.Log.begin(), f.t.view.Log.end(), "funds 0"), f.t.view.Log.end());
  EXPECT_EQ(CheckInvariants(f.s), "");
}

TEST(Production, RefusedAtNinetyNineUnitsOrShortOfMoney) {
  struct Case {
    int units, funds, type;
  };
  // Each case is refused: the unit limit with ample funds, 99 funds for type 0, 349 funds for type
  // 6, and type 7 with 5000 funds.
  const Case cases[] = {{kMaxUnits, 5000, 0}, {0, 99, 0}, {5, 349, 6}, {0, 5000, 7}};
  for (const Case& c : cases) {
    Factory f(kBlue, c.funds);
    f.s.UnitCount[kBlue] = c.units;
    for (int i = 1; i <= c.units; ++i) f.s.Units[kBlue][i] = {.Cell = i, .Strength = 10};
    // For BLUE the occupant id equals the unit number.
    for (int i = 1; i <= c.units; ++i) f.s.Occupant[i] = i;
    OpenProduction(f.t.game, Factory::kCell);
    f.t.view.Log.clear();
    // A refusal must change no count, no funds and no occupant, and make no view call.
    EXPECT_FALSE(ProduceUnit(f.t.game, c.type)) << c.units << " " << c.funds;
    EXPECT_EQ(f.s.UnitCount[kBlue], c.units);
    EXPECT_EQ(f.s.Funds[kBlue], c.funds);
    EXPECT_EQ(f.s.Occupant[Factory::kCell], 0);
    EXPECT_TRUE(f.t.view.Log.empty());
    EXPECT_EQ(CheckInvariants(f.s), "");
  }
}

TEST(Production, TheDialogsFactoryIsCheckedAgainWhenItBuilds) {
  // The dialog is not modal: between opening it and pressing 生産 the board may move on.
  const std::vector<std::pair<const char*, std::function<void(Factory&)>>> cases = {
      {"a unit entered the factory",
       [](Factory& f) {
         f.s.UnitCount[kBlue] = 1;
         f.s.Units[kBlue][1] = {.Cell = Factory::kCell, .Type = kTank, .Strength = 10};
         f.s.Occupant[Factory::kCell] = UnitId(kBlue, 1);
       }},
      {"the turn passed to RED", [](Factory& f) { f.s.CurrentSide = kRed; }},
      {"the factory was taken",
       [](Factory& f) {
         f.s.Terrain[Factory::kCell] = RedFactory;
         RebuildPlaces(f.t.game);
       }},
      {"a unit is selected",
       [](Factory& f) {
         f.s.UnitCount[kBlue] = 1;
         f.s.Units[kBlue][1] = {.Cell = 20, .Type = kTank, .Strength = 10};
         f.s.Occupant[20] = UnitId(kBlue, 1);
         f.s.SelectedUnit = 1;
       }},
      {"the game is over", [](Factory& f) { f.s.StopRequested = kTrue; }},
      {"no factory cell", [](Factory& f) { f.s.FactoryCell = kNoCell; }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    Factory f(kBlue, 5000);
    // RED also gets funds, so a build charged to RED after the turn passes would show in Funds.
    f.s.Funds[kRed] = 5000;
    OpenProduction(f.t.game, Factory::kCell);
    change(f);
    // The snapshot is taken after the change, so only what ProduceUnit does is compared.
    const GameState before = f.s;
    EXPECT_FALSE(ProduceUnit(f.t.game, kTank));
    EXPECT_EQ(f.s.UnitCount, before.UnitCount);
    EXPECT_EQ(f.s.Funds, before.Funds);
    EXPECT_EQ(f.s.Occupant, before.Occupant);
  }
}

}  // namespace
}  // namespace vorq
