/*
 * Lays out a fixed-size panel about one unit type. A dark field holds one large and nine small
 * battle figures, beside a box with name, experience, movement and range. Below them sit an
 * eight-column terrain table, a seven-column table against each opponent type and an OK button.
 * The constructor fixes all geometry from the size constants and draws the terrain headers once.
 * Fill writes a UnitDataContent into the labels, sets new figure and opponent pictures through
 * ZoomPicture and moves the range labels to fit their text. Title-bar closes are refused; OK or
 * any key hides the panel, and paintEvent draws the boxes whose rectangles the constructor stored.
 */
#include "rules/gui/unit_data_panel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "core/gui/pictures.h"
#include "core/gui/screen_style.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

constexpr int kWidth = 420;
constexpr int kColumnStep = 40;  // the columns stand 600 twips apart
// With these sizes the figure box is 210 by 108 px, from x 14 to 223.
constexpr int kBigFigure = 96;
constexpr int kSmallFigure = 30;

const QColor kText(30, 36, 48);
const QColor kFirstRow(24, 70, 160);   // 必要移動力, 被破壊計数
const QColor kSecondRow(176, 40, 32);  // 地形効果, 破壊計数

// The two-row tables carry their legend in their title: the first word in the colour of
// the first row of numbers, the second in the colour of the second.
QString TwoColourTitle(const QString& first, const QString& second) {
  return QStringLiteral("<span style=\"color:%1\">%2</span>と<span style=\"color:%3\">%4</span>")
      .arg(kFirstRow.name(), first, kSecondRow.name(), second);
}

}  // namespace

