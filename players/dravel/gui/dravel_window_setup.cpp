/*
 * Adapts the DravelView interface to the Qt window. Impl keeps the main window, caption and task,
 * so they can be set before the window exists; Ensure applies them when it creates the window. The
 * QPointer reads as null once the window is deleted. Opening, placing, showing and drawing create
 * the window when needed, while Hide, ClearView, SetCaption and SetTask only touch a window that
 * already exists. InstallDravelWindow gives this view, and seeding from the clock, to a
 * DravelPlayer in the Dravel slot.
 */
#include "players/dravel/gui/dravel_window_setup.h"

#include <QPointer>
#include <QString>

#include "players/dravel/dravel_player.h"
#include "players/dravel/gui/dravel_window.h"
#include "players/gui/thinking_place.h"

namespace vorq {

struct QtDravelView::Impl {
  QPointer<QWidget> main;
  QPointer<DravelWindow> window;
  QString caption;
  QString task;

  DravelWindow& Ensure() {
    if (window.isNull()) {
      window = new DravelWindow(main);
      window->setWindowTitle(caption);
      // FitCaption runs after the title is set, as it is in SetCaption.
      FitCaption(*window);
      window->lblMas->setText(task);
    }
    return *window;
  }
};

QtDravelView::QtDravelView(QWidget* mainWindow) : m(std::make_unique<Impl>()) {
  m->main = mainWindow;
}

QtDravelView::~QtDravelView() {
  Close();
}

DravelWindow* QtDravelView::Window() const {
  return m->window.data();
}

void QtDravelView::Open() {
  m->Ensure();
}

void QtDravelView::Close() {
  if (m->window.isNull()) return;
  // A key the window passed on may be what closes it: it goes once that key is handled.
  DravelWindow* w = m->window.data();
  // Cleared before closing, so any call made while the window closes finds no window, and a later
  // Ensure builds a new one.
  m->window = nullptr;
  w->CloseFromProgram();
  // deleteLater defers the deletion to the event loop, after the current key handler has returned.
  w->deleteLater();
}

void QtDravelView::PlaceBelowMain(int side) {
  m->Ensure().PlaceBelowMain(side);
}

void QtDravelView::Show() {
  m->Ensure().ShowAgain();
}

void QtDravelView::Hide() {
  if (!m->window.isNull()) m->window->hide();
}

void QtDravelView::SetCaption(const std::string& caption) {
  m->caption = QString::fromStdString(caption);
  if (m->window.isNull()) return;
  m->window->setWindowTitle(m->caption);
  FitCaption(*m->window);
}

void QtDravelView::SetTask(const std::string& text) {
  m->task = QString::fromStdString(text);
  if (!m->window.isNull()) m->window->lblMas->setText(m->task);
}

void QtDravelView::DrawTerrainView(const std::array<int32_t, 300>& terrain) {
  std::array<uint32_t, 300> colours;
  for (size_t c = 0; c < colours.size(); ++c) colours[c] = TerrainViewColour(terrain[c]);
  m->Ensure().DrawTerrain(colours);
}

void QtDravelView::DrawScoreView(const std::array<float, 300>& scores) {
  m->Ensure().DrawScores(ScoreViewColours(scores));
}

void QtDravelView::ClearView() {
  if (!m->window.isNull()) m->window->ClearScores();
}

void InstallDravelWindow(Game& game, QWidget* mainWindow) {
  auto* general = dynamic_cast<DravelPlayer*>(game.Players[Dravel]);
  // Any other kind of player in that slot is left without the window.
  if (general == nullptr) return;
  general->SetView(std::make_unique<QtDravelView>(mainWindow));
  general->SeedAtLoad = [](Random& rng) { rng.SeedFromClock(); };
}

}  // namespace vorq
