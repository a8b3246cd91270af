/*
 * Builds and drives the battle window: two fields of five terrain tiles and ten figure labels
 * each, army titles and names above them, a stage panel with a title, a caption and each side's
 * input and value labels, a banner and the 了承 button. Open fills the window for one battle from
 * BattleSetUpData. The caller then steps it with Stage, Value, Banner and FigureFrame, each of
 * which repaints at once while the window is visible, and finally calls Finished. Every picture is
 * handed to ZoomPicture as a function of the device-pixel ratio, and SharedPicture lets one
 * drawing serve several labels. Hiding the window, whether by 了承, any key or CloseScreen, releases
 * the screen gate and emits closed, which ends WaitClosed; the close box is ignored.
 */
#include "rules/gui/battle_screen.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

#include "core/gui/finer_sets.h"
#include "core/gui/pictures.h"
#include "core/gui/screen_style.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

// Sizes and positions are in design pixels; the window size is fixed.
constexpr int kWidth = 648;
constexpr int kHeight = 372;
constexpr int kTile = 56;                // one terrain column of a field
constexpr int kFieldWidth = 5 * kTile;   // five tiles per side
constexpr int kFieldHeight = 2 * kTile;  // two rows of five figures
constexpr int kFigure = 48;
constexpr int kFieldTop = 84;
constexpr int kGap = 64;
constexpr int kPanelTop = 212;

const QColor kBackground(27, 34, 48);
const QColor kBlueText(110, 160, 255);
const QColor kRedText(255, 96, 96);

// The group of side 0 (BLUE) stands on the right.
int GroupLeft(int side, bool gap) {
  // Without a gap the fields touch in the middle: left = (648 − 560) / 2 = 44, so RED spans
  // 44..324 and BLUE 324..604. With a gap RED starts at 12 and ends at 292, and BLUE starts at 648
  // − 12 − 280 = 356, which leaves exactly kGap = 64 between them.
  const int left = gap ? 12 : (kWidth - 2 * kFieldWidth) / 2;
  return side == 1 ? left : kWidth - left - kFieldWidth;
}

// A double arrow telling that the two groups fire at each other from afar, drawn for `ratio`
// device pixels per design pixel from its shapes, so that it is as sharp at every zoom.
QPixmap DistanceArrow(int width, int height, double ratio) {
  // The small epsilon stops a product that should be whole from rounding up one pixel too far. For
  // example, 64 × 1.25 gives 80, not 81.
  QPixmap p(static_cast<int>(std::ceil(width * ratio - 1e-6)),
            static_cast<int>(std::ceil(height * ratio - 1e-6)));
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // From here on every coordinate is in design pixels, scaled to the device.
  g.scale(ratio, ratio);
  g.setPen(QPen(QColor(235, 225, 190), 3, Qt::SolidLine, Qt::RoundCap));
  const int y = height / 2;
  g.drawLine(8, y, width - 8, y);
  // Each head is a triangle 12 wide and 16 high with its tip 6 from the edge. The shaft stops at 8
  // so that its round cap stays under the head.
  QPainterPath heads;
  heads.moveTo(6, y);
  heads.lineTo(18, y - 8);
  heads.lineTo(18, y + 8);
  heads.closeSubpath();
  heads.moveTo(width - 6, y);
  heads.lineTo(width - 18, y - 8);
  heads.lineTo(width - 18, y + 8);
  heads.closeSubpath();
  g.fillPath(heads, QColor(235, 225, 190));
  return p;
}

}  // namespace

