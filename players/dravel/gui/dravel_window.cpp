/*
 * Builds General ドラベル's window in Qt: a black, fixed-size tool window holding the title label,
 * lblMas and the map view Picture1. The map view keeps a background and an overlay image and
 * paints the overlay when there is one, else the background, scaled into its inner area.
 * DrawTerrain replaces the background and drops the overlay. DrawScores paints score boxes over
 * the current picture and makes that the overlay. ClearScores drops it again. A close from the
 * user only hides the window; CloseFromProgram sets a flag that lets the close through. Key
 * presses are copied on to the main window.
 */
#include "players/dravel/gui/dravel_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/board_zoom.h"
#include "core/gui/app_fonts.h"
#include "core/gui/zoom_tree.h"
#include "players/dravel/dravel_view.h"
#include "players/gui/thinking_place.h"

namespace vorq {

namespace {

const QColor kViewGreen(0, 64, 0);
constexpr int kViewBorder = 2;  // the sunken frame around the map view
constexpr int kInitialWidth = 200;
constexpr int kLabelPixels = 16;  // 12 point

// The general's own mark: a gold star on dark green.
QIcon GeneralIcon() {
  QPixmap p(32, 32);
  p.fill(kViewGreen);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath star;
  // Ten points alternating between radius 14 and 6, starting straight up and stepping 36 degrees,
  // make a five-pointed star centred at (16, 17).
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? 14 : 6;
    const double a = -M_PI / 2 + k * M_PI / 5;
    const QPointF pt(16 + r * std::cos(a), 17 + r * std::sin(a));
    if (k == 0) {
      star.moveTo(pt);
    } else {
      star.lineTo(pt);
    }
  }
  star.closeSubpath();
  g.fillPath(star, QColor(230, 190, 40));
  return QIcon(p);
}

QLabel* WhiteLabel(QWidget* parent, const char* name, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(MinchoFont(kLabelPixels, true));
  label->setStyleSheet(QStringLiteral("color: white; background: black;"));
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

QImage CellPicture(const std::array<uint32_t, 300>& colours, const QImage& under) {
  // With no picture underneath, starts from a fresh dark green image of the inner area's size;
  // otherwise paints on a copy, so the picture passed in is left as it was.
  QImage image = under.isNull() ? QImage(kDravelViewWidth, kDravelViewHeight, QImage::Format_RGB32)
                                : under.copy();
  if (under.isNull()) image.fill(kViewGreen);
  QPainter g(&image);
  for (int cell = 0; cell < 300; ++cell) {
    const ViewBox box = DravelViewBox(cell);
    // Each cell gets its 4 x 4 box from DravelViewBox; columns lie 4 pixels apart, so the boxes of
    // different cells never overlap.
    g.fillRect(box.X, box.Y, 4, 4, QColor::fromRgb(0xff000000u | colours[cell]));
  }
  return image;
}

}  // namespace

DravelMapView::DravelMapView(QWidget* parent) : QFrame(parent) {
  setObjectName("Picture1");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kViewBorder);
  // The sunken frame takes kViewBorder pixels on each side, so the widget is 90 x 72 around the 86
  // x 68 inner area.
  setFixedSize(kDravelViewWidth + 2 * kViewBorder, kDravelViewHeight + 2 * kViewBorder);
  m_background = QImage(kDravelViewWidth, kDravelViewHeight, QImage::Format_RGB32);
  m_background.fill(kViewGreen);
}

void DravelMapView::SetBackground(const QImage& image) {
  m_background = image;
  // A new background drops the overlay, so an old heat map is not left over new terrain.
  m_overlay = QImage();
  update();
}

void DravelMapView::SetOverlay(const QImage& image) {
  m_overlay = image;
  update();
}

void DravelMapView::ClearOverlay() {
  m_overlay = QImage();
  update();
}

QImage DravelMapView::Shown() const {
  return m_overlay.isNull() ? m_background : m_overlay;
}

