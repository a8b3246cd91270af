// The plans of a game between two persons: the host's start message, and both sides' map,
// seed and kinds from it, or the whole start position set up alike on both boards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "core/slot_format.h"
#include "net/net_map.h"
#include "net/net_plan.h"
#include "players/player_kinds.h"
#include "replay/recorder.h"
#include "replay/state_hash.h"
#include "support/test_support.h"

namespace vorq::net {
namespace {

// Each host side is tried with a map file and a byte-identical copy in a separate folder. The
// guest is given only the folder, so its plan has to find the copy by its bytes. The seed, -77, is
// negative, and each plan must carry it back unchanged.
TEST(NetPlan, BothSidesPlayTheSameMapAndSeedEachAsAPerson) {
  testing::TempFolder dir;
  const auto hostMap = dir.Path() / "host" / "Kasen.tvm";
  const auto guestMap = dir.Path() / "guest" / "Kasen.tvm";
  std::filesystem::create_directories(hostMap.parent_path());
  std::filesystem::create_directories(guestMap.parent_path());
  std::ofstream(hostMap, std::ios::binary) << "river\r\n";
  // The guest's copy has the same bytes as the host's file, so MapFileSum gives the same value for
  // both and the search can match the copy.
  std::filesystem::copy_file(hostMap, guestMap);

  for (const int hostSide : {kBlue, kRed}) {
    const StartInfo start = HostStart(hostMap, hostSide, -77);
    // What travels reads back the same.
    ASSERT_EQ(ReadStart(StartPayload(start)), start);
    EXPECT_EQ(start.MapName, "Kasen.tvm");
    EXPECT_EQ(start.MapSum, MapFileSum(hostMap));
    // HostPlan takes the host's own file as it is. GuestPlan instead searches the given folders
    // for a file with start.MapSum; on failure it returns nothing and fills error.
    const NetPlan host = HostPlan(start, hostMap);
    std::string error;
    const auto guest = GuestPlan(start, {guestMap.parent_path()}, error);
    ASSERT_TRUE(guest) << error;
    EXPECT_EQ(guest->MapFile, guestMap);
    EXPECT_EQ(host.Seed, -77);
    EXPECT_EQ(guest->Seed, -77);
    EXPECT_EQ(host.MySide, hostSide);
    // Sides are indexed so that 1 - side is the opponent: the guest always plays the side the host
    // does not.
    EXPECT_EQ(guest->MySide, 1 - hostSide);
    // The two plans mirror each other: each marks its own side Person and the other side
    // kPeerKind.
    EXPECT_EQ(host.Kinds[static_cast<size_t>(hostSide)], Person);
    EXPECT_EQ(host.Kinds[static_cast<size_t>(1 - hostSide)], kPeerKind);
    EXPECT_EQ(guest->Kinds[static_cast<size_t>(hostSide)], kPeerKind);
    EXPECT_EQ(guest->Kinds[static_cast<size_t>(1 - hostSide)], Person);
  }
}

// Two refusals. In the first, an empty folder has no file with the host's sum, and the error names
// the map file. In the second, a start that makes a side a computer player is refused with an
// error holding that text.
TEST(NetPlan, TheGuestRefusesAMissingMapOrAComputersGame) {
  testing::TempFolder dir;
  const auto hostMap = dir.Path() / "Kasen.tvm";
  std::ofstream(hostMap, std::ios::binary) << "river\r\n";
  const auto empty = dir.Path() / "empty";
  std::filesystem::create_directories(empty);
  std::string error;
  EXPECT_FALSE(GuestPlan(HostStart(hostMap, kBlue, 1), {empty}, error));
  EXPECT_NE(error.find("Kasen.tvm"), std::string::npos);

  StartInfo computers = HostStart(hostMap, kBlue, 1);
  computers.Kinds = {Dravel, Person};
  // Cleared so that the find below checks only the second failure's message.
  error.clear();
  EXPECT_FALSE(GuestPlan(computers, {dir.Path()}, error));
  EXPECT_NE(error.find("人間同士"), std::string::npos);
}

// The Data and Library folders beside the test program, used by every board below.
Folders Dirs() {
  return FoldersBesideProgram(ProgramFolder());
}

// A game of its own with the unit table loaded, for either program.
struct Board {
  // view and rng are declared before game, so both exist when game is constructed with them;
  // reordering these members would hand game unconstructed objects.
  HeadlessView view;
  Random rng;
  Game game{view, view, rng, Dirs()};
  // The unit table is loaded first because SetUpPosition compares it with the position. The later
  // test changes one unit type and expects a refusal.
  Board() { LoadUnitTypes(game); }
  uint64_t Hash() const { return StartPositionHash(game); }
};

// A position a few turns into a game on 半島 (funds, losses and battle counts no longer
// those of the map's start), with BLUE to move.
struct Played : Board {
  // Declared before players, and hooked into game.Reach in the constructor before any turn is
  // played.
  ReachLibrary reach{Dirs().Library};
  ComputerPlayers players{game};
  Played() {
    game.Reach = &reach;
    // Seed 5, the 半島 map and two computer players, run through four turn-timer rounds. The result
    // is deterministic, and the position is past the map's start.
    rng.Seed(5);
    ResetGame(game);
    game.S.MapFile = (Dirs().Data / "Hantou.tvm").string();
    LoadMapFile(game, "半島");
    game.S.PlayerChoice = {Miskel, Dravel};
    game.S.WindowEnabled = true;
    HandOverTurn(game);
    RunTurnTimerLoop(game, 4);
  }
};

// The game is played once per suite, and only its replay header is kept. The header lives on the
// heap from SetUpTestSuite to TearDownTestSuite.
class NetPlanPosition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Played p;
    // The header is copied out, so it outlives p, which is destroyed when this function returns.
    s_head = new replay::Header(replay::StartHeader(p.game));
  }
  static void TearDownTestSuite() { delete s_head; }
  static replay::Header* s_head;
};
replay::Header* NetPlanPosition::s_head = nullptr;