BattleScreen::BattleScreen(const Pictures& pictures, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pics(pictures),
      m_main(mainWindow) {
  // The object names match the original control names.
  setObjectName("frmBattle");
  setWindowTitle(QStringLiteral("戦闘画面"));
  if (mainWindow != nullptr) setWindowIcon(mainWindow->windowIcon());
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(false);
  // The four explosion frames are made once and shared by every figure that explodes. The lambdas
  // read m_pics through this, so the Pictures must outlive the screen.
  for (int f = 0; f < 4; ++f) {
    m_explosion[f] = std::make_shared<SharedPicture>(
        [this, f](double ratio) { return ExplosionFrameAt(m_pics, f, kFigure, ratio); });
  }
  Build();
}

void BattleScreen::Build() {
  for (int side = 0; side < 2; ++side) {
    const QColor colour = side == 0 ? kBlueText : kRedText;
    auto* group = new QWidget(this);
    group->setObjectName(side == 0 ? "fraBlue" : "fraRed");
    group->setFixedSize(kFieldWidth, kFieldHeight);
    m_group[side] = group;
    // Tiles are numbered side × 5 + k, as in imgTikei: 0..4 are BLUE, 5..9 are RED.
    for (int k = 0; k < 5; ++k) {
      auto* tile = new QLabel(group);
      tile->setObjectName(QStringLiteral("imgTikei%1").arg(side * 5 + k));
      tile->setGeometry(k * kTile, 0, kTile, kFieldHeight);
      imgTikei[side * 5 + k] = tile;
    }
    for (int i = 0; i < 10; ++i) {
      auto* fig = new QLabel(group);
      fig->setObjectName(QStringLiteral("imgUnit%1").arg(side * 10 + i));
      // The front rank faces the enemy: BLUE's first figures stand on the left of its
      // field, RED's on the right.
      const int column = side == 0 ? i % 5 : 4 - i % 5;
      // Figures 0..4 form the top row and 5..9 the bottom. The (56 − 48) / 2 = 4 offset centres
      // each figure in its tile.
      const int row = i / 5;
      fig->setGeometry(column * kTile + (kTile - kFigure) / 2, row * kTile + (kTile - kFigure) / 2,
                       kFigure, kFigure);
      fig->setAlignment(Qt::AlignCenter);
      imgUnit[side * 10 + i] = fig;
    }
    m_armyTitle[side] =
        MakeLabel(this, side == 0 ? "lblBlueArmy" : "lblRedArmy",
                  side == 0 ? QStringLiteral("BLUE ARMY") : QStringLiteral("RED ARMY"),
                  MinchoFont(22, true), colour, Qt::AlignCenter);
    lblDataOut[side] =
        MakeLabel(this, QStringLiteral("lblDataOut%1").arg(side == 0 ? 1 : 11), QString(),
                  GothicFont(16, true), QColor(235, 238, 245), Qt::AlignCenter);
  }

  // The no man's land between the groups when they fire from afar.
  lblSpace = new QLabel(this);
  lblSpace->setObjectName("lblSpace");
  // At x = 12 + 280 = 292 this fills exactly the gap that GroupLeft leaves when gap is true.
  lblSpace->setGeometry(12 + kFieldWidth, kFieldTop, kGap, kFieldHeight);
  lblSpace->setStyleSheet(
      "QLabel#lblSpace { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5b5640,"
      " stop:1 #3d3a2b); }");
  lblSpace->setAlignment(Qt::AlignCenter);
  ZoomPicture(lblSpace, [](double ratio) { return DistanceArrow(kGap, 24, ratio); });
  for (int k = 0; k < 2; ++k) {
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("linSpace%1").arg(k));
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet("QFrame { color: #d8cfa8; }");
    // The two rims are 3 wide, at x = 291 and 355, straddling the gap's edges. They reach 6 pixels
    // above and below the fields.
    line->setGeometry(12 + kFieldWidth + (k == 0 ? -1 : kGap - 1), kFieldTop - 6, 3,
                      kFieldHeight + 12);
    linSpace[k] = line;
  }

  // The stage panel.
  auto* panel = new QFrame(this);
  panel->setObjectName("fraNouryoku");
  panel->setGeometry(12, kPanelTop, kWidth - 24, 104);
  panel->setStyleSheet(
      "QFrame#fraNouryoku { background: #0e131d; border: 1px solid #56627a; border-radius: 6px; }");
  // third = 624 / 3 = 208. RED's input and value sit in the left column (x = 0), the title and
  // caption in the middle, and BLUE's in the right column (x = 416), under their own fields.
  const int third = (kWidth - 24) / 3;
  lblNouryoku = MakeLabel(panel, "lblNouryoku", QString(), GothicFont(20, true),
                          QColor(255, 214, 74), Qt::AlignCenter);
  lblNouryoku->setGeometry(third, 12, third, 32);
  m_attackCaption = MakeLabel(panel, "lblKougekiryoku", QStringLiteral("攻撃力"), GothicFont(16),
                              QColor(190, 198, 214), Qt::AlignCenter);
  m_attackCaption->setGeometry(third, 56, third, 36);
  for (int side = 0; side < 2; ++side) {
    const QColor colour = side == 0 ? kBlueText : kRedText;
    const int x = side == 0 ? 2 * third : 0;
    lblTmp[side] = MakeLabel(panel, QStringLiteral("lblTmp%1").arg(side), QString(), GothicFont(19),
                             QColor(240, 242, 248), Qt::AlignCenter);
    lblTmp[side]->setGeometry(x + 8, 12, third - 16, 32);
    lblValue[side] = MakeLabel(panel, QStringLiteral("lblValue%1").arg(side), QString(),
                               GothicFont(28, true), colour, Qt::AlignCenter);
    lblValue[side]->setGeometry(x + 8, 52, third - 16, 44);
  }

  Label3 = MakeLabel(this, "Label3", QStringLiteral("戦闘開始"), MinchoFont(34, true),
                     QColor(255, 226, 90), Qt::AlignCenter);
  // Centred over the fields: x = (648 − 260) / 2 = 194, y = 84 + (112 − 64) / 2 = 108.
  Label3->setGeometry((kWidth - 260) / 2, kFieldTop + (kFieldHeight - 64) / 2, 260, 64);
  Label3->setStyleSheet(
      "QLabel#Label3 { background: rgba(10, 10, 14, 200); border: 2px solid #ffe25a;"
      " border-radius: 8px; }");
  Label3->hide();

  Command1 = new QPushButton(QStringLiteral("了承"), this);
  Command1->setObjectName("Command1");
  Command1->setFont(GothicFont(15, true));
  Command1->setGeometry(kWidth - 12 - 120, kHeight - 12 - 34, 120, 34);
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { hide(); });

  for (int side = 0; side < 2; ++side) {
    // Each title and name is as wide as its field, so the centred text stands over that field
    // wherever PlaceGroups moves it.
    m_armyTitle[side]->setFixedSize(kFieldWidth, 28);
    lblDataOut[side]->setFixedSize(kFieldWidth, 22);
  }
  PlaceGroups(false);
}

