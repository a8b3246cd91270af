#include "replay/game_recording.h"

#include "core/map_format.h"
#include "core/text_file.h"
#include "replay/state_hash.h"

namespace vorq::replay {

void DescribeMapOf(const Game& game, Header& head) {
  const GameState& s = game.S;
  head.MapName = s.MapName;
  if (s.CampaignGame != 0 && s.RegionIndex >= 0 && s.RegionIndex < kRegionCount) {
    head.Source = MapSource::Region;
    head.Region = s.RegionIndex;
    head.Seed = s.RegionSeeds[static_cast<size_t>(s.RegionIndex)];
    return;
  }
  head.Source = MapSource::Position;
  if (s.MapFile.empty()) return;
  const auto text = ReadTextFile(s.MapFile);
  if (!text) return;
  // The file names the map only while the board still is that map: a game loaded from a
  // slot keeps the file name of the board before it.
  const mapfile::Contents map = mapfile::Parse(*text, mapfile::MissingRows::RepeatLastLine);
  for (int c = 0; c < kCells; ++c)
    if (map.Terrain[static_cast<size_t>(c)] != s.Terrain[static_cast<size_t>(c)]) return;
  head.Source = MapSource::File;
  head.MapText = SplitLines(*text);
  if (head.MapText.size() > kMaxMapLines) head.MapText.resize(kMaxMapLines);
  for (auto& line : head.MapText)
    if (line.size() > kMaxTextBytes) line.resize(kMaxTextBytes);
}

GameRecording::GameRecording(Game& game, std::filesystem::path folder)
    : m_game(game), m_folder(std::move(folder)) {
  game.Recorder = this;
}

GameRecording::~GameRecording() {
  Close(m_game, false);
  if (m_game.Recorder == this) m_game.Recorder = nullptr;
}

std::filesystem::path GameRecording::Current() const {
  return m_file.Recording() ? std::filesystem::path(m_file.Target().string() + kPartExtension)
                            : std::filesystem::path();
}

void GameRecording::Before(const Game& game, const Action& action) {
  // Nothing is recorded while no game runs (the title's board, the wizard's settings).
  if (!m_file.Recording() && !m_failed && game.S.WindowEnabled) {
    Header head;
    if (DescribeMap) {
      DescribeMap(game, head);
    } else {
      DescribeMapOf(game, head);
    }
    const std::tm now = LocalNow();
    head.Date = DateText(now);
    auto target = m_folder / ReplayFileName(now, head.MapName);
    // Two games begun within a second (a quick restart) keep both replays.
    for (int k = 2; std::filesystem::exists(target) && k < 100; ++k)
      target = m_folder / (target.stem().string() + "-" + std::to_string(k) + kExtension);
    if (!m_file.Start(m_game, std::move(head), target, false)) {
      m_failed = true;
      if (OnFailure)
        OnFailure("リプレイを書けません（" + target.parent_path().string() +
                  "）。このゲームは記録されません。");
    }
  }
  if (m_file.Recording()) m_file.Get().Before(game, action);
}

void GameRecording::After(const Game& game) {
  if (!m_file.Recording()) return;
  m_file.Get().After(game);
  // The action ended the war: the replay is complete.
  if (game.S.StopRequested == kTrue && WinnerOf(game.S) >= 0) Close(game, true);
}

void GameRecording::NewGame(const Game& game) {
  Close(game, false);
  m_failed = false;
}

void GameRecording::Close(const Game& game, bool ended) {
  if (!m_file.Recording()) return;
  const auto target = m_file.Target();
  if (m_file.Finish(game, ended)) {
    m_last = target;
    CleanReplays(m_folder);
  } else if (OnFailure) {
    OnFailure("リプレイを書き終えられませんでした（" + target.string() + "）。");
  }
}

}  // namespace vorq::replay
