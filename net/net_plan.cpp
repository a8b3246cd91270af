#include "net/net_plan.h"

#include "net/net_map.h"

namespace vorq::net {

namespace {

std::array<int, 2> KindsFor(int mySide) {
  std::array<int, 2> kinds{kPeerKind, kPeerKind};
  kinds[static_cast<size_t>(mySide)] = Person;
  return kinds;
}

}  // namespace

StartInfo HostStart(const std::filesystem::path& mapFile, int hostSide, int32_t seed) {
  StartInfo s;
  s.HostSide = static_cast<uint8_t>(hostSide);
  s.Seed = seed;
  s.Kinds = {Person, Person};
  s.MapName = mapFile.filename().string();
  s.MapSum = MapFileSum(mapFile);
  return s;
}

NetPlan HostPlan(const StartInfo& start, const std::filesystem::path& mapFile) {
  return NetPlan{mapFile, start.Seed, start.HostSide, KindsFor(start.HostSide)};
}

std::optional<NetPlan> GuestPlan(const StartInfo& start,
                                 const std::vector<std::filesystem::path>& folders,
                                 std::string& error) {
  if (start.HostSide > 1 || start.Kinds[0] != Person || start.Kinds[1] != Person) {
    error = "ホストが人間同士の対戦ではない戦いを始めようとしました。";
    return std::nullopt;
  }
  const auto map = FindMapBySum(folders, start.MapName, start.MapSum);
  if (!map) {
    error = "ホストのマップ「" + start.MapName +
            "」がこのコンピュータにありません（同じ内容のマップファイルが必要です）。";
    return std::nullopt;
  }
  const int mine = 1 - start.HostSide;
  return NetPlan{*map, start.Seed, mine, KindsFor(mine)};
}

}  // namespace vorq::net
