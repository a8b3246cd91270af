/*
 * Builds the staff's thinking window by hand in Qt and wraps it as the staff's view. QtPlannerView
 * makes the window at the first Begin and passes Progress, End, Hide and StopPressed on to it,
 * doing nothing (or answering false) while no window exists; the QPointer turns null should Qt
 * destroy the window. STOP only sets a flag that the staff polls between progress reports, and
 * Begin clears it for every turn.
 */
#include "players/planner/gui/planner_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "players/gui/thinking_window.h"
#include "players/planner/planner_player.h"

namespace vorq {

PlannerWindow::PlannerWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_main(mainWindow) {
  setObjectName("frmPlanner");
  setWindowTitle(QString::fromUtf8(kPlannerCaption));
  auto* layout = new QVBoxLayout(this);
  prgKentou = new QProgressBar(this);
  prgKentou->setObjectName("prgKentou");
  prgKentou->setTextVisible(false);
  lblKentou = new QLabel(this);
  lblKentou->setObjectName("lblKentou");
  lblKentou->setMinimumWidth(220);
  cmdStop = new QPushButton(QStringLiteral("STOP"), this);
  cmdStop->setObjectName("cmdStop");
  cmdStop->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(prgKentou);
  layout->addWidget(lblKentou);
  layout->addWidget(cmdStop);
  // The click only records the wish and greys the button; the staff reads the flag through
  // StopPressed at its next progress report.
  connect(cmdStop, &QPushButton::clicked, this, [this] {
    m_stopPressed = true;
    cmdStop->setEnabled(false);
  });
  // The size the box layout asks for becomes the window's fixed size.
  adjustSize();
  setFixedSize(size());
  // Laid out once by the box at the designed size, then each control stays where it was put,
  // so that the board's zoom multiplies every place as in the other thinking windows.
  layout->activate();
  delete layout;
}

void PlannerWindow::Begin(int side, int budget) {
  // A press left over from the last turn is cleared here, or the new search would end at its first
  // progress report.
  m_stopPressed = false;
  prgKentou->setRange(0, budget);
  prgKentou->setValue(0);
  lblKentou->setText(QString::fromStdString(PlannerProgressText(0, budget, 0)));
  cmdStop->setEnabled(true);
  PlaceBesideMainWindow(*this, m_main, side);
}

void PlannerWindow::Progress(int simulations, int budget, double bestScore) {
  // The range is set again on every report because the budget comes with each call.
  prgKentou->setRange(0, budget);
  prgKentou->setValue(simulations);
  lblKentou->setText(QString::fromStdString(PlannerProgressText(simulations, budget, bestScore)));
}

void PlannerWindow::End() {
  cmdStop->setEnabled(false);
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
  // The close box hides the window; the staff shows it again at its next turn.
  event->ignore();
  hide();
}

QtPlannerView::QtPlannerView(QWidget* mainWindow) : m_main(mainWindow) {}

QtPlannerView::~QtPlannerView() {
  // The window is a child of the main window; the null check skips a window already destroyed with
  // its parent, and deleteLater leaves the removal to the event loop.
  if (!m_window.isNull()) m_window->deleteLater();
}

void QtPlannerView::Begin(int side, int budget) {
  // Made only at the first turn that shows its thinking, since Begin is called only then.
  if (m_window.isNull()) m_window = new PlannerWindow(m_main);
  m_window->Begin(side, budget);
}

void QtPlannerView::Progress(int simulations, int budget, double bestScore) {
  if (!m_window.isNull()) m_window->Progress(simulations, budget, bestScore);
}

void QtPlannerView::End() {
  if (!m_window.isNull()) m_window->End();
}

void QtPlannerView::Hide() {
  if (!m_window.isNull()) m_window->hide();
}

bool QtPlannerView::StopPressed() {
  // False while no window exists, so a staff that never showed its thinking is never stopped from
  // here.
  return !m_window.isNull() && m_window->StopPressed();
}

void InstallPlannerWindow(Game& game, QWidget* mainWindow) {
  // A player in the Planner slot that is not a PlannerPlayer, or no player there, leaves the game
  // as it is.
  auto* staff = dynamic_cast<PlannerPlayer*>(game.Players[Planner]);
  if (staff == nullptr) return;
  staff->SetView(std::make_unique<QtPlannerView>(mainWindow));
}

}  // namespace vorq
