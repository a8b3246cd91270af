// The general's turn: his window, the preparations of the turn, the order in which unit types
// and units are played, the stop handling and the end of the turn.

#include <algorithm>

#include "actions/action_interface.h"
#include "players/dravel/dravel_player.h"

namespace vorq {

namespace {

// Unit types in the order they are played: anti-aircraft guns, mobile artillery, tanks,
// attack helicopters, assault troops, armoured cars, infantry.
constexpr const char* kTypeOrderText = "5614320";

bool IsKeyTerrain(int code) {
  return code >= NeutralCity && code <= RedFactory;
}

}  // namespace

DravelPlayer::DravelPlayer() : m_view(std::make_unique<HeadlessDravelView>()) {}

DravelPlayer::~DravelPlayer() = default;

void DravelPlayer::SetView(std::unique_ptr<DravelView> view) {
  const bool wasOpen = m_loaded;
  if (wasOpen) m_view->Close();
  m_view = view ? std::move(view) : std::make_unique<HeadlessDravelView>();
  if (wasOpen) m_view->Open();
}

void DravelPlayer::Load(Game& game) {
  if (m_loaded) return;
  if (SeedAtLoad) SeedAtLoad(game.Rng);
  const GameState& s = game.S;
  int places = 0;
  for (int owner = 0; owner < 3; ++owner) places += s.CityCount[owner] + s.FactoryCount[owner];
  KeyCapacity = places + 1;
  KeyCells.assign(static_cast<size_t>(KeyCapacity), 0);
  KeyCount = 0;
  KeyApproach.Resize(KeyCapacity);
  KeyStats.assign(static_cast<size_t>(KeyCapacity), KeyRecord{});
  ZoneWork.fill(0);
  ThreatFlags.fill(0);
  Pressure.fill(0);
  CaptureReach.fill(0);
  TargetPull.fill(0);
  for (auto& row : Attraction) row.fill(0);
  PressureByTerrain.fill(0);
  TypeCount = {};
  MarkedCount.fill(0);
  UnitOrder.clear();
  Destination = 0;
  ApproachLimit = 88;
  m_view->Open();
  m_loaded = true;
}

void DravelPlayer::Unload() {
  if (m_loaded) m_view->Close();
  m_loaded = false;
  m_closePending = false;
  KeyCapacity = 0;
  KeyCells.clear();
  KeyCount = 0;
  KeyApproach.Resize(0);
  KeyStats.clear();
  UnitOrder.clear();
}

void DravelPlayer::CloseWindow() {
  // Within a turn the maps stay valid until the turn has returned; it returns at its next
  // look at the stop flag.
  if (m_inTurn) {
    m_closePending = true;
  } else {
    Unload();
  }
}

void DravelPlayer::Forget() {
  if (m_loaded || m_closePending) CloseWindow();
}

bool DravelPlayer::Stopped(const Game& game) const {
  return game.S.StopRequested != kFalse || m_closePending;
}

bool DravelPlayer::ThinkingShown(const GameState& s) const {
  return s.ThinkingRoutine != kFalse && s.DisplayOn;
}

void DravelPlayer::DrawScoreView(Game& game) {
  if (!ThinkingShown(game.S)) {
    m_view->Hide();
    return;
  }
  m_view->Show();
  m_view->DrawScoreView(game.S.CellScore);
}

void DravelPlayer::ScanKeyCells(const GameState& s) {
  // Every city and factory, whoever holds it, in ascending cell order; scanned once per
  // window life (again each turn on a board with fewer than two of them).
  if (KeyCapacity >= 2 && KeyCells[1] != 0) return;
  KeyCount = 0;
  for (int c = 0; c < kCells && KeyCount < KeyCapacity; ++c) {
    if (IsKeyTerrain(s.Terrain[c])) KeyCells[static_cast<size_t>(KeyCount++)] = c;
  }
}

void DravelPlayer::CountTypes(const GameState& s) {
  TypeCount = {};
  MarkedCount.fill(0);
  for (int side = 0; side < 2; ++side) {
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      if (u.Type < 0 || u.Type >= kUnitTypeCount) continue;
      ++TypeCount[side][u.Type];
      if (side == MySide && u.Mark == 1) ++MarkedCount[u.Type];
    }
  }
}