UnitDataPanel::UnitDataPanel(const Pictures& pictures, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pics(pictures) {
  setObjectName("frmData");
  if (mainWindow != nullptr) setWindowIcon(mainWindow->windowIcon());

  // The figures: one large, nine small in three rows of three.
  m_figureBox = QRect(14, 14, kBigFigure + 3 * (kSmallFigure + 2) + 18, kBigFigure + 12);
  // Index 0 is the large figure; 1 to 9 fill a 3 by 3 grid by row = (k-1)/3 and column = (k-1)%3,
  // e.g. k = 5 gives row 1, column 1 at (154, 53).
  for (int k = 0; k < 10; ++k) {
    auto* fig = new QLabel(this);
    fig->setObjectName(QStringLiteral("imgMonita%1").arg(k));
    fig->setAlignment(Qt::AlignCenter);
    if (k == 0) {
      fig->setGeometry(m_figureBox.left() + 6, m_figureBox.top() + 6, kBigFigure, kBigFigure);
    } else {
      const int row = (k - 1) / 3, column = (k - 1) % 3;
      fig->setGeometry(m_figureBox.left() + kBigFigure + 12 + column * (kSmallFigure + 2),
                       m_figureBox.top() + 6 + row * (kSmallFigure + 3), kSmallFigure,
                       kSmallFigure);
    }
    imgMonita[k] = fig;
  }

  // Name, experience, movement and range beside the figures.
  const int infoLeft = m_figureBox.right() + 16;
  // infoLeft is 239 here, so the info box is 167 px wide.
  const int infoWidth = kWidth - 14 - infoLeft;
  m_infoBox = QRect(infoLeft, 14, infoWidth, m_figureBox.height());
  lblName = MakeLabel(this, "lblName", QString(), MinchoFont(22, true), kText);
  lblName->setGeometry(infoLeft + 8, 18, infoWidth - 16, 30);
  // Captions are UTF-8 literals decoded with fromUtf8.
  const char* captions[3] = {"経験値", "移動力", "射程距離"};
  for (int line = 0; line < 3; ++line) {
    auto* c = MakeLabel(this, QStringLiteral("lblCaption%1").arg(line),
                        QString::fromUtf8(captions[line]), GothicFont(14), QColor(84, 92, 108));
    c->setGeometry(infoLeft + 8, 54 + line * 22, 80, 22);
  }
  LblExp[0] = MakeLabel(this, "LblExp0", QString(), GothicFont(16, true), kText,
                        Qt::AlignRight | Qt::AlignVCenter);
  LblExp[0]->setGeometry(infoLeft + 88, 54, 60, 22);
  lblIdouryoku = MakeLabel(this, "lblIdouryoku", QString(), GothicFont(16, true), kText,
                           Qt::AlignRight | Qt::AlignVCenter);
  lblIdouryoku->setGeometry(infoLeft + 88, 76, 60, 22);
  // lblSyatei(0) "-" lblSyatei(1), right-aligned so that a lone longest range lines up.
  lblSyatei[1] = MakeLabel(this, "lblSyatei1", QString(), GothicFont(16, true), kText,
                           Qt::AlignRight | Qt::AlignVCenter);
  // The longest range ends at infoLeft + 147, the same right edge as the experience and movement
  // values.
  lblSyatei[1]->setGeometry(infoLeft + 128, 98, 20, 22);
  lblSyatei[2] = MakeLabel(this, "lblSyatei2", QStringLiteral("-"), GothicFont(16, true), kText,
                           Qt::AlignCenter);
  // These starting places for the dash and the shortest range are replaced on every Fill.
  lblSyatei[2]->setGeometry(infoLeft + 114, 98, 14, 22);
  lblSyatei[0] = MakeLabel(this, "lblSyatei0", QString(), GothicFont(16, true), kText,
                           Qt::AlignRight | Qt::AlignVCenter);
  lblSyatei[0]->setGeometry(infoLeft + 94, 98, 20, 22);

  // 必要移動力と地形効果: eight terrain columns.
  int top = m_figureBox.bottom() + 14;
  auto* terrainTitle =
      MakeLabel(this, "lblTikeiTitle",
                TwoColourTitle(QStringLiteral("必要移動力"), QStringLiteral("地形効果")),
                GothicFont(14, true), kText);
  terrainTitle->setTextFormat(Qt::RichText);
  terrainTitle->setGeometry(22, top + 4, 300, 20);
  // 8 columns of 40 px fill 320 px, centred at x 50 in the 420-px panel.
  const int terrainLeft = (kWidth - 8 * kColumnStep) / 2;
  m_terrainBox = QRect(14, top, kWidth - 28, 112);
  for (int i = 0; i < 8; ++i) {
    const int x = terrainLeft + i * kColumnStep;
    m_terrainHead[i] = new QLabel(this);
    m_terrainHead[i]->setObjectName(QStringLiteral("imgTikei%1").arg(i));
    m_terrainHead[i]->setGeometry(x + 4, top + 28, 32, 32);
    // Terrain codes never change, so the headers are set once here; the lambda keeps a reference
    // to pictures, which must outlive the panel.
    ZoomPicture(m_terrainHead[i], [&pictures, code = kTerrainColumns[i]](double ratio) {
      return TerrainTileAt(pictures, code, 32, ratio);
    });
    lblHituyou[i] = MakeLabel(this, QStringLiteral("lblHituyou%1").arg(i), QString(),
                              GothicFont(15, true), kFirstRow, Qt::AlignCenter);
    lblHituyou[i]->setGeometry(x, top + 62, kColumnStep, 22);
    lblKouka[i] = MakeLabel(this, QStringLiteral("lblKouka%1").arg(i), QString(),
                            GothicFont(15, true), kSecondRow, Qt::AlignCenter);
    lblKouka[i]->setGeometry(x, top + 84, kColumnStep, 22);
  }

  // 被破壊計数と破壊計数: seven unit columns.
  top = m_terrainBox.bottom() + 10;
  auto* typeTitle =
      MakeLabel(this, "lblKeisuuTitle",
                TwoColourTitle(QStringLiteral("被破壊計数"), QStringLiteral("破壊計数")),
                GothicFont(14, true), kText);
  typeTitle->setTextFormat(Qt::RichText);
  typeTitle->setGeometry(22, top + 4, 300, 20);
  // 7 columns of 40 px fill 280 px, centred at x 70.
  const int typeLeft = (kWidth - 7 * kColumnStep) / 2;
  m_typeBox = QRect(14, top, kWidth - 28, 112);
  for (int t = 0; t < 7; ++t) {
    const int x = typeLeft + t * kColumnStep;
    m_typeHead[t] = new QLabel(this);
    m_typeHead[t]->setObjectName(QStringLiteral("imgChr%1").arg(t));
    m_typeHead[t]->setGeometry(x + 4, top + 28, 32, 32);
    lblHiKougeki[t] = MakeLabel(this, QStringLiteral("lblHiKougeki%1").arg(t), QString(),
                                GothicFont(15, true), kFirstRow, Qt::AlignCenter);
    lblHiKougeki[t]->setGeometry(x, top + 62, kColumnStep, 22);
    lblKougeki[t] = MakeLabel(this, QStringLiteral("lblKougeki%1").arg(t), QString(),
                              GothicFont(15, true), kSecondRow, Qt::AlignCenter);
    lblKougeki[t]->setGeometry(x, top + 84, kColumnStep, 22);
  }

  // The terrain box spans y 135 to 246 and the type box 256 to 367, making the panel 423 px tall.
  const int height = m_typeBox.bottom() + 56;
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  Command1->setGeometry(kWidth - 14 - 96, height - 14 - 30, 96, 30);
  // OK only hides; hide() does not pass through closeEvent, so it is not refused.
  connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
  setFixedSize(kWidth, height);
}

void UnitDataPanel::Fill(const UnitDataContent& c) {
  const QString name = QString::fromStdString(c.Name);
  // The unit's name is also the window title.
  setWindowTitle(name);
  lblName->setText(name);
  LblExp[0]->setText(QString::fromStdString(c.Experience));
  lblIdouryoku->setText(QString::fromStdString(c.MovePower));

  // The figures are drawn for the zoom, the small one once for all that show it.
  const int side = c.Side, type = c.Type;
  // The large figure shows when Figures > 0 and small figure k when k < Figures: Figures = 4 shows
  // the large one and small 1 to 3.
  ZoomPicture(imgMonita[0], [this, side, type, shown = c.Figures > 0](double ratio) {
    return shown ? BattleFigureAt(m_pics, side, type, kBigFigure, ratio) : QPixmap();
  });
  const auto small = std::make_shared<SharedPicture>([this, side, type](double ratio) {
    return BattleFigureAt(m_pics, side, type, kSmallFigure, ratio);
  });
  for (int k = 1; k < 10; ++k) {
    // Each lambda holds a copy of the shared pointer, which keeps the one picture source alive
    // while any label can still ask for it.
    ZoomPicture(imgMonita[k], [small, shown = k < c.Figures](double ratio) {
      return shown ? (*small)(ratio) : QPixmap();
    });
  }

  for (int i = 0; i < 8; ++i) {
    lblHituyou[i]->setText(QString::fromStdString(c.MoveCost[i]));
    lblKouka[i]->setText(QString::fromStdString(c.Cover[i]));
  }

  // Column o stands for opponent type o, drawn in the opponent side's picture.
  for (int o = 0; o < kUnitTypeCount; ++o) {
    ZoomPicture(m_typeHead[o], [this, side = c.OpponentSide, o](double ratio) {
      return UnitPictureAt(m_pics, side, o, 32, ratio);
    });
    // The colours match the title: AttackedBy in the first-row colour, AttackOn in the second.
    lblKougeki[o]->setText(QString::fromStdString(c.AttackOn[o]));
    lblHiKougeki[o]->setText(QString::fromStdString(c.AttackedBy[o]));
  }

  lblSyatei[0]->setText(QString::fromStdString(c.MinRange));
  lblSyatei[1]->setText(QString::fromStdString(c.MaxRange));
  const bool span = c.RangeSpan;
  // Without a span only the longest range shows, in its fixed place.
  lblSyatei[0]->setVisible(span);
  lblSyatei[2]->setVisible(span);
  // "2 - 4" reads as one group: the dash and the shortest range close up to the longest,
  // which keeps its place under the other numbers.
  // In design terms: the panel may be shown at a zoom, its fonts with it.
  const double zoom = ZoomAbove(this);
  const auto designWidth = [zoom](int shown) { return static_cast<int>(std::ceil(shown / zoom)); };
  const QRect longest = DesignGeometry(lblSyatei[1]);
  const int maxWidth =
      designWidth(lblSyatei[1]->fontMetrics().horizontalAdvance(lblSyatei[1]->text()));
  const int dashWidth =
      designWidth(lblSyatei[2]->fontMetrics().horizontalAdvance(QStringLiteral("-"))) + 6;
  // The dash ends where the range text starts: the range label's right edge + 1 is L + 20 for its
  // left edge L, so with text 10 wide and dash 7 + 6 the dash starts at L - 3.
  const int dashLeft = longest.right() + 1 - maxWidth - dashWidth;
  SetDesignGeometry(lblSyatei[2], QRect(dashLeft, longest.top(), dashWidth, longest.height()));
  // The shortest range takes the 24 px just left of the dash, right-aligned against it.
  SetDesignGeometry(lblSyatei[0], QRect(dashLeft - 24, longest.top(), 24, longest.height()));
}

void UnitDataPanel::Open() {
  // An already open panel keeps its place; it is only centred when first shown.
  if (!isVisible()) {
    CentreOnScreen(this);
    show();
  }
  raise();
  activateWindow();
  Command1->setFocus();
}

void UnitDataPanel::closeEvent(QCloseEvent* event) {
  // No close box; OK or a key hides the panel.
  event->ignore();
}

void UnitDataPanel::keyPressEvent(QKeyEvent* event) {
  // Any key hides the panel; accepting stops the key from also reaching the parent window.
  event->accept();
  hide();
}

void UnitDataPanel::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, height());
  back.setColorAt(0, QColor(236, 240, 246));
  back.setColorAt(1, QColor(214, 220, 230));
  g.fillRect(rect(), back);
  g.setPen(QPen(QColor(150, 160, 180), 1));
  g.setBrush(QColor(250, 251, 253));
  for (const QRect& r : {m_infoBox, m_terrainBox, m_typeBox})
    g.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  // The figures stand on a dark field.
  QLinearGradient field(0, m_figureBox.top(), 0, m_figureBox.bottom());
  field.setColorAt(0, QColor(58, 74, 96));
  field.setColorAt(1, QColor(30, 38, 52));
  g.setBrush(field);
  g.setPen(QPen(QColor(20, 26, 36), 1));
  // Drawn after the light boxes, with its own dark gradient brush.
  g.drawRoundedRect(QRectF(m_figureBox).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

}  // namespace vorq
