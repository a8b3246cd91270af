// The wizard's steps: rows, prompts and focus, the forward and back tables, the choice marks,
// who plays at the start, and the save list's entries.

#include <gtest/gtest.h>

#include "core/slot_format.h"
#include "setup/wizard_steps.h"

namespace vorq::wizard {
namespace {

TEST(WizardSteps, EachStepShowsItsRowPromptAndFocus) {
  struct Case {
    int Step, Row;
    const char* Prompt;
    Control Focus;
  };
  const Case cases[] = {
      {-1, 7, "新たな戦いですか ? ロードしますか ?", Control::Campaign},
      {-2, 8, "セーブデータを選んでください。", Control::PlayLoad},
      {0, 0, "ゲームタイプを選んでください。", Control::OnePlayer},
      {2, 1, "あなたはどちらの軍隊を指揮しますか?", Control::Red},
      {3, 3, "どのタイプのマップでゲームしますか？", Control::PresetMaps},
      {4, 4, "マップを選んでください。", Control::MapList},
      {5, 5, "難易度を指定してマップを作成してください。", Control::MakeMap},
      {6, 6, "戦場：\"河川の攻防\"", Control::Start},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowOf(c.Step).Row, c.Row) << c.Step;
    EXPECT_EQ(PromptOf(c.Step, "河川の攻防"), c.Prompt) << c.Step;
    EXPECT_EQ(RowOf(c.Step).Focus, c.Focus) << c.Step;
  }
  EXPECT_EQ(PanelTopTwips(0), -180);
  EXPECT_EQ(PanelTopTwips(7), -180 - 540 * 7);
}

TEST(WizardSteps, PressesLeadForwardOnlyFromTheirOwnStep) {
  struct Case {
    int From;
    Control Pressed;
    Action What;
    int Next;
  };
  const Case cases[] = {
      {-1, Control::Campaign, Action::OpenCampaign, -1},
      {-1, Control::Single, Action::None, 0},
      {-1, Control::Load, Action::ListSaves, -2},
      {-2, Control::PlayLoad, Action::LoadSave, -2},
      {-2, Control::Replays, Action::ListReplays, -2},
      {-1, Control::Replays, Action::None, -1},
      {-1, Control::Network, Action::ChooseNetwork, -1},
      {0, Control::Network, Action::None, 0},
      {0, Control::Watch, Action::None, 3},
      {0, Control::TwoPlayers, Action::None, 3},
      {0, Control::OnePlayer, Action::None, 2},
      {2, Control::Red, Action::None, 3},
      {2, Control::Blue, Action::None, 3},
      {3, Control::PastMaps, Action::BuildPastList, 4},
      {3, Control::PresetMaps, Action::BuildPresetList, 4},
      {3, Control::GenerateMap, Action::None, 5},
      {4, Control::MapOk, Action::ConfirmMap, 6},
      {4, Control::MapList, Action::ConfirmMap, 6},
      {5, Control::MakeMap, Action::Generate, 6},
      {6, Control::Start, Action::StartGame, 6},
      // A control of another row is not enabled: nothing happens.
      {0, Control::Red, Action::None, 0},
      {-1, Control::Start, Action::None, -1},
      {6, Control::MapOk, Action::None, 6},
  };
  for (const Case& c : cases) {
    Steps s;
    s.GoTo(c.From);
    const Move m = s.Press(c.Pressed);
    EXPECT_EQ(m.What, c.What) << c.From << " " << static_cast<int>(c.Pressed);
    EXPECT_EQ(m.Next, c.Next) << c.From << " " << static_cast<int>(c.Pressed);
  }
}

TEST(WizardSteps, BackFollowsTheMarksAndClearsThoseOfTheStepLeft) {
  struct Case {
    int From;
    Marks Before;
    Action What;
    int Next;
    Marks After;
  };
  const Marks one{1, 0, 2}, watch{0, -1, 1}, two{2, -1, 2};
  const Case cases[] = {
      {-1, {}, Action::BackToTitle, -1, {}},
      {-2, {}, Action::None, -1, {}},
      {0, {1, -1, -1}, Action::None, -1, {-1, -1, -1}},
      {2, {1, 0, -1}, Action::None, 0, {1, -1, -1}},
      {3, one, Action::None, 2, {1, 0, -1}},
      {3, watch, Action::None, 0, {0, -1, -1}},
      {3, two, Action::None, 0, {2, -1, -1}},
      {4, one, Action::None, 3, one},
      {5, watch, Action::None, 3, watch},
      {6, watch, Action::None, 5, watch},  // after a generated map
      {6, one, Action::None, 4, one},      // after a listed map
  };
  for (const Case& c : cases) {
    Steps s;
    s.GoTo(c.From);
    // Marks as the user left them on the way here.
    if (c.Before.GameType >= 0) {
      s.GoTo(0);
      s.Hover(static_cast<Control>(static_cast<int>(Control::Watch) + c.Before.GameType));
    }
    if (c.Before.Army >= 0) {
      s.GoTo(2);
      s.Hover(c.Before.Army == 0 ? Control::Red : Control::Blue);
    }
    if (c.Before.MapSource >= 0) {
      s.GoTo(3);
      s.Hover(static_cast<Control>(static_cast<int>(Control::PastMaps) + c.Before.MapSource));
    }
    ASSERT_EQ(s.GetMarks(), c.Before);
    s.GoTo(c.From);
    const Move m = s.Back();
    EXPECT_EQ(m.What, c.What) << c.From;
    EXPECT_EQ(m.Next, c.Next) << c.From;
    EXPECT_EQ(s.GetMarks(), c.After) << c.From;
  }
}

// ホストする after "ネット対戦": the army, then the map as for a single battle; 戻る from the
// army leads back to the first step, and the next way through is no network game.
TEST(WizardSteps, HostingANetworkGameChoosesTheArmyAndTheMap) {
  Steps s;
  EXPECT_EQ(s.Press(Control::Network).What, Action::ChooseNetwork);
  s.HostNetwork();
  EXPECT_EQ(s.Step(), kArmy);
  EXPECT_TRUE(s.GetMarks().Network);
  s.GoTo(s.Press(Control::Red).Next);
  EXPECT_EQ(s.Step(), kMapSource);
  // Back from the map source leads to the army, as for one person.
  EXPECT_EQ(s.Back().Next, kArmy);
  s.GoTo(kArmy);
  const Move back = s.Back();
  EXPECT_EQ(back.Next, kChooseStart);
  EXPECT_EQ(s.GetMarks(), Marks{});
  s.GoTo(kChooseStart);
  s.GoTo(s.Press(Control::Single).Next);
  s.GoTo(s.Press(Control::OnePlayer).Next);
  EXPECT_EQ(s.Back().Next, kGameType);  // no longer the network's way
}

TEST(WizardSteps, HoveringMarksOnlyTheActiveGroupAndThePressedButtonWins) {
  Steps s;
  s.GoTo(0);
  s.Hover(Control::TwoPlayers);
  EXPECT_TRUE(s.IsMarked(Control::TwoPlayers));
  s.Hover(Control::Blue);  // not enabled in this step
  EXPECT_EQ(s.GetMarks().Army, -1);
  const Move m = s.Press(Control::OnePlayer);
  EXPECT_EQ(m.Next, 2);
  EXPECT_TRUE(s.IsMarked(Control::OnePlayer));
  EXPECT_FALSE(s.IsMarked(Control::TwoPlayers));
}

TEST(WizardSteps, PlayersAtStartFollowTheGameTypeAndArmy) {
  constexpr int P = 0, D = 3, C = 1;
  struct Case {
    Marks M;
    std::array<int, 2> Lists, Players;
  };
  const Case cases[] = {
      {{1, 0, 2}, {D, D}, {D, P}},  // one player as RED: BLUE stays with the computer
      {{1, 1, 2}, {D, D}, {P, D}},  // as BLUE
      {{1, 0, 2}, {C, D}, {C, P}},  // the kind chosen in the hidden panel plays BLUE
      {{2, -1, 2}, {D, C}, {P, P}},
      {{0, -1, 2}, {D, D}, {D, D}},  // watching: both lists as they are
      {{0, -1, 2}, {C, D}, {C, D}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayersAtStart(c.M, c.Lists), c.Players);
}

TEST(WizardSteps, SaveListEntries) {
  slot::SlotItems campaign;
  campaign.Caption = "Vorq 因縁の戦い：決戦、首都キホーの攻防";
  campaign.MapName = "決戦、首都キホーの攻防";
  campaign.TurnNumber = 7;
  slot::SlotItems peninsula;
  peninsula.Caption = "Vorq：半島での戦い";
  peninsula.MapName = "半島での戦い";
  peninsula.TurnNumber = 12;
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "<none>"},
      {slot::EmptySlotText(), "<none>"},
      {"\"Vorq：壊れた\"\r\n0\r\n", "<none>"},  // turn 0
      {slot::WriteSlotText(peninsula), "半島での戦い  第12ターン"},
      {slot::WriteSlotText(campaign), "因縁の戦い：決戦、首都キホーの攻防  第7ターン"},
  };
  for (const auto& [text, entry] : cases) EXPECT_EQ(SaveListEntry(text), entry);
}

