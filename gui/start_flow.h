#pragma once

// The way into every game and back out of it. The program starts at the title over the
// peninsula; a click or key opens the wizard, whose last step hands a prepared board to the
// players and closes both; the results report's OK, タイトルに戻る and the display-size
// restart load the title again with a fresh wizard. The command-line shortcuts skip the title
// and come back to it the same way after their game.

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "gui/net_game.h"
#include "gui/start_options.h"
#include "replay/gui/replay_bar.h"
#include "setup/map_catalogue.h"

namespace vorq {

class BaseView;
class BoardWindow;
class Pictures;
class QtGameView;
class ScreenSet;
class StartupWizard;
class TitleWindow;

class StartFlow : public QObject {
  Q_OBJECT

 public:
  StartFlow(Game& game, QtGameView& view, QObject* parent = nullptr);
  ~StartFlow() override;

  // The campaign's regions, for the past list (empty until the campaign fills it).
  RegionTable Regions;
  // Opens the campaign screen from the wizard; "キャンペーン" is disabled while unset.
  std::function<void(StartupWizard&)> OpenCampaign;
  // Called with every wizard built, before its first showing (tests answer its boxes here).
  std::function<void(StartupWizard&)> OnWizardBuilt;
  // Wiring of every board window built (the computer players' windows): at the start and
  // again after a display-size restart.
  std::function<void(BoardWindow&, ScreenSet&)> OnBoardBuilt;
  // A game of the board is left for the title.
  std::function<void()> OnBackToTitle;

  // The campaign map screen over the board, the wizard hidden meanwhile; a battle started
  // there closes the title and the wizard, Esc brings the wizard back. This is what the
  // wizard's "キャンペーン" opens unless OpenCampaign is set otherwise.
  void RunCampaignScreen(StartupWizard& wizard);

  // The program's start: at the title, or straight into the game the options name. Answers
  // why the game could not be made (a generated map), or an empty text.
  std::string Begin(const StartOptions& options);
  // How a network game the flow began came out.
  enum class NetStart { Playing, Cancelled, Failed };
  // The command line's network game: the board built, the host's start prepared (a preset
  // map, a generated map or a save slot's game), then as PlayNetwork. error tells why it
  // failed.
  NetStart BeginNetwork(const StartOptions& options, NetStartOptions net, std::string& error);
  // A network game from anywhere (the command line, the menus, the wizard): the title and
  // the wizard close, the other player is met behind the waiting window, the board is set
  // up as both agreed and the game played like any other; back at the title afterwards the
  // link is let go. A cancel or a failure leaves the board for the caller (LoadTitle).
  NetStart PlayNetwork(NetStartOptions net, std::string& error);
  // ファイル → ネット対戦: the host's dialog (here: the game on the board offered first) and
  // the guest's; a running game is left only once the person says yes.
  void OpenNetHost(bool here);
  void OpenNetJoin();
  // The wizard's "開   戦" of a game to host: the board's map offered, the side preset.
  void HostFromWizard(int side);
  // ネット対戦をやめる: asks, then the title.
  void LeaveNetwork();
  // Whether a network game can begin now: at the title or the wizard, or a person to move.
  bool CanStartNetwork() const;
  // The running network game, if any.
  NetGame* Net() const { return m_net.get(); }
  // The host's start from the game standing on the board (a person to move, nothing
  // selected): the position as it is now.
  std::optional<replay::Header> PositionOnBoard() const;
  // The host's start from save slot k (kAutosaveSlot the autosave) as it stands; nullopt
  // and the reason for an empty or damaged slot or a campaign battle.
  std::optional<replay::Header> PositionOfSlot(int k, std::string& error) const;
  // The host's start from a generated map: the map made on the board, its position taken.
  std::optional<replay::Header> PositionOfGenerated(int difficulty, int32_t seed,
                                                    std::string& error);

  // Loads the title: the board reset with the peninsula behind it, the sparkle from its start.
  void LoadTitle();
  // A click or key on the title's name page: the wizard, and the title's music.
  void OpenWizard();
  // 戻る on the wizard's first step: the title again, without loading it, and silence.
  void ShowTitleAgain();
  // "開   戦" with the players the wizard settled.
  void StartGame(const std::array<int, 2>& players);
  // The wizard's ロード.
  void LoadSlotFromWizard(int slot);
  // --replay: the replay on the board with its bar; nothing played there changes it, no
  // computer player plays and nothing is saved or recorded. Answers why it cannot be
  // watched, or an empty text.
  std::string BeginReplay(const std::string& file);
  ReplayBar* Bar() const { return m_bar; }
  // The wizard's "リプレイを見る": the list of the replays of the user's folder; the one chosen
  // is watched (the title and the wizard close).
  void WatchFromWizard();
  // "ここから対戦する" on the replay's bar: the position on the board becomes a game of its own
  // with the given kinds, with the players, saves, autosave and recording of any game.
  void PlayOnFromReplay(const std::array<int32_t, 2>& kinds);
  // The display size changed: every window is built again at the new size, then the title.
  void Restart();
  // The close box of the title or the wizard: the program ends as by the board's close box.
  void EndProgram();
  // SIGINT or SIGTERM, from any window and at any moment: the program ends as by the close
  // box, at once. A computer player still thinking gives up at its next look, "Sound" and
  // "Battle" are stored. Again while it ends, it only hurries the end.
  void EndFromOutside();

  BoardWindow* Board() const { return m_board.get(); }
  ScreenSet* Screens() const { return m_screens.get(); }
  TitleWindow* Title() const;
  StartupWizard* Wizard() const;
  const Pictures* GetPictures() const { return m_pictures.get(); }

 private:
  void BuildBoard();
  void TearDown();
  void SetBaseWindow(BaseView* window);
  void CloseTitleAndWizard();
  // The replay's bar goes; the game gets its players, hooks, screens and recording back.
  void EndWatching();
  void BackFromGame();
  // The network game goes (its link let go); it is deleted only with the next one or the
  // flow, since its turn of the other side may still be on the way out.
  void RetireNet();
  // A network game that could not begin: why (none for a cancel), then the title.
  void NetStartFailed(NetStart how, const std::string& error);
  // Leaving the game on the board for a network game, once the person says yes.
  bool MayLeaveGame();

  Game& m_game;
  QtGameView& m_view;
  // --zoom: the zoom of every board window of this run, the stored one left as it is.
  std::optional<int> m_zoom;
  std::unique_ptr<Pictures> m_pictures;
  std::unique_ptr<BoardWindow> m_board;
  std::unique_ptr<ScreenSet> m_screens;
  // Both lie in front of the board and go with it.
  QPointer<TitleWindow> m_title;
  QPointer<StartupWizard> m_wizard;
  // While a replay is watched: the screens without the production dialog, and the bar.
  std::unique_ptr<ScreenView> m_watchScreens;
  QPointer<ReplayBar> m_bar;
  std::array<ComputerPlayer*, kPlayerKindCount> m_watchedPlayers{};
  ActionRecorder* m_watchedRecorder = nullptr;
  std::unique_ptr<NetGame> m_net;
  std::vector<std::unique_ptr<NetGame>> m_pastNets;
};

}  // namespace vorq