TEST_F(NetPlanPosition, BothProgramsSetUpTheSameBoardFromTheHostsPosition) {
  ASSERT_GT(s_head->Turn, 2);
  for (const int hostSide : {kBlue, kRed}) {
    std::string error;
    auto start = PositionStart(*s_head, hostSide, error);
    ASSERT_TRUE(start) << error;
    Board host;
    ASSERT_TRUE(SetUpPosition(host.game, *start, hostSide, false, error)) << error;
    // StartHash is set only after the host's setup, from the host board, so the guest's setup has
    // a hash to match.
    start->StartHash = host.Hash();
    EXPECT_EQ(host.game.S.PlayerChoice[static_cast<size_t>(hostSide)], Person);
    EXPECT_EQ(host.game.S.PlayerChoice[static_cast<size_t>(1 - hostSide)], kPeerKind);

    const auto arrived = ReadStart(StartPayload(*start));
    ASSERT_TRUE(arrived);
    EXPECT_EQ(*arrived, *start);
    // A position start needs no map file. An empty folder list is therefore enough, the plan's
    // MapFile stays empty and Position is set.
    const auto plan = GuestPlan(*arrived, {}, error);
    ASSERT_TRUE(plan) << error;
    ASSERT_TRUE(plan->Position);
    EXPECT_TRUE(plan->MapFile.empty());
    EXPECT_EQ(plan->MySide, 1 - hostSide);
    Board guest;
    ASSERT_TRUE(SetUpPosition(guest.game, *arrived, plan->MySide, true, error)) << error;
    EXPECT_EQ(guest.Hash(), host.Hash());
    EXPECT_EQ(guest.game.S.PlayerChoice[static_cast<size_t>(hostSide)], kPeerKind);
    EXPECT_EQ(guest.game.S.PlayerChoice[static_cast<size_t>(1 - hostSide)], Person);
    // The position as it stood: turn, funds, generator.
    EXPECT_EQ(guest.game.S.TurnNumber, s_head->Turn);
    EXPECT_EQ(guest.game.S.Funds, s_head->Funds);
    EXPECT_EQ(guest.rng.State(), s_head->Rng);
    EXPECT_EQ(guest.game.S.MapName, "半島");
  }
}