void DravelMapView::resizeEvent(QResizeEvent* event) {
  // At the board's zoom the sunken edge grows with the view.
  setLineWidth(std::max(1, Zoomed(kViewBorder, ZoomAbove(this))));
  QFrame::resizeEvent(event);
}

void DravelMapView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter g(this);
  // Pixel for pixel at the designed size; zoomed, every pixel a block of the zoom's size.
  g.drawImage(contentsRect(), Shown());
}

DravelWindow::DravelWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_main(mainWindow) {
  setObjectName("frmDravelComp");
  setWindowIcon(GeneralIcon());
  // Showing the window does not take focus away from the board window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::StrongFocus);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(true);

  Label1 = WhiteLabel(this, "Label1", Qt::AlignLeft);
  Label1->setText(QStringLiteral("作戦司令室"));
  Label1->adjustSize();
  Label1->move(2, 2);
  lblMas = WhiteLabel(this, "lblMas", Qt::AlignRight);

  Picture1 = new DravelMapView(this);
  // Layout: the map view sits 2 pixels below the title. The window is the label and view heights
  // plus 4 pixels, and at least 200 wide (the view alone needs only 96). lblMas runs from 4 pixels
  // right of the title to 2 pixels short of the right edge.
  Picture1->move(2, Label1->y() + Label1->height() + 2);
  const int height = Label1->y() + Label1->height() + Picture1->height() + 4;
  const int width = std::max(kInitialWidth, Picture1->x() + Picture1->width() + 4);
  setFixedSize(width, height);
  const int masLeft = Label1->x() + Label1->width() + 4;
  lblMas->setGeometry(masLeft, Label1->y(), width - 2 - masLeft, Label1->height());
}

void DravelWindow::PlaceBelowMain(int side) {
  ShowThinkingWindow(*this, m_main.data(), side);
}

void DravelWindow::ShowAgain() {
  FollowBoardZoom(*this, m_main.data());
  FitCaption(*this);
  show();
}

void DravelWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Widened for a long caption, the task label still ends at the right edge; placed in design
  // terms, so that the zoom keeps it there.
  const double scale = ZoomOf(this);
  const QRect title = DesignGeometry(Label1);
  const int masLeft = title.right() + 1 + 4;
  // The pixel width is divided by the zoom to get design units; at zoom 2 a window 400 pixels wide
  // is 200 wide in design terms.
  const int designWidth = static_cast<int>(width() / scale);
  SetDesignGeometry(lblMas, QRect(masLeft, title.y(), designWidth - 2 - masLeft, title.height()));
}

void DravelWindow::DrawTerrain(const std::array<uint32_t, 300>& colours) {
  Picture1->SetBackground(CellPicture(colours, QImage()));
}

void DravelWindow::DrawScores(const std::array<uint32_t, 300>& colours) {
  Picture1->SetOverlay(CellPicture(colours, Picture1->Shown()));
  // repaint paints at once instead of queueing a paint as update does, so each heat map appears
  // while the general is still working.
  if (isVisible()) Picture1->repaint();
}

void DravelWindow::ClearScores() {
  Picture1->ClearOverlay();
}

void DravelWindow::CloseFromProgram() {
  // The flag makes closeEvent accept this close instead of turning it into a hide.
  m_closing = true;
  close();
}

void DravelWindow::closeEvent(QCloseEvent* event) {
  if (m_closing) {
    event->accept();
    return;
  }
  // The close box only hides the window; the general keeps his thoughts.
  event->ignore();
  hide();
}

void DravelWindow::keyPressEvent(QKeyEvent* event) {
  // The board window's function keys work while this window is in front.
  if (!m_main.isNull()) {
    // A copy carrying the key, modifiers, text, repeat flag and count is sent, because the
    // original event is addressed to this window.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                   event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QApplication::sendEvent(m_main, &copy);
  }
  // The key is accepted even when the main window is gone, so it goes no further here.
  event->accept();
}

}  // namespace vorq
