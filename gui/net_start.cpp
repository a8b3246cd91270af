// The start flow's network games: the host's start prepared, the meeting, the board set up
// as both programs agreed, and the way back to the title.

#include <QComboBox>
#include <QTimer>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "core/gui/user_settings.h"
#include "core/map_format.h"
#include "core/music.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "gui/net_dialogs.h"
#include "gui/net_menu.h"
#include "gui/net_player_name.h"
#include "gui/qt_game_view.h"
#include "gui/screen_set.h"
#include "gui/start_flow.h"
#include "net/net_plan.h"
#include "present/gui/title_window.h"
#include "replay/gui/replay_bar.h"
#include "replay/recorder.h"
#include "replay/state_hash.h"
#include "setup/gui/startup_wizard.h"
#include "setup/map_catalogue.h"
#include "setup/map_generator.h"
#include "setup/map_making.h"
#include "setup/wizard_steps.h"

namespace vorq {

namespace {

// MayLeaveGame asks the first question before a running board game gives way to a network one.
// LeaveNetwork asks the second.
constexpr char kLeaveForNetwork[] = "いまの戦いをやめてネット対戦を始めますか？";
constexpr char kLeaveNetwork[] = "ネット対戦をやめてタイトルに戻りますか？";

// What the host's dialog settled, as the meeting takes it; the game offered is the caller's.
NetStartOptions HostOptions(const net::HostChoice& c) {
  NetStartOptions n;
  n.Host = true;
  n.Port = c.Port;
  n.Code = c.Code;
  n.Name = c.Name;
  n.HostSide = c.Side;
  return n;
}

}  // namespace

// Refuses while a network game runs, while m_bar is set, or before a board exists. Otherwise an
// open title or wizard is enough; on a bare board a person must have the turn, so a computer's
// turn is never cut off.
bool StartFlow::CanStartNetwork() const {
  if (m_net || m_bar || !m_board) return false;
  return m_title || m_wizard || m_board->PersonHasTurn();
}

// The title and the wizard hold no game to lose, so they need no question; a running game needs a
// yes.
bool StartFlow::MayLeaveGame() {
  if (m_title || m_wizard) return true;
  return m_game.View.AskYesNo(kLeaveForNetwork);
}

// A cancel, or a failure without text, shows nothing, but both end at the title.
void StartFlow::NetStartFailed(NetStart how, const std::string& error) {
  if (how == NetStart::Failed && !error.empty()) m_view.ShowMessage(error);
  // The press that began it (the wizard's among them) is over before the title comes.
  QTimer::singleShot(0, this, [this] { LoadTitle(); });
}

// side preselects the dialog's side box, and the board the wizard set up is the only offer. A
// cancel brings the wizard back rather than the title.
void StartFlow::HostFromWizard(int side) {
  // The wizard has set the map up on the board: its start is the game offered.
  replay::Header head = replay::StartHeader(m_game);
  const std::vector<HostOffer> offers = {
      {net::HostFrom::Board, -1, "開戦前夜で選んだ戦場：" + head.MapName}};
  NetHostDialog dialog(NetPlayerName(), offers, 0, m_board.get());
  dialog.Side->setCurrentIndex(side);
  // A dialog accepted without a choice counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || !dialog.Choice()) {
    if (m_wizard) m_wizard->show();
    return;
  }
  const net::HostChoice& c = *dialog.Choice();
  StoreNetPlayerName(QString::fromStdString(c.Name));
  NetStartOptions n = HostOptions(c);
  // MapName is copied before head is moved on the next line; swapping the two would read a
  // moved-from header.
  n.MapName = head.MapName;
  n.Position = std::move(head);
  std::string error;
  if (const NetStart how = PlayNetwork(std::move(n), error); how != NetStart::Playing)
    NetStartFailed(how, error);
}