TEST_F(NetPlanPosition, TheGuestRefusesAnotherBoardADamagedPositionOrACampaign) {
  std::string error;
  auto start = PositionStart(*s_head, kBlue, error);
  ASSERT_TRUE(start);
  Board host;
  ASSERT_TRUE(SetUpPosition(host.game, *start, kBlue, false, error));
  start->StartHash = host.Hash();

  StartInfo otherHash = *start;
  // Flipping the low bit of StartHash is enough for the guest's setup to refuse the position, with
  // an error naming the hash.
  otherHash.StartHash ^= 1;
  Board guest;
  EXPECT_FALSE(SetUpPosition(guest.game, otherHash, kRed, true, error));
  EXPECT_NE(error.find("ハッシュ"), std::string::npos) << error;

  // Another unit table on the guest: the position is refused before the board changes.
  Board changed;
  // Only the guest's unit table differs: the first unit type moves one step further.
  changed.game.S.UnitTypes[0].MovePower += 1;
  error.clear();
  EXPECT_FALSE(SetUpPosition(changed.game, *start, kRed, true, error));
  EXPECT_NE(error.find("ユニット表"), std::string::npos) << error;

  // Three damaged positions: the first half of the text, an empty JSON object, and the full text
  // with one extra byte. Each must fail in GuestPlan itself.
  for (const std::string& broken : {start->Position.substr(0, start->Position.size() / 2),
                                    std::string("{}"), start->Position + "x"}) {
    StartInfo damaged = *start;
    damaged.Position = broken;
    error.clear();
    EXPECT_FALSE(GuestPlan(damaged, {}, error)) << broken.size();
    EXPECT_NE(error.find("局面が読めません"), std::string::npos) << error;
  }

  replay::Header campaign = *s_head;
  campaign.CampaignGame = 1;
  error.clear();
  EXPECT_FALSE(PositionStart(campaign, kBlue, error));
  EXPECT_NE(error.find("キャンペーン"), std::string::npos);
  StartInfo sent = *start;
  // This bypasses PositionStart, writing a campaign header straight into the start, so the guest's
  // own check is tested.
  sent.Position = replay::HeaderLine(campaign);
  EXPECT_FALSE(GuestPlan(sent, {}, error));
  EXPECT_NE(error.find("キャンペーン"), std::string::npos);
}

// A save slot is written from the played state and read back as a position header. Its turn, side,
// funds and board hash must equal the game's, and a truncated or campaign slot is refused.
TEST(NetPlan, ASaveSlotIsHostedAsItStands) {
  Played p;
  p.game.S.MapName = "半島";
  slot::SlotItems items = slot::ItemsFromState(p.game.S, p.game.S);
  const std::string text = slot::WriteSlotText(items);
  // The unit table's sum and the generator state are passed alongside the slot text. SlotPosition
  // receives them as arguments, not from the text.
  const uint64_t table = replay::UnitTableSum(p.game.S.UnitTypes);
  std::string error;
  const auto head = SlotPosition(text, table, p.rng.State(), error);
  ASSERT_TRUE(head) << error;
  EXPECT_EQ(head->Source, replay::MapSource::Position);
  EXPECT_EQ(head->Turn, p.game.S.TurnNumber);
  EXPECT_EQ(head->Side, p.game.S.CurrentSide);
  EXPECT_EQ(head->Funds, p.game.S.Funds);
  auto start = PositionStart(*head, kRed, error);
  ASSERT_TRUE(start) << error;
  Board host;
  ASSERT_TRUE(SetUpPosition(host.game, *start, kRed, false, error)) << error;
  // The board of the slot is the board the game stood on.
  EXPECT_EQ(host.Hash(), replay::StateHash(p.game.S, p.rng.State()));

  // Dropping the last 10 characters makes the slot unreadable; the error holds 壊れて.
  EXPECT_FALSE(SlotPosition(text.substr(0, text.size() - 10), table, 0, error));
  EXPECT_NE(error.find("壊れて"), std::string::npos);
  items.CampaignGame = 1;
  EXPECT_FALSE(SlotPosition(slot::WriteSlotText(items), table, 0, error));
  EXPECT_NE(error.find("キャンペーン"), std::string::npos);
}

}  // namespace
}  // namespace vorq::net
