#include "core/board_setup.h"

#include <algorithm>
#include <memory>

#include "core/action_record.h"
#include "core/map_format.h"
#include "core/text_file.h"

namespace vorq {

namespace {
constexpr int kItemsPerRecord = 43;
constexpr int kUnitTableItems = kItemsPerRecord * kUnitTypeCount;  // 301
// The table is a few kilobytes of short items.
constexpr size_t kUnitTableBytes = 64 * 1024;

// What the rules can use of each value of the table. A damaged table is held to these once,
// here, so no rule ever loops for ever or overflows on what it read.
// Movement points stay below the impassable cost, which therefore can never be paid; a cost
// below 0 would never end a move-area fill.
constexpr int32_t kMostMovePoints = kImpassable - 1;
// No two cells lie farther apart than 34 steps; a longer range adds nothing but would keep
// the ring walk of the targets busy for ever.
constexpr int32_t kFarthestRange = 40;
// A cover of 100 % keeps every loss off and more keeps off no more; a cover below 0 adds to
// the loss, at most tenfold.
constexpr int32_t kMostCover = 100;
constexpr int32_t kLeastCover = -900;
// A destruction coefficient of a million destroys any unit that has less than full cover; a
// negative one would heal.
constexpr int32_t kMostAttack = 1'000'000;

int32_t Whole(const std::string& item) {
  return RoundToLong(NumberPrefix(item));
}

int32_t Bounded(const std::string& item, int32_t lo, int32_t hi) {
  return std::clamp(Whole(item), lo, hi);
}
}  // namespace

bool ParseUnitTypes(const std::string& text, GameState& s) {
  ItemReader reader(text);
  std::vector<std::string> items;
  items.reserve(kUnitTableItems);
  while (static_cast<int>(items.size()) < kUnitTableItems) {
    auto item = reader.Next();
    if (!item) break;
    items.push_back(std::move(*item));
  }
  if (static_cast<int>(items.size()) < kUnitTableItems) return false;
  for (int t = 0; t < kUnitTypeCount; ++t) {
    const std::string* r = &items[static_cast<size_t>(t * kItemsPerRecord)];
    UnitTypeRec u;
    u.Name = r[0];
    // A negative price would pay the buyer; a price above what a side can hold is never paid.
    u.Price = Bounded(r[1], 0, kMaxFunds);
    u.MovePower = Bounded(r[3], 0, kMostMovePoints);
    u.MinRange = Bounded(r[5], 0, kFarthestRange);
    u.MaxRange = Bounded(r[6], 0, kFarthestRange);
    for (int k = 0; k <= 5; ++k) {  // items 8-25: caption, cost, effect for codes 0..5
      u.MoveCost[k] = Bounded(r[7 + 3 * k + 1], 0, kImpassable);
      u.TerrainEffect[k] = Bounded(r[7 + 3 * k + 2], kLeastCover, kMostCover);
    }
    // Cities and factories of every owner share the values given for code 5.
    for (int k = 6; k <= 10; ++k) {
      u.MoveCost[k] = u.MoveCost[5];
      u.TerrainEffect[k] = u.TerrainEffect[5];
    }
    u.MoveCost[Road] = Bounded(r[26], 0, kImpassable);  // items 26-28
    u.TerrainEffect[Road] = Bounded(r[27], kLeastCover, kMostCover);
    for (int k = 0; k < kUnitTypeCount; ++k)  // items 29-42
      u.Attack[k] = Bounded(r[28 + 2 * k + 1], 0, kMostAttack);
    s.UnitTypes[t] = u;
  }
  return true;
}

void LoadUnitTypes(Game& game) {
  const auto path = game.DataFile("chrdat.dat");
  auto text = ReadTextFile(path, kUnitTableBytes);
  if (!text) {
    throw FatalError("ユニットデータ「" + path.string() + "」を読めません。ゲームを終了します。");
  }
  if (!ParseUnitTypes(*text, game.S)) {
    throw FatalError("ユニットデータ「" + path.string() +
                     "」が不完全です（7種類×43項目が必要です）。ゲームを終了します。");
  }
}

namespace {
// Appends a city or factory cell to its owner's list.
void AddPlace(Position& s, int a) {
  const int t = s.Terrain[a];
  if (IsCity(t)) {
    const int o = PlaceOwner(t);
    s.CityCells[o][s.CityCount[o]++] = a;
  } else if (IsFactory(t)) {
    const int o = PlaceOwner(t);
    s.FactoryCells[o][s.FactoryCount[o]++] = a;
  }
}

// Turns the placement code on a cell into a unit of its side.
void PlaceStartingUnit(Game& game, int a) {
  GameState& s = game.S;
  const int p = s.Occupant[a];
  if (p == 0) return;
  const int type = (p - 1) % 100, side = (p - 1) / 100;
  if (p < 0 || side > 1 || type >= kUnitTypeCount || s.UnitCount[side] >= kMaxUnits) {
    s.Occupant[a] = 0;  // not a placement code the map generator writes
    return;
  }
  const int i = ++s.UnitCount[side];
  UnitRec& u = s.Units[side][i];
  u.Cell = a;
  u.Type = type;
  u.Acted = 0;
  u.Strength = 10;
  u.Experience = 0;
  // The strength markers appear at the first turn end.
  game.View.PlaceUnit(UnitId(side, i), side, type, a, 10, true, false);
  s.Occupant[a] = UnitId(side, i);
}
}  // namespace

void CountPlaces(Position& s) {
  s.CityCount = {0, 0, 0};
  s.FactoryCount = {0, 0, 0};
  for (int row = kRows - 1; row >= 0; --row) {
    for (int col = 0; col < kColumns; ++col) AddPlace(s, col + kColumns * row);
  }
}

void RebuildPlaces(Game& game) {
  GameState& s = game.S;
  CountPlaces(s);
  for (int row = kRows - 1; row >= 0; --row) {
    for (int col = 0; col < kColumns; ++col) {
      const int a = col + kColumns * row;
      game.View.ShowTile(a, s.Terrain[a], false);
    }
  }
}

void SetUpBoard(Game& game, const std::string& name) {
  GameState& s = game.S;
  // A player kept from the last game would plan with that board's cities and factories.
  game.ForgetPlayers();
  if (game.Recorder != nullptr) game.Recorder->NewGame(game);
  s.UnitCount = {0, 0};
  s.CityCount = {0, 0, 0};
  s.FactoryCount = {0, 0, 0};
  // Rows 14 down to 0, columns 0 to 19: the lists and the unit indexes follow this order.
  for (int row = kRows - 1; row >= 0; --row) {
    for (int col = 0; col < kColumns; ++col) {
      const int a = col + kColumns * row;
      game.View.ShowTile(a, s.Terrain[a], false);
      AddPlace(s, a);
      PlaceStartingUnit(game, a);
    }
  }
  game.View.SetCaption("Vorq：" + name);
  s.MapName = name;
  game.View.HideStarMarks();
  ShowStars(game);
}

void LoadMapFile(Game& game, const std::string& name) {
  GameState& s = game.S;
  auto text = ReadTextFile(s.MapFile, mapfile::kMaxFileBytes);
  if (!text) {
    game.View.ShowMessage("マップファイル「" + s.MapFile +
                          "」を開けません。平地だけの盤面を用意します。");
    s.Terrain.fill(Plain);
  } else {
    const auto contents = mapfile::Parse(*text, mapfile::MissingRows::RepeatLastLine);
    for (int c = 0; c < kCells; ++c) s.Terrain[c] = contents.Terrain[c];
  }
  SetUpBoard(game, name);
}

bool IsPlayableBoard(const GameState& s) {
  return s.CityCount[kBlue] > 0 && s.CityCount[kRed] > 0;
}

bool IsPlayableMap(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file, mapfile::kMaxFileBytes);
  if (!text) return false;
  const auto contents = mapfile::Parse(*text, mapfile::MissingRows::RepeatLastLine);
  auto s = std::make_unique<GameState>();
  for (int c = 0; c < kCells; ++c) s->Terrain[c] = contents.Terrain[c];
  CountPlaces(*s);
  return IsPlayableBoard(*s);
}

std::string UnplayableMapMessage(const std::string& mapName) {
  return "マップ「" + mapName +
         "」では戦えません。BLUE と RED がそれぞれ都市を一つ以上持っているマップを選んでください。";
}

void ShowStars(Game& game) {
  const GameState& s = game.S;
  const int red = s.CityCount[kRed] + s.FactoryCount[kRed];
  const int white = s.CityCount[kNeutral] + s.FactoryCount[kNeutral];
  const int blue = s.CityCount[kBlue] + s.FactoryCount[kBlue];
  std::vector<StarColour> marks;
  // Every place has its mark: BLUE's come last and must not fall off a crowded board.
  for (int i = 0; i < red + white + blue; ++i) {
    marks.push_back(i < red           ? StarColour::Red
                    : i < red + white ? StarColour::White
                                      : StarColour::Blue);
  }
  game.View.ShowStarMarks(marks);
}

}  // namespace vorq
