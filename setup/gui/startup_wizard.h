#pragma once

// The start-up wizard (frmStartUp, "開戦前夜"): one row of controls at a time slides into view
// as the user chooses the game type, the army, the map source and the map, until "開   戦"
// hands the prepared board to the players. It also loads saved games, opens the campaign,
// hides a panel for choosing the computer players, and carries the menus of the settings.
// What the steps mean is decided in setup/wizard_steps.h; the window shows it.

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/game.h"
#include "setup/map_catalogue.h"
#include "setup/map_generator.h"
#include "setup/wizard_steps.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;

namespace vorq {

class BoardWindow;
class NewMapDialog;

class StartupWizard : public QDialog {
  Q_OBJECT

 public:
  StartupWizard(Game& game, BoardWindow& board, RegionTable regions, QWidget* parent = nullptr);
  ~StartupWizard() override;

  // Shows the wizard; the first showing runs the load sequence.
  void ShowWizard();
  // Moves to a step: disables every row, enables the step's own, sets prompt and focus and
  // slides the panel.
  void GoToStep(int step);
  int Step() const { return m_steps.Step(); }
  const wizard::Steps& Steps() const { return m_steps; }
  bool PanelOpen() const { return m_panelOpen; }
  // Closes the window from the program (a game starts), which ends nothing.
  void CloseFromProgram();

  // --- what the start flow does for the wizard ---
  std::function<void()> OnBackToTitle;                  // 戻る on the first step
  std::function<void(std::array<int, 2>)> OnStartGame;  // "開   戦" with the players
  std::function<void(int slot)> OnLoadSlot;             // cmdPlayLoad on a saved game
  std::function<void()> OnWatchReplays;  // "リプレイを見る": the list of replays
  std::function<void()> OnRestart;       // the display size changed, restart now
  std::function<void()> OnUserClose;     // the close box: the program ends
  // The campaign screen; "キャンペーン" stays disabled while there is none.
  std::function<void()> OnCampaign;
  // "ネット対戦": joining a hosted game, and "開   戦" of a game to host with the side the
  // army chose (the board set up with the map chosen). "ネット対戦" stays disabled while
  // there is no way to join.
  std::function<void()> OnJoinNetwork;
  std::function<void(int side)> OnHostNetwork;
  // Whether to host (0) or join (1) a network game; -1 when cancelled.
  std::function<int()> AskHostOrJoin;

  // --- modal boxes (message boxes by default; tests answer them) ---
  std::function<void(const QString& text)> ShowMessage;
  std::function<bool(const QString& text)> AskYesNo;
  // QMessageBox::Yes, No or Cancel.
  std::function<int(const QString& text)> AskYesNoCancel;
  // An input box: nullopt when cancelled.
  std::function<std::optional<QString>(const QString& title, const QString& prompt,
                                       const QString& answer)>
      AskText;
  // The version box (modal by default).
  std::function<void()> ShowVersionBox;
  // Runs the question after a generated map until it closes (exec by default); answers
  // QDialog::Accepted for its OK.
  std::function<int(NewMapDialog&)> RunNewMap;

  // --- controls, by their names in the window ---
  QLabel* lblPlayer0 = nullptr;  // the prompt
  QLabel* lblPlayer1 = nullptr;  // "RED軍有利"
  QLabel* lblPlayer2 = nullptr;  // "BLUE軍有利"
  QPushButton* cmdCancel = nullptr;
  std::array<QPushButton*, 3> cmdLoad{};
  QPushButton* cmdNetwork = nullptr;
  QComboBox* cmbSelectLoad = nullptr;
  QPushButton* cmdPlayLoad = nullptr;
  QPushButton* cmdReplays = nullptr;
  std::array<QPushButton*, 3> cmdSelectPlayer{};
  std::array<QPushButton*, 2> cmdSelectArmy{};
  std::array<QPushButton*, 3> cmdSelectMap{};
  QComboBox* cmbMapSelect = nullptr;
  QPushButton* cmdMapOk = nullptr;
  QScrollBar* hsbNanid = nullptr;
  QPushButton* cmdMakeMap = nullptr;
  QPushButton* Command1 = nullptr;
  QCheckBox* chkSentou = nullptr;
  std::array<QComboBox*, 2> cmbPlayer{};  // BLUE, RED
  QWidget* Panel() const { return m_panel; }

  QAction* mnuFDeleteOldMap = nullptr;
  QAction* mnuFClearCanpain = nullptr;
  QAction* mnuFEnd = nullptr;
  QAction* mnuHSentou = nullptr;
  QAction* mnuHBgm = nullptr;
  QAction* mnuHKoukaon = nullptr;
  QAction* mnuHSikouRutine = nullptr;
  QAction* mnuHTumeru = nullptr;
  QAction* mnuHReadME = nullptr;
  QAction* mnuHVersion = nullptr;

  // The control behind a row's widget, and the widget of a control (for tests).
  QWidget* Widget(wizard::Control c) const;
  // The lists as the wizard holds them: the preset maps, and the past list last built.
  const std::vector<PresetMap>& PresetMaps() const { return m_presets; }
  const PastList& PastMaps() const { return m_past; }
  // Toggles the thinking-routine panel, as a double click on a prompt label does.
  void TogglePanel();
  // The check marks of the menus follow the game's switches.
  void SyncMenuMarks();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRows();
  void BuildMenus();
  void RunLoadSequence();
  void ApplyStoredSwitches();
  void SetClientHeight(int twips);
  void UpdateMarks();
  void Pressed(wizard::Control c);
  void Perform(const wizard::Move& move);
  void Back();
  void FillSaveList();
  void LoadChosenSave();
  bool BuildPresetList();
  bool BuildPastList();
  void PreviewMap(int index);
  void ConfirmMap();
  // Generates again a past map of the list (a won region or a kept map); false when it could
  // not be made.
  bool LoadPastMap(int index);
  // マップ生成: a map from a fresh seed and the difficulty bar, then the question about it.
  void MakeMap();
  // A map from a fresh seed and the bar's difficulty on the board, under the busy pointer;
  // the seed, or nullopt (and the reason shown) when none could be made.
  std::optional<int32_t> GenerateFromBar();
  // The terrain pieces and word lists, or the reason they are missing shown; nullptr then.
  const GeneratorData* Generator();
  void StartGame();
  // "ネット対戦": host (the army and the map next) or join.
  void ChooseNetwork();
  void DisplaySizeDialog();
  void DeleteOldMaps();

  Game& m_game;
  BoardWindow& m_board;
  RegionTable m_regions;
  wizard::Steps m_steps;
  bool m_loaded = false;
  bool m_panelOpen = false;
  bool m_closingFromProgram = false;
  int m_listSource = -1;  // the map source whose list cmbMapSelect shows
  std::optional<GeneratorData> m_generator;
  std::string m_generatorError;
  std::vector<PresetMap> m_presets;
  std::vector<int> m_saveSlots;   // the slot each line of the save list loads
  std::vector<bool> m_saveEmpty;  // the line's slot holds nothing to load
  PastList m_past;
  QMenuBar* m_menuBar = nullptr;
  QWidget* m_viewport = nullptr;
  QWidget* m_panel = nullptr;
  std::map<wizard::Control, QWidget*> m_controls;
};

}  // namespace vorq
