/*
 * Keeps the screens beside the board. Battle, production, results and unit data are made on first
 * use as children of the main window and held in guarded pointers, so one deleted elsewhere is
 * made again the next time it is needed. Capture, ending and version screens are local objects,
 * made for one run and gone when it returns. Each screen that is not yet visible is sized to the
 * main window's zoom before it opens. Production and results pass their buttons on to game
 * functions. The computer windows are listed so they can be hidden together.
 */
#include "gui/screen_set.h"

#include <QIcon>
#include <QScreen>
#include <QWidget>

#include "core/gui/pictures.h"
#include "core/gui/screen_gate.h"
#include "core/gui/screen_style.h"
#include "core/gui/zoom_tree.h"
#include "players/gui/thinking_window.h"
#include "present/ending.h"
#include "present/gui/ending_window.h"
#include "present/gui/version_box.h"
#include "rules/capture.h"
#include "rules/gui/battle_screen.h"
#include "rules/gui/capture_screen.h"
#include "rules/gui/production_dialog.h"
#include "rules/gui/results_report.h"
#include "rules/gui/unit_data_panel.h"
#include "rules/unit_data.h"
#include "rules/victory.h"

namespace vorq {

namespace {

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

ScreenSet::ScreenSet(Game& game, const Pictures& pictures, QWidget* mainWindow)
    : m_game(game),
      m_pics(pictures),
      m_main(mainWindow),
      m_baseWindow(std::make_unique<QtBaseView>(mainWindow)) {}

ScreenSet::~ScreenSet() {
  // The screens are children of the main window; those still alive go with us.
  delete m_battle.data();
  delete m_production.data();
  delete m_results.data();
  delete m_unitData.data();
}

BattleScreen* ScreenSet::Battle() const {
  return m_battle.data();
}
ProductionDialog* ScreenSet::Production() const {
  return m_production.data();
}
ResultsReport* ScreenSet::Results() const {
  return m_results.data();
}
UnitDataPanel* ScreenSet::UnitData() const {
  return m_unitData.data();
}
ThinkingWindow* ScreenSet::Thinking() const {
  return m_baseWindow->Window();
}

BaseView& ScreenSet::BaseWindow() {
  return *m_baseWindow;
}

void ScreenSet::FollowZoom(QWidget* screen) const {
  if (m_main.isNull()) return;
  QSize room;
  // room is the screen's free area less 16 by 40; a free area of 1920x1040 gives 1904x1000.
  // Without a screen, room stays an invalid QSize.
  if (const QScreen* shown = m_main->screen()) {
    room = shown->availableGeometry().size() - QSize(16, 40);
  }
  ZoomWindow(screen, ZoomOf(m_main), room);
}

BattleScreen& ScreenSet::EnsureBattle() {
  if (m_battle.isNull()) m_battle = new BattleScreen(m_pics, m_main);
  return *m_battle;
}

ProductionDialog& ScreenSet::EnsureProduction() {
  if (m_production.isNull()) {
    m_production = new ProductionDialog(m_pics, m_main);
    m_production->OnProduce = [this](int type) { ProduceUnit(m_game, type); };
    // The production screen's data button shows the type at strength 10 and experience 0.
    m_production->OnShowData = [this](int type, int side) { ShowUnitData(type, 10, side, 0); };
  }
  return *m_production;
}

ResultsReport& ScreenSet::EnsureResults() {
  if (m_results.isNull()) {
    m_results = new ResultsReport(m_pics, m_main);
    m_results->OnOk = [this] { ResultsOk(m_game); };
  }
  return *m_results;
}

UnitDataPanel& ScreenSet::EnsureUnitData() {
  if (m_unitData.isNull()) m_unitData = new UnitDataPanel(m_pics, m_main);
  return *m_unitData;
}

void ScreenSet::BattleOpen(const BattleSetUpData& data) {
  // A person waits for the screen; a computer's turn goes on behind it, and STOP stays
  // within reach.
  BattleScreen& screen = EnsureBattle();
  if (!screen.isVisible()) FollowZoom(&screen);
  // The second argument is true only when the side to move is not a computer.
  screen.Open(data, !m_game.S.IsComputer(m_game.S.CurrentSide));
}

void ScreenSet::BattleStage(const std::string& title, const std::string& inputBlue,
                            const std::string& inputRed) {
  EnsureBattle().Stage(Text(title), Text(inputBlue), Text(inputRed));
}

void ScreenSet::BattleValue(int side, const std::string& value) {
  EnsureBattle().Value(side, Text(value));
}

void ScreenSet::BattleBanner(bool shown) {
  EnsureBattle().Banner(shown);
}

void ScreenSet::BattleFigureFrame(int side, int figure, int frame) {
  EnsureBattle().FigureFrame(side, figure, frame);
}

void ScreenSet::BattleFinished(bool personCloses) {
  EnsureBattle().Finished(personCloses);
}

void ScreenSet::BattleWaitClosed() {
  // Waiting on or closing the battle screen never creates it; with no screen both do nothing.
  if (!m_battle.isNull()) m_battle->WaitClosed();
}

void ScreenSet::BattleClose() {
  if (!m_battle.isNull()) m_battle->CloseScreen();
}

void ScreenSet::CaptureScreen(int oldCode, int side, bool personPlays,
                              const std::function<void()>& restart) {
  // Loaded for each capture and unloaded when it closes.
  vorq::CaptureScreen screen(m_pics, m_main, oldCode, side, personPlays, restart);
  FollowZoom(&screen);
  if (CaptureStarting) CaptureStarting(&screen);
  screen.Run();
}

void ScreenSet::ShowEndingRoll() {
  std::string error;
  auto lines = LoadEnding(m_game.DataDir(), error);
  // When the ending cannot be loaded, its error appears as a message and no window opens.
  if (!lines) {
    m_game.View.ShowMessage(error);
    return;
  }
  // Loaded afresh for every victory and gone when it closes.
  EndingWindow ending(std::move(*lines), m_main);
  if (EndingStarting) EndingStarting(&ending);
  ending.Run();
}

void ScreenSet::ShowProduction(const ProductionData& data) {
  ProductionDialog& dialog = EnsureProduction();
  if (!dialog.isVisible()) FollowZoom(&dialog);
  dialog.Open(data);
}

void ScreenSet::HideProduction() {
  if (!m_production.isNull()) m_production->hide();
}

void ScreenSet::ShowResults(const ResultsData& data) {
  ResultsReport& report = EnsureResults();
  if (!report.isVisible()) FollowZoom(&report);
  report.Open(data);
}

void ScreenSet::HideResults() {
  if (!m_results.isNull()) m_results->CloseFromProgram();
}

void ScreenSet::ShowUnitData(int type, int strength, int side, int experience) {
  UnitDataPanel& panel = EnsureUnitData();
  const auto content =
      BuildUnitData(m_game.S.UnitTypes, type, strength, side, experience, m_game.S.CurrentSide);
  if (!panel.isVisible()) FollowZoom(&panel);
  // When BuildUnitData yields nothing, the panel still opens, showing whatever it last held.
  if (content) panel.Fill(*content);
  panel.Open();
}

void ScreenSet::CloseComputerWindows() {
  m_baseWindow->Hide();
  // Entries whose window has been deleted are skipped but stay in the list.
  for (const QPointer<QWidget>& w : m_otherComputerWindows) {
    if (!w.isNull()) w->hide();
  }
}

void ScreenSet::ReturnToTitle() {
  if (TitleReturn) TitleReturn();
}

void ScreenSet::AddComputerWindow(QWidget* window) {
  m_otherComputerWindows.emplace_back(window);
}

void ScreenSet::ShowVersionBox() {
  QPixmap icon = m_pics.Load(QStringLiteral("icon_256.png"));
  // Without the picture, the main window's icon at 128 by 128 stands in.
  if (icon.isNull() && !m_main.isNull()) icon = m_main->windowIcon().pixmap(128, 128);
  VersionBox box(icon, QStringLiteral("Vorq"), m_main);
  if (!m_main.isNull()) box.setWindowIcon(m_main->windowIcon());
  CentreOnScreen(&box);
  RunScreen(box);
}

// Battle and results close, production, unit data and the base window hide. The windows added with
// AddComputerWindow stay as they are, unlike in CloseComputerWindows.
void ScreenSet::CloseAll() {
  BattleClose();
  HideProduction();
  HideResults();
  if (!m_unitData.isNull()) m_unitData->hide();
  m_baseWindow->Hide();
}

}  // namespace vorq
