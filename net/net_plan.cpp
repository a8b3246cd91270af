/*
 * Builds the start message a host sends and the plan each side plays from it. A preset start names
 * the map file and its sum, and GuestPlan looks for that file among local folders. A position
 * start carries a replay header line; HostPlan and GuestPlan parse it, and SetUpPosition applies
 * it and can check the board against the host's StartPositionHash. KindsFor gives each program
 * Person on its own side and kPeerKind on the other.
 */
#include "net/net_plan.h"

#include "core/slot_format.h"
#include "net/net_map.h"
#include "replay/recorder.h"
#include "replay/replay_run.h"
#include "replay/state_hash.h"

namespace vorq::net {

namespace {

constexpr char kCampaignRefusal[] =
    "キャンペーンの戦いはネット対戦にできません（キャンペーンの進み具合はあなた自身のものです）。";

std::array<int, 2> KindsFor(int mySide) {
  std::array<int, 2> kinds{kPeerKind, kPeerKind};
  // mySide must be 0 or 1; for example, side 1 gives {kPeerKind, Person}.
  kinds[static_cast<size_t>(mySide)] = Person;
  return kinds;
}

}  // namespace

StartInfo HostStart(const std::filesystem::path& mapFile, int hostSide, int32_t seed) {
  StartInfo s;
  s.HostSide = static_cast<uint8_t>(hostSide);
  s.Seed = seed;
  // The message carries Person on both sides; each program then turns the other side into
  // kPeerKind locally through KindsFor.
  s.Kinds = {Person, Person};
  s.MapName = mapFile.filename().string();
  s.MapSum = MapFileSum(mapFile);
  return s;
}

NetPlan HostPlan(const StartInfo& start, const std::filesystem::path& mapFile) {
  NetPlan plan{mapFile, start.Seed, start.HostSide, KindsFor(start.HostSide), {}};
  if (!start.Position.empty()) {
    std::string error;
    plan.MapFile.clear();
    // With MapFile cleared, the host's plan is played from the parsed Position alone.
    plan.Position = replay::ReadHeader(start.Position, error);
  }
  return plan;
}

std::optional<NetPlan> GuestPlan(const StartInfo& start,
                                 const std::vector<std::filesystem::path>& folders,
                                 std::string& error) {
  // A HostSide above 1 would make mine negative, so it is refused before 1 - HostSide is taken.
  if (start.HostSide > 1 || start.Kinds[0] != Person || start.Kinds[1] != Person) {
    error = "ホストが人間同士の対戦ではない戦いを始めようとしました。";
    return std::nullopt;
  }
  const int mine = 1 - start.HostSide;
  if (!start.Position.empty()) {
    std::string why;
    auto head = replay::ReadHeader(start.Position, why);
    if (!head) {
      error = "ホストから届いた始まりの局面が読めません（" + why + "）。";
      return std::nullopt;
    }
    // The guest refuses a campaign battle itself, whatever the host checked.
    if (head->CampaignGame != 0) {
      error = "ホストがキャンペーンの戦いを始めようとしました。";
      return std::nullopt;
    }
    NetPlan plan{{}, start.Seed, mine, KindsFor(mine), {}};
    plan.Position = std::move(*head);
    return plan;
  }
  const auto map = FindMapBySum(folders, start.MapName, start.MapSum);
  if (!map) {
    error = "ホストのマップ「" + start.MapName +
            "」がこのコンピュータにありません（同じ内容のマップファイルが必要です）。";
    return std::nullopt;
  }
  return NetPlan{*map, start.Seed, mine, KindsFor(mine), {}};
}

std::optional<StartInfo> PositionStart(const replay::Header& head, int hostSide,
                                       std::string& error) {
  // The position line must fit what a replay line may hold, so one limit bounds both.
  static_assert(kMaxPositionBytes == replay::kMaxLineBytes);
  if (head.CampaignGame != 0) {
    error = kCampaignRefusal;
    return std::nullopt;
  }
  replay::Header h = head;
  h.Source = replay::MapSource::Position;
  // MapText is emptied before the header line is written, so it does not travel.
  h.MapText.clear();
  h.Players = {Person, Person};
  StartInfo s;
  s.HostSide = static_cast<uint8_t>(hostSide);
  s.Kinds = {Person, Person};
  s.MapName = h.MapName;
  s.Position = replay::HeaderLine(h);
  // The check follows serializing, since only the written line's size and characters go over the
  // wire.
  if (s.Position.size() > kMaxPositionBytes || !IsCleanText(s.Position)) {
    error = "この局面は大きすぎてネット対戦で送れません。";
    return std::nullopt;
  }
  return s;
}

bool SetUpPosition(Game& game, const StartInfo& start, int mySide, bool checkHash,
                   std::string& error) {
  std::string why;
  const auto head = replay::ReadHeader(start.Position, why);
  if (!head) {
    error = "始まりの局面が読めません（" + why + "）。";
    return false;
  }
  if (!replay::ApplyStart(game, *head, why)) {
    error = "始まりの局面を盤に置けません（" + why + "）。";
    return false;
  }
  const auto kinds = KindsFor(mySide);
  game.S.PlayerChoice = kinds;
  // The players are set after ApplyStart, so they override whatever kinds the header held.
  game.View.ShowPlayerChoices(kinds[kBlue], kinds[kRed]);
  // The hash takes in the generator's state as well as the board, so a different seed also fails
  // the check.
  if (checkHash && StartPositionHash(game) != start.StartHash) {
    error = "ホストと同じ局面を用意できませんでした（局面のハッシュが違います）。";
    return false;
  }
  return true;
}

uint64_t StartPositionHash(const Game& game) {
  return replay::StateHash(game.S, game.Rng.State());
}

std::optional<replay::Header> SlotPosition(std::string_view slotText, uint64_t unitTable,
                                           uint64_t rng, std::string& error) {
  const auto loaded = slot::ReadSlot(slotText);
  if (!loaded) {
    error = "セーブデータが壊れています。";
    return std::nullopt;
  }
  const slot::SlotItems& it = loaded->Items;
  if (it.CampaignGame != 0) {
    error = kCampaignRefusal;
    return std::nullopt;
  }
  Match match = slot::MatchOf(it);
  // Both players become Person before the header is built, whatever the slot stored.
  match.PlayerChoice = {Person, Person};
  replay::Header h =
      replay::PositionHeader(slot::PositionOf(it, loaded->Board), match, unitTable, rng);
  h.Source = replay::MapSource::Position;
  return h;
}

}  // namespace vorq::net