void BattleScreen::PlaceGroups(bool gap) {
  for (int side = 0; side < 2; ++side) {
    const int left = GroupLeft(side, gap);
    MoveDesign(m_group[side], QPoint(left, kFieldTop));
    MoveDesign(m_armyTitle[side], QPoint(left, 22));
    MoveDesign(lblDataOut[side], QPoint(left, 52));
  }
  lblSpace->setVisible(gap);
  for (QFrame* line : linSpace) line->setVisible(gap);
  // The groups and gap pieces are placed after the banner was created, so the banner is raised to
  // stay on top of them.
  Label3->raise();
}

void BattleScreen::Open(const BattleSetUpData& data, bool modal) {
  // 了承 stays disabled until Finished; a key press can still hide the window.
  Command1->setEnabled(false);
  PlaceGroups(data.Gap);
  for (int side = 0; side < 2; ++side) {
    m_type[side] = data.Type[side];
    lblDataOut[side]->setText(QString::fromStdString(data.Name[side]));
    // The pictures are drawn for the zoom, once for all the labels that show them.
    const int code = data.TerrainCode[side];
    const auto column = std::make_shared<SharedPicture>([this, code](double ratio) {
      // A column of two tiles of the ground the unit stands on.
      const QPixmap tile = TerrainTileAt(m_pics, code, kTile, ratio);
      const int width = DevicePixels(kTile, ratio);
      // The height is twice the device height of one tile, and both copies are drawn at half of
      // it, so the two tiles are equal. If the tile is missing, the column stays black.
      QPixmap p(width, 2 * DevicePixels(kTile, ratio));
      p.fill(Qt::black);
      if (!tile.isNull()) {
        QPainter g(&p);
        g.drawImage(QRect(0, 0, width, p.height() / 2), tile.toImage());
        g.drawImage(QRect(0, p.height() / 2, width, p.height() / 2), tile.toImage());
      }
      return p;
    });
    for (int k = 0; k < 5; ++k) {
      ZoomPicture(imgTikei[side * 5 + k], [column](double ratio) { return (*column)(ratio); });
    }
    lblTmp[side]->clear();
    lblValue[side]->clear();
    const int type = data.Type[side];
    const auto figure = std::make_shared<SharedPicture>([this, side, type](double ratio) {
      return BattleFigureAt(m_pics, side, type, kFigure, ratio);
    });
    for (int i = 0; i < 10; ++i) {
      // A figure is shown for each strength point. Strength 7 fills the top row and figures 5 and
      // 6 of the bottom row; strength 0 or less shows none.
      const bool present = i < data.Strength[side];
      ZoomPicture(imgUnit[side * 10 + i], [figure, present](double ratio) {
        return present ? (*figure)(ratio) : QPixmap();
      });
      m_figureState[side][i] = present ? 1 : 0;
    }
  }
  lblNouryoku->clear();
  Label3->hide();
  // Reopening a window that is already visible keeps its gate and position; it only refills the
  // window and brings it forward.
  if (!isVisible()) {
    // A person's screen holds back the other windows' input until it is closed; a computer's
    // leaves STOP within reach.
    if (modal) m_gate = std::make_unique<ScreenGate>(this);
    CentreOnScreen(this);
    show();
  }
  raise();
  activateWindow();
  Refresh();
}

