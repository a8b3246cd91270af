#include "gui/start_flow.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "core/gui/pictures.h"
#include "core/gui/user_settings.h"
#include "core/music.h"
#include "core/slot_format.h"
#include "gui/net_menu.h"
#include "gui/qt_game_view.h"
#include "gui/screen_set.h"
#include "players/base/base_player.h"
#include "present/gui/title_window.h"
#include "replay/gui/replay_bar.h"
#include "replay/gui/replay_list_dialog.h"
#include "replay/replay_format.h"
#include "replay/replay_run.h"
#include "replay/replay_watch.h"
#include "rules/campaign_progress.h"
#include "setup/campaign.h"
#include "setup/campaign_battle.h"
#include "setup/gui/map_select_screen.h"
#include "setup/gui/startup_wizard.h"
#include "setup/map_generator.h"
#include "setup/map_making.h"
#include "setup/title_board.h"
#include "setup/wizard_start.h"

namespace vorq {

StartFlow::StartFlow(Game& game, QtGameView& view, QObject* parent)
    : QObject(parent), m_game(game), m_view(view) {
  // The campaign's regions: for the campaign screen and for the past list of won regions.
  FillRegionTables(m_game.S);
  for (int i = 0; i < kRegionCount; ++i) {
    const auto k = static_cast<size_t>(i);
    Regions.push_back({m_game.S.RegionNames[k], m_game.S.RegionSeeds[k]});
  }
  OpenCampaign = [this](StartupWizard& wizard) { RunCampaignScreen(wizard); };
}

StartFlow::~StartFlow() {
  RetireNet();
  m_pastNets.clear();
  TearDown();
}

TitleWindow* StartFlow::Title() const {
  return m_title;
}

StartupWizard* StartFlow::Wizard() const {
  return m_wizard;
}

// The base computer player (if the game has one) shows its thinking in the screen set's
// window, which lives as long as the board window.
void StartFlow::SetBaseWindow(BaseView* window) {
  if (auto* player = dynamic_cast<BasePlayer*>(m_game.Players[BaseComputer]))
    player->SetView(window);
}

void StartFlow::BuildBoard() {
  // Tiles take the size the player stored last.
  m_game.S.Tumeru = ReadUserSettings().Tumeru;
  m_game.S.Closing = 0;
  m_pictures = std::make_unique<Pictures>(m_game.DataDir(), m_game.S.Tumeru);
  m_board = std::make_unique<BoardWindow>(m_game, *m_pictures);
  m_view.Attach(m_board.get());
  m_screens = std::make_unique<ScreenSet>(m_game, *m_pictures, m_board.get());
  m_game.SetScreens(m_screens.get());
  SetBaseWindow(&m_screens->BaseWindow());
  // After the results report the game goes back to the title as タイトルに戻る does.
  m_screens->TitleReturn = [this] { m_board->ReturnToTitle(); };
  m_board->SetVersionBox([this] { m_screens->ShowVersionBox(); });
  m_board->SetTitleReturn([this] { BackFromGame(); });
  m_board->SyncSwitches();
  if (m_zoom) m_board->SetZoom(*m_zoom, false);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    m_board->move(area.center() - QPoint(m_board->width() / 2, m_board->height() / 2));
  }
  NetMenuActions net;
  net.Host = [this] { OpenNetHost(false); };
  net.HostHere = [this] { OpenNetHost(true); };
  net.Join = [this] { OpenNetJoin(); };
  net.Leave = [this] { LeaveNetwork(); };
  net.CanHostHere = [this] { return PositionOnBoard().has_value(); };
  net.CanStart = [this] { return CanStartNetwork(); };
  InstallNetMenu(*m_board, net);
  if (OnBoardBuilt) OnBoardBuilt(*m_board, *m_screens);
}

void StartFlow::TearDown() {
  delete m_wizard;
  delete m_title;
  SetBaseWindow(nullptr);
  m_game.SetScreens(nullptr);
  m_screens.reset();
  m_view.Attach(nullptr);
  m_board.reset();
  m_pictures.reset();
}

