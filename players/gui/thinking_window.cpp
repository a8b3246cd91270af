/*
 * Shows cell scores as a small colour map in a tool window beside the main window. ThinkingWindow
 * keeps a 91 x 71 image that Draw refills and paintEvent stretches over the widget at three screen
 * pixels per unit. QtBaseView makes that window on its first Open or DrawScores, places and shows
 * it whenever it is hidden, and deletes it with itself.
 */
#include "players/gui/thinking_window.h"

#include <QCloseEvent>
#include <QPainter>

#include "players/gui/thinking_place.h"

#include "players/base/base_player.h"

namespace vorq {

namespace {

constexpr int kUnitsWide = 91;
constexpr int kUnitsHigh = 71;

}  // namespace

ThinkingWindow::ThinkingWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(mainWindow),
      m_map(kUnitsWide, kUnitsHigh, QImage::Format_RGB32) {
  setObjectName("frmBaseComp");
  setWindowTitle(QStringLiteral("COMPUTER"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  m_map.fill(Qt::black);
  setFixedSize(kUnitsWide * kScale, kUnitsHigh * kScale);
}

void PlaceBesideMainWindow(QWidget& window, QWidget* main, int side) {
  ShowThinkingWindow(window, main, side);
}

void ThinkingWindow::Place(int side) {
  // Its map grows with the board's zoom (players/gui/thinking_place.h).
  PlaceBesideMainWindow(*this, m_main.data(), side);
}

void ThinkingWindow::Draw(const std::array<uint32_t, 300>& colours) {
  m_map.fill(Qt::black);
  for (int cell = 0; cell < 300; ++cell) {
    // Cell 0 lands at (81, 62), the bottom right; cell 21 (row 1, column 1) lands at (77, 56),
    // because odd columns sit half a step higher. Each cell becomes a 3 x 3 block with one unit of
    // black between blocks.
    const int row = cell / 20, column = cell % 20;
    const int x = 81 - column * 4;
    const int y = 62 - row * 4 - (column % 2) * 2;
    // The top byte makes every pixel opaque.
    const QRgb rgb = 0xff000000u | colours[cell];
    for (int dy = 0; dy < 3; ++dy)
      for (int dx = 0; dx < 3; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && px < kUnitsWide && py >= 0 && py < kUnitsHigh) m_map.setPixel(px, py, rgb);
      }
  }
  // Drawing into a hidden window only updates the image, which is painted when the window is next
  // shown.
  if (isVisible()) repaint();
}

void ThinkingWindow::closeEvent(QCloseEvent* event) {
  // Closing from the title bar only hides the window.
  event->ignore();
  hide();
}

void ThinkingWindow::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.drawImage(rect(), m_map);
}

QtBaseView::QtBaseView(QWidget* mainWindow) : m_main(mainWindow) {}

QtBaseView::~QtBaseView() {
  // The window is a child of the main window; if it is still alive it goes with us.
  delete m_window.data();
}

ThinkingWindow& QtBaseView::EnsureWindow() {
  if (m_window.isNull()) m_window = new ThinkingWindow(m_main);
  return *m_window;
}

void QtBaseView::Open(int side) {
  EnsureWindow().Place(side);
}

void QtBaseView::DrawScores(int side, const float* scores300) {
  ThinkingWindow& w = EnsureWindow();
  // A window hidden with its close box reopens, placed again, when the next scores arrive.
  if (!w.isVisible()) w.Place(side);
  w.Draw(ScoreColours(scores300));
}

void QtBaseView::Hide() {
  if (!m_window.isNull()) m_window->hide();
}

}  // namespace vorq