// Offers come in a fixed order: the board's position when PositionOnBoard yields one, then the
// playable presets carrying their index into presets, then the generator, then every non-empty
// slot including the autosave.
void StartFlow::OpenNetHost(bool here) {
  if (!CanStartNetwork()) return;
  const auto board = PositionOnBoard();
  std::vector<HostOffer> offers;
  if (board) {
    offers.push_back(
        {net::HostFrom::Board, -1,
         "この局面（" + board->MapName + "  第" + std::to_string(board->Turn) + "ターン）"});
  }
  std::vector<PresetMap> presets;
  for (PresetMap& p : ListPresetMaps(m_game.DataDir()))
    if (p.Playable()) presets.push_back(std::move(p));
  for (size_t i = 0; i < presets.size(); ++i)
    offers.push_back({net::HostFrom::Preset, static_cast<int>(i), presets[i].Name});
  offers.push_back({net::HostFrom::Generated, -1, "マップ生成"});
  std::array<std::optional<std::string>, kSlotCount> slotTexts;
  for (int k = 0; k < kSlotCount; ++k)
    slotTexts[static_cast<size_t>(k)] = ReadTextFile(SlotPath(m_game, k), slot::kMaxFileBytes);
  const auto autosave = ReadTextFile(SlotPath(m_game, kAutosaveSlot), slot::kMaxFileBytes);
  for (const wizard::SaveChoice& c : wizard::SaveList(autosave, slotTexts))
    if (!c.Empty) offers.push_back({net::HostFrom::Slot, c.Slot, "ロード: " + c.Text});
  // ホストする offers the first preset map first, この局面でホストする the board's game.
  const int first = board && !here ? 1 : 0;
  NetHostDialog dialog(NetPlayerName(), offers, first, m_board.get());
  if (dialog.exec() != QDialog::Accepted || !dialog.Choice()) return;
  const net::HostChoice& c = *dialog.Choice();
  // Hosting the board's own position keeps the current game, so only the other choices ask first.
  if (c.From != net::HostFrom::Board && !MayLeaveGame()) return;
  StoreNetPlayerName(QString::fromStdString(c.Name));
  NetStartOptions n = HostOptions(c);
  // The seed is drawn from the game's generator before the switch, so a generated map is made with
  // the same seed that travels in the options.
  n.Seed = static_cast<int32_t>(m_game.Rng.NextBits() >> 1);
  std::string error;
  switch (c.From) {
    case net::HostFrom::Board:
      // The position is read again after the dialog; an empty one is reported below.
      n.Position = PositionOnBoard();
      break;
    case net::HostFrom::Preset:
      // A preset sends only its file and name. There is no Position, so PlayNetwork later sets the
      // map up from the file with the seed.
      n.MapFile = presets[static_cast<size_t>(c.Preset)].Path.string();
      n.MapName = presets[static_cast<size_t>(c.Preset)].Name;
      break;
    case net::HostFrom::Generated:
      n.Position = PositionOfGenerated(c.Difficulty, n.Seed, error);
      break;
    case net::HostFrom::Slot:
      n.Position = PositionOfSlot(c.Slot, error);
      break;
  }
  // Every choice but a preset must yield a position. An empty one without error text gets a
  // general message, and the current screen stays.
  if (c.From != net::HostFrom::Preset && !n.Position) {
    if (error.empty()) error = "この局面はホストできません。";
    m_view.ShowMessage(error);
    return;
  }
  // A position's own map name replaces whatever was set before.
  if (n.Position) n.MapName = n.Position->MapName;
  if (const NetStart how = PlayNetwork(std::move(n), error); how != NetStart::Playing)
    NetStartFailed(how, error);
}

void StartFlow::OpenNetJoin() {
  // Joining always replaces the current game, so the question comes before the dialog, unlike
  // hosting.
  if (!CanStartNetwork() || !MayLeaveGame()) return;
  NetJoinDialog dialog(NetPlayerName(), m_board.get());
  if (dialog.exec() != QDialog::Accepted || !dialog.Choice()) return;
  const net::JoinChoice& c = *dialog.Choice();
  StoreNetPlayerName(QString::fromStdString(c.Name));
  NetStartOptions n;
  n.Host = false;
  n.HostName = c.Host;
  n.Port = c.Port;
  n.Code = c.Code;
  n.Name = c.Name;
  std::string error;
  if (const NetStart how = PlayNetwork(std::move(n), error); how != NetStart::Playing)
    NetStartFailed(how, error);
}

void StartFlow::LeaveNetwork() {
  // Leaving works only in a network game while a person has the turn.
  if (!m_net || !m_board->PersonHasTurn()) return;
  if (!m_game.View.AskYesNo(kLeaveNetwork)) return;
  StopMusic(m_game);
  BackFromGame();
}

std::optional<replay::Header> StartFlow::PositionOnBoard() const {
  // There is no position while a computer moves, a unit is selected or a campaign game runs.
  // Otherwise the header is read from the live game.
  if (!m_board || !m_board->PersonHasTurn() || m_game.S.SelectedUnit != 0) return std::nullopt;
  if (m_game.S.CampaignGame != 0) return std::nullopt;
  return replay::StartHeader(m_game);
}