std::string StartFlow::Begin(const StartOptions& options) {
  m_zoom = options.Zoom;
  BuildBoard();
  if (options.AtTitle) {
    // The switches as the player left them already at the title (the wizard reads them again
    // when it first shows): a close before then stores them as they were, not as switched on.
    ApplyUserSettings(ReadUserSettings(), m_game.S);
    m_board->SyncSwitches();
    LoadTitle();
    return {};
  }
  // A shortcut: every setting at once, as the title and the wizard would read them.
  const UserSettings settings = ReadUserSettings();
  ApplyUserSettings(settings, m_game.S);
  if (!options.ReplayFile.empty()) return BeginReplay(options.ReplayFile);
  StartOptions game = options;
  game.Bgm = settings.Bgm;
  if (options.CampaignRegion >= 0) {
    // The progress first, so that a win adds to it.
    LoadCampaignProgress(m_game);
    std::string error;
    const auto data = LoadGeneratorData(m_game.DataDir(), error);
    if (!data) return error;
    if (!PrepareRegion(m_game, options.CampaignRegion, GeneratorMaker(*data))) return kUnusableSeed;
    TitleMusic(m_game, game.Bgm);
    StartCampaignBattle(m_game);
    m_board->SyncPlayerLists();
    m_board->SyncSwitches();
  } else if (options.Generate) {
    std::string error;
    const auto data = LoadGeneratorData(m_game.DataDir(), error);
    if (!data) return error;
    if (!MakeGeneratedMap(m_game, *data, options.Difficulty, options.Seed)) return kUnusableSeed;
    PreparePlayers(m_game, *m_board, game);
  } else {
    PrepareGame(m_game, *m_board, game);
  }
  m_board->show();
  QTimer::singleShot(0, m_board.get(), [this, game] { BeginPlay(m_game, *m_board, game); });
  return {};
}

void StartFlow::LoadTitle() {
  GameState& s = m_game.S;
  m_game.Rng.SeedFromClock();
  delete m_wizard;  // the next showing builds the wizard afresh
  delete m_title;
  m_title = new TitleWindow(*m_pictures, m_board.get());
  m_title->OnLeave = [this] { OpenWizard(); };
  m_title->OnUserClose = [this] { EndProgram(); };
  PutTitleBoard(m_game);
  s.Tumeru = ReadUserSettings().Tumeru;
  m_board->SyncPlayerLists();
  m_board->show();
  SetMusicTimer(m_game, false);
  StopMusic(m_game);
  m_title->Restart();
  m_title->show();
  m_title->raise();
  m_title->activateWindow();
  m_title->setFocus();
}

void StartFlow::OpenWizard() {
  if (m_title) m_title->hide();
  if (!m_wizard) {
    m_wizard = new StartupWizard(m_game, *m_board, Regions, m_board.get());
    m_wizard->OnBackToTitle = [this] { ShowTitleAgain(); };
    m_wizard->OnStartGame = [this](std::array<int, 2> players) { StartGame(players); };
    m_wizard->OnLoadSlot = [this](int slot) { LoadSlotFromWizard(slot); };
    m_wizard->OnWatchReplays = [this] { WatchFromWizard(); };
    m_wizard->OnRestart = [this] { QTimer::singleShot(0, this, &StartFlow::Restart); };
    m_wizard->OnUserClose = [this] { EndProgram(); };
    m_wizard->ShowVersionBox = [this] { m_screens->ShowVersionBox(); };
    if (OpenCampaign) m_wizard->OnCampaign = [this] { OpenCampaign(*m_wizard); };
    m_wizard->OnJoinNetwork = [this] { OpenNetJoin(); };
    m_wizard->OnHostNetwork = [this](int side) { HostFromWizard(side); };
    if (OnWizardBuilt) OnWizardBuilt(*m_wizard);
  }
  m_wizard->ShowWizard();
  // The title's tune, or BGM switched off as the player left it.
  TitleMusic(m_game, ReadUserSettings().Bgm);
  m_board->SyncSwitches();
  m_wizard->SyncMenuMarks();
}

void StartFlow::RunCampaignScreen(StartupWizard& wizard) {
  std::string error;
  const auto data = LoadGeneratorData(m_game.DataDir(), error);
  if (!data) {
    m_view.ShowMessage(error);
    return;
  }
  wizard.hide();
  QPointer<StartupWizard> shown(&wizard);
  bool started = false;
  MapSelectScreen screen(m_game, *m_pictures, m_board.get(), GeneratorMaker(*data), m_board.get());
  screen.OnBack = [shown] {
    if (shown) shown->show();
  };
  screen.OnBattleStarted = [&started] { started = true; };
  screen.RunModal();
  if (!started) return;
  CloseTitleAndWizard();
  m_board->activateWindow();
  // BLUE, a person, moves first: the battle is autosaved from its first turn on.
  if (m_game.TurnStartHook) m_game.TurnStartHook(m_game);
}

void StartFlow::ShowTitleAgain() {
  StopMusic(m_game);
  SetMusicTimer(m_game, false);
  if (!m_title) return;
  m_title->show();
  m_title->raise();
  m_title->activateWindow();
}

void StartFlow::CloseTitleAndWizard() {
  // The wizard may be inside one of its own handlers: it goes once they are done.
  if (m_title) {
    m_title->CloseFromProgram();
    m_title->deleteLater();
  }
  if (m_wizard) {
    m_wizard->CloseFromProgram();
    m_wizard->deleteLater();
  }
}

