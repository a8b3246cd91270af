#pragma once

// The board window (frmMain): the board, the side panel, the menus and keys, the display
// switch that follows minimising, the turn-end timer (Timer1), the music timer (timBgm) and
// the way the window closes. It turns presses and keys into the game's operations and
// shows what the game tells it through QtGameView.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>

#include "actions/gui/board_geometry.h"
#include "actions/gui/board_menus.h"
#include "actions/gui/board_note.h"
#include "actions/gui/board_watch.h"
#include "actions/gui/board_widget.h"
#include "actions/gui/side_panel.h"
#include "core/board_zoom.h"
#include "core/game.h"
#include "core/gui/pictures.h"
#include "core/gui/system_open.h"
#include "core/gui/window_zoom.h"
#include "core/target_rings.h"

class QScrollArea;

namespace vorq {

class BoardWindow : public QMainWindow {
  Q_OBJECT

 public:
  BoardWindow(Game& game, const Pictures& pictures, QWidget* parent = nullptr);
  ~BoardWindow() override;

  const Pictures& GetPictures() const { return m_pics; }
  const BoardGeometry& Geometry() const { return m_geo; }
  BoardWidget* Board() const { return m_board; }
  // The turn banners and the glides of the computer's units.
  BoardWatch* Watch() const { return m_watch; }
  SidePanel* Panel() const { return m_panel; }
  // The menus, their items by the window's control names.
  BoardMenus& Menus() const { return *m_menus; }
  QWidget* Client() const { return m_client; }

  // --- what the view asks of the window ---
  void SetPanelColour(int side);
  void SetGameEnabled(bool enabled);
  void RevealCell(int cell);
  void ShowBoardMenu();
  void ArmTurnEndTimer(bool armed);
  // How long the turn-end timer waits: a politics scene holds the turn's end back while it is
  // open and sets 10 ms again when it closes. An armed timer starts its wait afresh; one not
  // armed stays so, since only the turn cycle arms it once a computer's turn is over, and the
  // turn never ends before its player has returned.
  void SetTurnEndInterval(int ms);
  int TurnEndInterval() const { return m_timers.TurnEnd.interval(); }
  void SetMusicTimer(bool running);
  bool TurnEndTimerArmed() const { return m_timers.TurnEnd.isActive(); }
  bool MusicTimerRunning() const { return m_timers.Music.isActive(); }
  void RestoreNormal();
  // Closes every window of the program and then this one, which ends the program.
  void CloseFromProgram();
  // What the close box does before the window goes: play stops, the music stops and the
  // switches "Sound" and "Battle" are stored. The title and the wizard close this way too.
  void UserClose();
  // The player lists follow PlayerChoice and offer only the players that exist.
  void SyncPlayerLists();

