#pragma once

// The campaign map screen (frmMapSelect, "攻略する地域を選んでください。"): the campaign map
// with the eleven regions, won or not, the selection cursor, the five tiers with their
// labels and lines, the name of the region under the mouse, "戦闘開始", and the story that
// scrolls in before the first battle. What may be chosen and what a key does comes from
// setup/campaign.h; the map is made by the MapMaker the program gives, and the program is
// told when the battle starts or the player goes back.

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "core/game.h"
#include "setup/campaign_battle.h"

class QLabel;
class QPushButton;

namespace vorq {

class Pictures;
class MapCanvas;

class MapSelectScreen : public QDialog {
  Q_OBJECT

 public:
  MapSelectScreen(Game& game, const Pictures& pictures, QWidget* gameWindow, MapMaker make,
                  QWidget* parent = nullptr);
  ~MapSelectScreen() override;

  // The battle has started: the program closes the title and the wizard. The screen closes
  // itself afterwards.
  std::function<void()> OnBattleStarted;
  // Esc or the close box: the screen hides and the program shows the wizard again.
  std::function<void()> OnBack;
  // For tests: answers the debug seed question instead of the input box (nullopt cancels).
  std::function<std::optional<QString>(const QString& prompt, const QString& answer)> AskForTests;

  // Loads the progress (its tampering message comes before the screen is seen), lays out
  // the regions and selects the last selectable one. Called before the screen is shown.
  void Load();
  // Load, then the screen as a modal window until a battle starts or the player goes back.
  int RunModal();

  // --- for the window and for tests ---
  int Selected() const { return m_selected; }
  bool StoryShown() const { return m_storyShown; }
  bool StoryScrolling() const { return m_storyTimer.isActive(); }
  int StoryStep() const { return m_storyStep; }
  // One step of the story's scroll (the timer's tick).
  void StoryTick();
  QWidget* Canvas() const;

  std::array<QLabel*, 11> imgMap{};
  std::array<QLabel*, 5> lblLevel{};  // tier 1 to tier 5
  std::array<QLabel*, 14> lblStory{};
  QLabel* imgCur = nullptr;
  QLabel* lblMapName = nullptr;
  QPushButton* cmdStart = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool Waiting() const;
  void Hover(int region);
  // Makes a region the selected one: its name, the cursor on it, and 戦闘開始 as it allows.
  void Select(int region);
  // 戦闘開始 only while the map on the board is the selected region's.
  void UpdateStart();
  // Where no region's name stands: the word that every region is won, when it is.
  void ShowIdleName();
  void Click(int region, Qt::MouseButton button);
  void Generate(int region);
  void StartBattle();
  void BeginStory();
  void ShowRegionPictures();
  void SetOpenTier(int tier);
  void GoBack();

  Game& m_game;
  const Pictures& m_pics;
  QWidget* m_gameWindow;
  MapMaker m_make;
  MapCanvas* m_canvas = nullptr;
  QWidget* m_view = nullptr;
  QTimer m_storyTimer;
  int m_selected = -1;
  int m_generated = -1;  // the region whose map is on the board, -1 when none
  int m_storyStep = 0;
  bool m_storyShown = false;
  bool m_finished = false;
};

}  // namespace vorq