void StartFlow::StartGame(const std::array<int, 2>& players) {
  BeginWizardGame(m_game, players);
  CloseTitleAndWizard();
  m_board->activateWindow();
  // BLUE's computer player begins once the wizard's press is over.
  if (m_game.S.IsComputer(kBlue)) {
    QTimer::singleShot(0, m_board.get(), [this] { HandOverTurn(m_game); });
  } else if (m_game.TurnStartHook) {
    m_game.TurnStartHook(m_game);  // BLUE's first turn is a person's turn start like any other
  }
}

std::string StartFlow::BeginReplay(const std::string& file) {
  std::string error;
  auto record = replay::ReadReplayFile(file, error);
  if (!record) return error;
  // The replay plays the recorded actions itself: no computer player takes a turn, and the
  // replayed game is neither saved nor recorded again.
  m_watchedPlayers = m_game.Players;
  m_watchedRecorder = m_game.Recorder;
  m_game.Players.fill(nullptr);
  m_game.TurnStartHook = nullptr;
  m_game.SaveSlotHook = nullptr;
  m_game.LoadSlotHook = nullptr;
  m_game.Recorder = nullptr;
  m_watchScreens = std::make_unique<replay::WatchScreens>(*m_screens);
  m_game.SetScreens(m_watchScreens.get());
  const std::string mapName = record->Head.MapName;
  m_bar = new ReplayBar(m_game, std::move(*record), m_board.get());
  m_bar->OnPlayOn = [this](std::array<int32_t, 2> kinds) { PlayOnFromReplay(kinds); };
  m_bar->OnLeave = [this] {
    EndWatching();
    BackFromGame();
  };
  m_board->show();
  if (!m_bar->Begin(error)) {
    EndWatching();
    return error;
  }
  m_board->SyncPlayerLists();
  m_board->SyncSwitches();
  m_view.SetCaption(slot::GameCaption(false, mapName) + "（リプレイ）");
  return {};
}

void StartFlow::WatchFromWizard() {
  ReplayListDialog list(m_game.UserFile("replays"), m_wizard.data());
  if (list.exec() != QDialog::Accepted || list.Chosen().empty()) return;
  const std::string file = list.Chosen().string();
  CloseTitleAndWizard();
  StopMusic(m_game);
  if (const std::string error = BeginReplay(file); !error.empty()) {
    m_view.ShowMessage(error);
    LoadTitle();
  }
}

void StartFlow::EndWatching() {
  if (m_bar) {
    m_bar->End();
    m_bar->deleteLater();
  }
  // The game as any other from here on.
  m_game.Players = m_watchedPlayers;
  m_game.Recorder = m_watchedRecorder;
  InstallSlotHooks(m_game);
  m_game.SetScreens(m_screens.get());
  m_watchScreens.reset();
  ApplyUserSettings(ReadUserSettings(), m_game.S);
}

void StartFlow::PlayOnFromReplay(const std::array<int32_t, 2>& kinds) {
  EndWatching();
  replay::PlayOnFromHere(m_game, kinds);
  m_board->SyncPlayerLists();
  m_board->SyncSwitches();
  m_view.SetCaption(slot::GameCaption(false, m_game.S.MapName));
  m_board->activateWindow();
  QTimer::singleShot(0, m_board.get(), [this] { HandOverTurn(m_game); });
}

void StartFlow::LoadSlotFromWizard(int slot) {
  GameState& s = m_game.S;
  s.WindowEnabled = true;
  m_view.SetWindowEnabled(true);
  CloseTitleAndWizard();
  // The slot brings its own players, and hands the turn to a computer itself. A slot that
  // cannot be loaded has said why: back to the title.
  if (!LoadSlot(m_game, slot, false)) {
    LoadTitle();
    return;
  }
  m_board->SyncPlayerLists();
  m_board->activateWindow();
}

void StartFlow::BackFromGame() {
  RetireNet();
  if (OnBackToTitle) OnBackToTitle();
  m_screens->HideProduction();
  m_screens->CloseComputerWindows();
  LoadTitle();
}

void StartFlow::Restart() {
  StopMusic(m_game);
  TearDown();
  BuildBoard();
  LoadTitle();
}

void StartFlow::EndProgram() {
  // The board closing from the program closes the title and the wizard as well: nothing more.
  if (!m_board || m_game.S.Closing != 0) return;
  if (m_title) m_title->CloseFromProgram();
  if (m_wizard) m_wizard->CloseFromProgram();
  m_board->UserClose();
  m_board->CloseFromProgram();
}

void StartFlow::EndFromOutside() {
  if (m_net) m_net->Leave();
  if (!m_board) return;
  // After the board's close box the music timer ends the program at its next tick; a signal
  // meanwhile ends it now.
  if (m_game.S.Closing == 0) m_board->UserClose();
  if (m_title) m_title->CloseFromProgram();
  if (m_wizard) m_wizard->CloseFromProgram();
  m_board->CloseFromProgram();
}

}  // namespace vorq