  // --- the window's own commands (menus, keys, buttons) ---
  void TurnEndCommand();  // ターン終了 (F5, pop-up menu): only while cmdTurnEnd can be pressed
  void ToggleBattleDisplay();             // 戦闘の表示 (F6)
  void ToggleBgmCommand();                // BGM (F7)
  void ToggleSoundCommand();              // 効果音 (F8)
  void ToggleThinkingRoutine();           // 思考ルーチン
  void ToggleDebugControls();             // デバッグ
  void ToggleForecast();                  // 戦闘予測
  void SetPlannerThinking(int thinking);  // 作戦参謀の思考: 0 短い, 1 普通, 2 長い
  void ToggleDangerZone();                // 敵の攻撃範囲 (F9)
  void ResumeAutosave();                  // オートセーブから再開
  // セーブ into slot k; a note over the board says so.
  void SaveCommand(int k);
  // The forecast and the danger zone follow the board: called when tiles or pictures change
  // (the board widget tells) and when a game starts, ends or changes hands; the danger zone
  // is worked out again only when the board under it has changed.
  void RefreshHints();
  // How often the danger zone has been worked out (for tests).
  int DangerComputations() const { return m_hints.DangerComputations; }
  void OpenReadMe();  // ReadMeファイルを読む (F1)
  // Opens the guide with the system's handler and answers whether it could (tests replace it);
  // when it could not, the player is told where the guide lies.
  std::function<bool(const QUrl&)> OpenUrl = OpenWithSystem;
  // The display switch chkHyouji: off while minimised.
  void SetDisplay(bool on);
  // The check marks of the menus and switches follow the game state.
  void SyncSwitches();
  // Offers バージョン情報 once a version box exists.
  void SetVersionBox(std::function<void()> show);
  // Offers タイトルに戻る once the program knows how to bring the title back.
  void SetTitleReturn(std::function<void()> load);
  // Leaves the game for the title (after the results report, or by タイトルに戻る).
  void ReturnToTitle();
  // タイトルに戻る: only while a person has the turn, and only once the person has said yes to
  // leaving the game; the music stops first.
  void TitleCommand();
  // 移動範囲の表示: 0 標準, 1 反転（クラシック）; kept as a setting.
  void SetAreaLook(int look);
  // コンピュータの動き: kMovesInstant 瞬時 to kMovesSlow ゆっくり; kept as a setting.
  void SetComputerMoves(int moves);
  // 操作のヒント: the start hint on or off, kept as a setting.
  void ToggleStartHint();
  // The note that a save went into its slot, and the hint where a new player starts.
  BoardNote* SavedNote() const { return m_savedNote; }
  BoardNote* StartHint() const { return m_hints.StartNote; }

  // 拡大表示: a percentage (the menu's, or any from 100 to 300 given at start) or kZoomFit, as
  // WindowZoom::Set takes it; stored as the setting "Kakudai" unless given for one start only.
  void SetZoom(int zoom, bool store = true) { m_zoom->Set(zoom, store); }
  int Zoom() const { return m_zoom->Zoom(); }
  // Where the client area stands in the window now, and its scale.
  const ZoomFrame& Frame() const { return m_zoom->Frame(); }
  // The zoom's menu and the window's sizing.
  WindowZoom& Zooming() const { return *m_zoom; }
  // Told whenever the scale shown changes (the screens of a battle follow it).
  std::function<void(double scale)> OnScaleChanged;

  // A person has the turn of a game still going (no report up, no computer to move).
  bool PersonHasTurn() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowAtFrame(const ZoomFrame& frame, bool rescaled);
  void OnKey(QKeyEvent* event);
  void OnHover(int id, int cell);
  void OnMusicTick();
  void StoreSetting(const char* key, const QString& value);
  void ScheduleHints();
  void RefreshForecast();
  void RefreshDanger();
  void RefreshStartHint();

  Game& m_game;
  const Pictures& m_pics;
  BoardGeometry m_geo;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_client = nullptr;
  BoardWidget* m_board = nullptr;
  SidePanel* m_panel = nullptr;
  BoardWatch* m_watch = nullptr;
  BoardMenus* m_menus = nullptr;
  WindowZoom* m_zoom = nullptr;
  BoardNote* m_savedNote = nullptr;
  std::function<void()> m_loadTitle;
  bool m_closingFromProgram = false;
  bool m_minimised = false;

  struct Timers {
    QTimer TurnEnd;  // Timer1
    QTimer Music;    // timBgm
  };
  Timers m_timers;

  // The helps over the board (the forecast, the danger zone, the start hint) and what they
  // were last worked out from.
  struct DangerKey {
    std::array<int32_t, kCells + 1> Occupant{};
    std::array<int32_t, kCells> Terrain{};
    int Selected = 0;
    int Side = 0;
    bool operator==(const DangerKey&) const = default;
  };
  struct Hints {
    QTimer Gather;  // gathers the changes of one event into one refresh
    RingTable Rings;
    int HoverId = 0;  // the unit under the mouse or the keyboard cursor, 0 none
    bool DangerKnown = false;
    DangerKey Danger;
    int DangerComputations = 0;
    BoardNote* StartNote = nullptr;  // where a new player starts
    bool StartOn = true;             // 操作のヒント
  };
  Hints m_hints;
};

}  // namespace vorq
