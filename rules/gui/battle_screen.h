#pragma once

// The battle screen (frmBattle, "戦闘画面"): RED on the left, BLUE on the right, each on five
// tiles of its own terrain with one figure per strength point; the stage panel below shows
// what the rules computed, stage by stage, and the falling figures explode as the rules say.
// Nothing is computed here.

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "core/gui/screen_gate.h"
#include "core/gui/zoom_tree.h"
#include "core/view_data.h"

class QLabel;
class QFrame;
class QPushButton;

namespace vorq {

class Pictures;

class BattleScreen : public QWidget {
  Q_OBJECT

 public:
  BattleScreen(const Pictures& pictures, QWidget* mainWindow);

  // Fills the screen for a new battle and shows it; while a person waits for it, it holds
  // back the other windows' input as a modal window would (but leaves the board window's
  // close box working).
  void Open(const BattleSetUpData& data, bool modal);
  void Stage(const QString& title, const QString& inputBlue, const QString& inputRed);
  void Value(int side, const QString& value);
  void Banner(bool shown);
  void FigureFrame(int side, int figure, int frame);
  // 了承 can be pressed; a computer's battle screen goes away by itself.
  void Finished(bool personCloses);
  // Returns when the screen is hidden (了承, a key, or closed by the program).
  void WaitClosed();
  void CloseScreen();

  // What a figure slot shows, for tests: 0 empty, 1 the unit, 2 + frame an explosion frame.
  int FigureState(int side, int figure) const { return m_figureState[side][figure]; }

 signals:
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Build();
  void PlaceGroups(bool gap);
  void Refresh();

  const Pictures& m_pics;
  QPointer<QWidget> m_main;
  std::array<QWidget*, 2> m_group{};   // each side's field
  std::array<QLabel*, 10> imgTikei{};  // 0..4 BLUE, 5..9 RED
  std::array<QLabel*, 20> imgUnit{};   // 0..9 BLUE, 10..19 RED
  std::array<std::array<int, 10>, 2> m_figureState{};
  std::array<QLabel*, 2> m_armyTitle{};
  std::array<QLabel*, 2> lblDataOut{};  // lblDataOut(1) BLUE, (11) RED
  std::array<QLabel*, 2> lblTmp{};
  std::array<QLabel*, 2> lblValue{};
  QLabel* lblSpace = nullptr;
  std::array<QFrame*, 2> linSpace{};
  QLabel* lblNouryoku = nullptr;
  QLabel* m_attackCaption = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* Command1 = nullptr;
  std::array<int, 2> m_type{};
  std::array<std::shared_ptr<SharedPicture>, 4> m_explosion;  // the frames, for the zoom
  QEventLoop* m_wait = nullptr;
  std::unique_ptr<ScreenGate> m_gate;
};

}  // namespace vorq