std::optional<replay::Header> StartFlow::PositionOfSlot(int k, std::string& error) const {
  const auto text = ReadTextFile(SlotPath(m_game, k), slot::kMaxFileBytes);
  if (!text) {
    error = "セーブデータがありません";
    return std::nullopt;
  }
  // Along with the slot text, the parse gets replay::UnitTableSum of the current unit types and
  // the generator's state.
  return net::SlotPosition(*text, replay::UnitTableSum(m_game.S.UnitTypes), m_game.Rng.State(),
                           error);
}

std::optional<replay::Header> StartFlow::PositionOfGenerated(int difficulty, int32_t seed,
                                                             std::string& error) {
  // The map is generated into m_game itself, so on success the header is read from the game now
  // holding it. A generator refusal becomes kUnusableSeed.
  const auto data = LoadGeneratorData(m_game.DataDir(), error);
  if (!data) return std::nullopt;
  if (!MakeGeneratedMap(m_game, *data, difficulty, seed)) {
    error = kUnusableSeed;
    return std::nullopt;
  }
  return replay::StartHeader(m_game);
}

StartFlow::NetStart StartFlow::BeginNetwork(const StartOptions& options, NetStartOptions net,
                                            std::string& error) {
  m_zoom = options.Zoom;
  // The board is built before any map is generated or loaded. Only a host turns Generate or
  // LoadSlot into a position; a guest takes what the meeting returns.
  BuildBoard();
  if (net.Host && options.Generate) {
    net.Position = PositionOfGenerated(options.Difficulty, options.Seed, error);
    if (!net.Position) return NetStart::Failed;
  } else if (net.Host && options.LoadSlot >= 0) {
    net.Position = PositionOfSlot(options.LoadSlot, error);
    if (!net.Position) return NetStart::Failed;
  }
  if (net.Position) net.MapName = net.Position->MapName;
  return PlayNetwork(std::move(net), error);
}

StartFlow::NetStart StartFlow::PlayNetwork(NetStartOptions net, std::string& error) {
  // RetireNet first moves any running network game into m_pastNets, and clearing the list then
  // destroys every retired one, this one included.
  RetireNet();
  m_pastNets.clear();
  CloseTitleAndWizard();
  m_screens->HideProduction();
  m_screens->CloseComputerWindows();
  StopMusic(m_game);
  SetMusicTimer(m_game, false);
  // Every setting as the title and the wizard would read them.
  const UserSettings settings = ReadUserSettings();
  ApplyUserSettings(settings, m_game.S);
  m_board->SyncSwitches();
  m_board->show();
  m_net = std::make_unique<NetGame>(m_game, std::move(net));
  // A plan missing with empty error means cancelled; one with error text means failed. Either way
  // the NetGame is retired.
  const auto plan = m_net->Meet(error);
  if (!plan) {
    RetireNet();
    return error.empty() ? NetStart::Cancelled : NetStart::Failed;
  }
  StartOptions game;
  game.Kinds = plan->Kinds;
  game.Bgm = settings.Bgm;
  if (plan->Position) {
    // The board stands set up already: the players, music and switches only.
    PreparePlayers(m_game, *m_board, game);
  } else {
    // Both programs set up the same map file from the host's seed.
    game.MapFile = plan->MapFile.string();
    if (const auto text = ReadTextFile(plan->MapFile, mapfile::kMaxFileBytes))
      game.MapName = mapfile::Parse(*text, mapfile::MissingRows::RepeatLastLine).Name;
    // Fixing the seed before PrepareGame makes both programs draw the same numbers while setting
    // up the same map file.
    m_game.Rng.FixSeed(plan->Seed);
    PrepareGame(m_game, *m_board, game);
  }
  // The NetGame is attached only after the board is prepared, and the File menu switches to its
  // network form.
  m_net->Attach(m_board.get());
  ShowNetworkGameMenus(*m_board, true);
  m_board->activateWindow();
  // Play begins on the next event-loop pass. game is captured by copy because the local ends with
  // this call.
  QTimer::singleShot(0, m_board.get(), [this, game] { BeginPlay(m_game, *m_board, game); });
  return NetStart::Playing;
}

// A retired NetGame is detached and kept in m_pastNets rather than destroyed here; the next
// PlayNetwork clears that list.
void StartFlow::RetireNet() {
  if (!m_net) return;
  m_net->Detach();
  if (m_board) ShowNetworkGameMenus(*m_board, false);
  m_pastNets.push_back(std::move(m_net));
}

}  // namespace vorq
