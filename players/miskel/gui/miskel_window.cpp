#include "players/miskel/gui/miskel_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/gui/app_fonts.h"
#include "core/gui/zoom_tree.h"
#include "players/gui/thinking_window.h"

namespace vorq {

namespace {

// The panels are laid out in twips, drawn at one pixel for every 5 twips: three times the
// scale of the other windows (15 twips a pixel), or the rings and dots would not show.
constexpr int kTwipsPerPixel = 5;
constexpr int kPanelWidthTwips = 1275;
constexpr int kPanelHeightTwips = 1017;
constexpr int kPanelGapTwips = 240;
constexpr int kCellTwips = 60;
constexpr int kRingTwips = 15;
constexpr double kDotRadiusTwips = 7;  // a dot about two pixels wide

QColor Rgb(uint32_t rgb) {
  return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

QColor OwnerColour(int owner) {
  switch (owner) {
    case 0:
      return Qt::blue;
    case 1:
      return Qt::red;
    default:
      return Qt::white;
  }
}

// Top left corner of a cell's square, in twips: columns run from the right, rows from the
// bottom, odd columns half a square higher.
QPointF CellCorner(int cell) {
  const int column = cell % 20, row = cell / 20;
  return {1140.0 - column * kCellTwips, 870.0 - kCellTwips * (row + (column % 2) / 2.0)};
}

}  // namespace

MiskelWindow::MiskelWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(mainWindow) {
  setObjectName("frmMiskelComp");
  setWindowTitle(QStringLiteral("ミスケル艦長代行"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  const QSize panel(kPanelWidthTwips / kTwipsPerPixel, kPanelHeightTwips / kTwipsPerPixel);
  const char* titles[2] = {"歩兵", "移動砲発射用意"};
  const int margin = 6, titleHeight = 20;
  for (int k = 0; k < 2; ++k) {
    m_images[k] = QImage(panel, QImage::Format_RGB32);
    m_images[k].fill(Qt::black);
    const int left = margin + k * (panel.width() + kPanelGapTwips / kTwipsPerPixel);
    lblPanel[k] = new QLabel(QString::fromUtf8(titles[k]), this);
    lblPanel[k]->setObjectName(QStringLiteral("lblPanel%1").arg(k));
    lblPanel[k]->setFont(GothicFont(13));
    lblPanel[k]->setGeometry(left, margin, panel.width(), titleHeight);
    picPanel[k] = new QLabel(this);
    picPanel[k]->setObjectName(QStringLiteral("picPanel%1").arg(k));
    picPanel[k]->setGeometry(QRect(QPoint(left, margin + titleHeight), panel));
    picPanel[k]->setPixmap(QPixmap::fromImage(m_images[k]));
    // At the board's zoom the maps fill their grown panels.
    ZoomPicture(picPanel[k]);
  }
  setFixedSize(2 * margin + 2 * panel.width() + kPanelGapTwips / kTwipsPerPixel,
               2 * margin + titleHeight + panel.height());
}

QPoint MiskelWindow::CellCentre(int cell) {
  const QPointF centre = CellCorner(cell) + QPointF(kCellTwips / 2.0, kCellTwips / 2.0);
  return (centre / kTwipsPerPixel).toPoint();
}

void MiskelWindow::ShowWindow(int side) {
  PlaceBesideMainWindow(*this, m_main.data(), side);
}

void MiskelWindow::HideWindow() {
  hide();
}

void MiskelWindow::ShowPanel(int panel, const MiskelPanelPicture& picture) {
  if (panel < 0 || panel > 1) return;
  QImage& image = m_images[panel];
  image.fill(Qt::black);
  QPainter g(&image);
  g.setRenderHint(QPainter::Antialiasing, false);
  g.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
  for (int cell = 0; cell < 300; ++cell) {
    g.fillRect(QRectF(CellCorner(cell), QSizeF(kCellTwips, kCellTwips)), Rgb(picture.Fill[cell]));
  }
  const QPointF half(kCellTwips / 2.0, kCellTwips / 2.0);
  for (int cell = 0; cell < 300; ++cell) {
    const QPointF centre = CellCorner(cell) + half;
    if (picture.PlaceOwner[cell] >= 0) {
      g.setPen(QPen(OwnerColour(picture.PlaceOwner[cell]), kTwipsPerPixel));
      g.setBrush(Qt::NoBrush);
      g.drawEllipse(centre, kRingTwips, kRingTwips);
    }
    if (picture.UnitSide[cell] >= 0) {
      g.setPen(Qt::NoPen);
      g.setBrush(OwnerColour(picture.UnitSide[cell]));
      g.drawEllipse(centre, kDotRadiusTwips, kDotRadiusTwips);
    }
  }
  g.end();
  picPanel[panel]->setPixmap(QPixmap::fromImage(image));
  if (isVisible()) picPanel[panel]->repaint();
}

void MiskelWindow::closeEvent(QCloseEvent* event) {
  // Closing from the title bar only hides the window.
  event->ignore();
  hide();
}

}  // namespace vorq