void DravelPlayer::AssignFeints(GameState& s) {
  const int count = s.UnitCount[MySide];
  int feints = 0;
  for (int i = 1; i <= count; ++i) feints += s.Units[MySide][i].Feint == 1 ? 1 : 0;
  // The feint force is topped up with the newest units once it falls below a quarter of the
  // army plus two.
  if (feints < count / 4.0 + 2 && count > 4) {
    for (int k = 0; k < 4; ++k) s.Units[MySide][count - k].Feint = 1;
  }
}

void DravelPlayer::PlayTurn(Game& game, int side) {
  m_inTurn = true;
  PlayTurnSteps(game, side);
  m_inTurn = false;
  if (m_closePending) Unload();
}

void DravelPlayer::PlayTurnSteps(Game& game, int side) {
  GameState& s = game.S;
  Load(game);
  if (ThinkingShown(s)) {
    m_view->PlaceBelowMain(s.CurrentSide);
  } else {
    m_view->Hide();
  }
  ScanKeyCells(s);
  MySide = side;
  m_view->SetCaption("作戦立案中");
  m_view->SetTask("");
  // Drawn while hidden too: thinking switched on later in the turn shows this turn's board.
  m_view->DrawTerrainView(s.Terrain);

  // The pressure of the turn's start: empty after a normal turn, which cleared the flags.
  MapPressure(game);
  PressureByTerrain.fill(0);
  for (int c = 0; c < kCells; ++c) {
    if (Pressure[c] != 0) ++PressureByTerrain[static_cast<size_t>(s.Terrain[c])];
  }
  AssignFeints(s);

  m_view->SetCaption("ドラベル将軍作戦行動中");
  for (int k = 0; k < kUnitTypeCount; ++k) TypeOrder[k] = kTypeOrderText[k] - '0';
  CountTypes(s);

  for (int t : TypeOrder) {
    bool stopped = false;
    PlayTypeGroup(game, t, stopped);
    if (stopped) return;
  }
  if (Stopped(game)) {
    CloseWindow();
    return;
  }
  BuildUnits(game);
  m_view->SetTask(" ");
  m_view->SetCaption("｢さてどう来る？｣");
  if (!Stopped(game)) {
    ZoneWork.fill(0);
    s.CellScore.fill(0);
    ThreatFlags.fill(0);
    m_view->ClearView();
  } else if (s.Closing != 0) {
    CloseWindow();
  }
}

void DravelPlayer::PlayTypeGroup(Game& game, int t, bool& stopped) {
  GameState& s = game.S;
  auto stopHere = [&](bool alwaysClose) {
    if (!Stopped(game)) return false;
    if (alwaysClose || s.Closing != 0) CloseWindow();
    stopped = true;
    return true;
  };

  const bool present = TypeCount[MySide][t] > 0;
  if (present) {
    MapTargetPull(game, t);
    // Units by their pull toward the enemy's main target; they are ordered from the largest
    // pull down, among equal pulls the higher index first.
    const int count = s.UnitCount[MySide];
    UnitOrder.assign(static_cast<size_t>(count), {});
    for (int j = 1; j <= count; ++j) {
      UnitOrder[static_cast<size_t>(j - 1)] = {j, TargetPull[s.Units[MySide][j].Cell]};
    }
    for (int j = 0; j <= count - 2; ++j) {
      for (int d = 0; d <= count - j - 2; ++d) {
        if (UnitOrder[d].second > UnitOrder[d + 1].second)
          std::swap(UnitOrder[d], UnitOrder[d + 1]);
      }
    }
    if (stopHere(false)) return;
    MapThreatFlags(game);
    if (!KeyApproach.Computed(t)) {
      m_view->SetTask(s.UnitTypes[t].Name);
      MapKeyApproaches(game, t);
    }
  }
  if (stopHere(true)) return;
  if (!present) return;

  for (int n = static_cast<int>(UnitOrder.size()) - 1; n >= 0; --n) {
    const int u = UnitOrder[static_cast<size_t>(n)].first;
    if (s.Units[MySide][u].Type != t || TypeCount[MySide][t] <= 0) continue;
    if (t == kInfantry || s.UnitCount[1 - MySide] > 0 || s.TurnNumber == 0) {
      AssessObjectives(game, t, u);
    } else {
      // With the enemy's army gone, the other types follow their pull map alone.
      MapCaptureReach(game, t);
    }
    if (stopHere(false)) return;
    OrderUnit(game, t, u);
    game.View.ProcessEvents();
    if (stopHere(false)) return;
  }
}

}  // namespace vorq