// The autosave comes first when it reads; the ten slots keep their numbers after it, shown in
// front of each entry as in the File menu.
TEST(WizardSteps, SaveListStartsWithTheAutosave) {
  slot::SlotItems peninsula;
  peninsula.Caption = "Vorq：半島での戦い";
  peninsula.MapName = "半島での戦い";
  peninsula.TurnNumber = 12;
  std::array<std::optional<std::string>, kSlotCount> slots;
  slots[3] = slot::WriteSlotText(peninsula);
  for (const std::optional<std::string>& autosave :
       {std::optional<std::string>(), std::optional<std::string>(slot::EmptySlotText())}) {
    const auto list = SaveList(autosave, slots);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[3], (SaveChoice{3, "3  半島での戦い  第12ターン", false}));
    EXPECT_EQ(list[0], (SaveChoice{0, "0  <none>", true}));
  }
  peninsula.TurnNumber = 13;
  const auto list = SaveList(slot::WriteSlotText(peninsula), slots);
  ASSERT_EQ(list.size(), 11u);
  EXPECT_EQ(list[0], (SaveChoice{kAutosaveSlot, "オートセーブ：半島での戦い  第13ターン", false}));
  EXPECT_EQ(list[4], (SaveChoice{3, "3  半島での戦い  第12ターン", false}));
  EXPECT_EQ(list[10], (SaveChoice{9, "9  <none>", true}));
  // A map whose name reads like an empty slot is still a game to load.
  slot::SlotItems odd = peninsula;
  odd.Caption = "Vorq：<none>";
  odd.MapName = "<none>";
  slots[5] = slot::WriteSlotText(odd);
  EXPECT_FALSE(SaveList(std::nullopt, slots)[5].Empty);
}

}  // namespace
}  // namespace vorq::wizard