void BattleScreen::Stage(const QString& title, const QString& inputBlue, const QString& inputRed) {
  lblNouryoku->setText(title);
  lblTmp[0]->setText(inputBlue);
  lblTmp[1]->setText(inputRed);
  Refresh();
}

void BattleScreen::Value(int side, const QString& value) {
  // An out-of-range side is ignored.
  if (side < 0 || side > 1) return;
  lblValue[side]->setText(value);
  Refresh();
}

void BattleScreen::Banner(bool shown) {
  Label3->setVisible(shown);
  if (shown) Label3->raise();
  Refresh();
}

void BattleScreen::FigureFrame(int side, int figure, int frame) {
  // Out-of-range calls do nothing, and frame indexes m_explosion, so it must be 0..3.
  if (side < 0 || side > 1 || figure < 0 || figure > 9 || frame < 0 || frame > 3) return;
  const std::shared_ptr<SharedPicture>& boom = m_explosion[frame];
  ZoomPicture(imgUnit[side * 10 + figure], [boom](double ratio) { return (*boom)(ratio); });
  // After the last frame only a wisp of smoke is left where the figure stood.
  m_figureState[side][figure] = 2 + frame;
  Refresh();
}

void BattleScreen::Finished(bool personCloses) {
  Command1->setEnabled(true);
  Command1->setDefault(true);
  // A computer's battle hides at once, and hideEvent then emits closed for WaitClosed.
  if (!personCloses) {
    hide();
    return;
  }
  Command1->setFocus();
  Refresh();
}

void BattleScreen::WaitClosed() {
  // The call returns at once if the window is hidden. A nested call while a loop already runs also
  // returns at once instead of starting a second loop.
  if (!isVisible() || m_wait != nullptr) return;
  QEventLoop loop;
  m_wait = &loop;
  // The loop ends when hideEvent emits closed. The connection goes when the local loop is
  // destroyed.
  connect(this, &BattleScreen::closed, &loop, &QEventLoop::quit);
  loop.exec();
  m_wait = nullptr;
}

void BattleScreen::CloseScreen() {
  hide();
  // The banner is also hidden so that it does not show when the window appears again.
  Label3->hide();
}

void BattleScreen::Refresh() {
  // The rules pause between the steps without letting events run: draw at once.
  if (isVisible()) repaint();
}

void BattleScreen::keyPressEvent(QKeyEvent* event) {
  // Any key closes the screen, as 了承 does.
  event->accept();
  // The key closes the window even while 了承 is still disabled.
  hide();
}

void BattleScreen::closeEvent(QCloseEvent* event) {
  // No close box: the screen goes only by 了承, a key or the program.
  event->ignore();
}

void BattleScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Releasing the gate first returns input to the other windows before closed wakes WaitClosed.
  m_gate.reset();
  emit closed();
}

void BattleScreen::paintEvent(QPaintEvent*) {
  QPainter g(this);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(38, 48, 68));
  sky.setColorAt(1, kBackground);
  g.fillRect(rect(), sky);
  // A dark rim around each field.
  g.setPen(QPen(QColor(8, 10, 16), 2));
  // The rectangle is widened by one pixel up and left so the 2-pixel pen sits on the field's edge.
  for (QWidget* group : m_group) g.drawRect(group->geometry().adjusted(-1, -1, 0, 0));
  // The sides' colours as thin bars above their fields.
  for (int side = 0; side < 2; ++side) {
    const QRect r = m_group[side]->geometry();
    // The bar is 3 pixels high and drawn 6 above the field (y 78..81), between the field at 84 and
    // the name label, which ends at 74.
    g.fillRect(QRect(r.left(), r.top() - 6, r.width(), 3), side == 0 ? kBlueText : kRedText);
  }
}

}  // namespace vorq
