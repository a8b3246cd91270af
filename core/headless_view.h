#pragma once

// The board's view and its screens without a window: for tests and for computer-against-
// computer games. It shows nothing; when recording, it writes one line per visible effect,
// on the board and on the screens alike, so a test can check their order.

#include <functional>
#include <string>
#include <vector>

#include "core/game_view.h"
#include "core/screen_view.h"

namespace vorq {

class HeadlessView : public GameView, public ScreenView {
 public:
  HeadlessView() = default;
  // Its sound device notes into this very view.
  HeadlessView(const HeadlessView&) = delete;
  HeadlessView& operator=(const HeadlessView&) = delete;

  bool Recording = false;
  std::vector<std::string> Log;
  std::vector<std::string> Messages;
  // Answers the questions with this.
  bool Answer = true;
  // Run whenever the game lets pending events run, as the computer players do now and then
  // while they think (a network game serves its link here).
  std::function<void()> OnProcessEvents;

  void ShowTile(int cell, int code, bool highlighted) override;
  void PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                 bool showMarker) override;
  void MoveUnitPicture(int id, int cell, bool visible) override;
  void ShowUnitPicture(int id, bool visible) override;
  void SetStrengthMarker(int id, int strength, bool visible) override;
  void DiscardUnitPicture(int id) override;
  void ShowExplosion(int id, int frame) override;
  void PlaceDoneMarker(int n, int cell, bool visible) override;
  void HideDoneMarker(int n) override;
  void SetSideLabel(int side) override;
  void SetFunds(int amount) override;
  void SetTurnNumber(int turn) override;
  void SetCaption(const std::string& caption) override;
  void ShowStarMarks(const std::vector<StarColour>& marks) override;
  void HideStarMarks() override;
  void ArmTurnEndTimer(bool armed) override;
  void Pause(int ms) override;
  void ProcessEvents() override {
    if (OnProcessEvents) OnProcessEvents();
  }
  void Beep() override;
  // Tune requests are noted as "tune play <file>", "tune stop" and "tune restart", effects as
  // "sound <file>".
  SoundDevice& Sound() override { return m_sound; }
  void ShowMessage(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

  void BattleOpen(const BattleSetUpData& data) override;
  void BattleStage(const std::string& title, const std::string& inputBlue,
                   const std::string& inputRed) override;
  void BattleValue(int side, const std::string& value) override;
  void BattleFigureFrame(int side, int figure, int frame) override;
  void BattleFinished(bool personCloses) override;
  void BattleClose() override;
  void CaptureScreen(int oldCode, int side, bool personPlays,
                     const std::function<void()>& restart) override;
  void ShowProduction(const ProductionData& data) override;
  void HideProduction() override;
  void ShowResults(const ResultsData& data) override;
  void ShowUnitData(int type, int strength, int side, int experience) override;
  void ShowEndingRoll() override;
  void ReturnToTitle() override;

  // The last data handed to the screens.
  ResultsData LastResults;
  ProductionData LastProduction;
  bool ResultsShown = false;
  // The production dialog is open (shown and not put away since).
  bool ProductionOpen = false;
  std::string Caption;
  std::vector<StarColour> Stars;

 private:
  class NotedSound : public SoundDevice {
   public:
    explicit NotedSound(HeadlessView& view) : m_view(view) {}
    TuneResult PlayTune(const std::string& file) override;
    TuneResult StopTune() override;
    void RestartEndedTune() override;
    void PlayEffect(const std::string& file) override;

   private:
    HeadlessView& m_view;
  };

  void Note(const std::string& line);

  NotedSound m_sound{*this};
};

}  // namespace vorq
