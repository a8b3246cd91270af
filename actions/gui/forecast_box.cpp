/*
 * Builds the 戦闘予測 group box and fills it from a HoverForecast. The box holds a three-column loss
 * table with row heads, a strike-back line and a word-wrapped reach message, all placed in design
 * pixels. For an attack, Show fills the six numbers and shows the table. In the other cases it
 * hides the table and the strike-back line and moves the reach message up into their place. The
 * box stays hidden from construction until Show receives something other than Kind::None.
 */
#include "actions/gui/forecast_box.h"

#include <QLabel>

#include "core/gui/app_fonts.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

constexpr int kRow = 16;
constexpr int kHeadWidth = 34;  // the column of row heads

// Every table cell is centred white Gothic 12 text on a transparent background.
QLabel* Cell(QWidget* parent, const QString& text, const QRect& where, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(where);
  l->setFont(GothicFont(12, bold));
  l->setAlignment(Qt::AlignCenter);
  l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return l;
}

QString Loss(int points) {
  return QString::number(points);
}

}  // namespace

ForecastBox::ForecastBox(int width, QWidget* parent)
    : QGroupBox(QStringLiteral("戦闘予測"), parent) {
  setObjectName("fraYosoku");
  setFont(MinchoFont(13, false));
  setFixedSize(width, kHeight);
  setStyleSheet(
      QStringLiteral("QGroupBox { color: white; background: rgb(24, 24, 32); border: 1px solid "
                     "rgba(255,255,255,160); margin-top: 9px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"));

  // Four pixels of margin on each side and the head column come off first. A width of 120 gives
  // columns of (120−8−34)/3 = 26 pixels, and the remainder of the division stays unused at the
  // right.
  const int column = (width - 8 - kHeadWidth) / 3;
  m_table = new QWidget(this);
  // The table starts at y 20, below the caption, and is three rows high.
  m_table->setGeometry(4, 20, width - 8, 3 * kRow);
  Cell(m_table, QStringLiteral("損害"), QRect(0, 0, kHeadWidth, kRow));
  const QString heads[3] = {QStringLiteral("最小"), QStringLiteral("予想"), QStringLiteral("最大")};
  for (int k = 0; k < 3; ++k)
    Cell(m_table, heads[k], QRect(kHeadWidth + k * column, 0, column, kRow));
  Cell(m_table, QStringLiteral("味方"), QRect(0, kRow, kHeadWidth, kRow));
  Cell(m_table, QStringLiteral("敵"), QRect(0, 2 * kRow, kHeadWidth, kRow));
  for (int k = 0; k < 3; ++k) {
    lblOwnLoss[static_cast<size_t>(k)] =
        Cell(m_table, QString(), QRect(kHeadWidth + k * column, kRow, column, kRow), true);
    lblOwnLoss[static_cast<size_t>(k)]->setObjectName(QStringLiteral("lblOwnLoss%1").arg(k));
    lblEnemyLoss[static_cast<size_t>(k)] =
        Cell(m_table, QString(), QRect(kHeadWidth + k * column, 2 * kRow, column, kRow), true);
    lblEnemyLoss[static_cast<size_t>(k)]->setObjectName(QStringLiteral("lblEnemyLoss%1").arg(k));
  }

  // The strike-back line sits 4 pixels under the table, and the two-row reach text starts at 20 +
  // 64 + 6 = 90.
  lblHangeki = Cell(this, QString(), QRect(4, 20 + 3 * kRow + 4, width - 8, kRow));
  lblHangeki->setObjectName("lblHangeki");
  lblReach = Cell(this, QString(), QRect(4, 20 + 4 * kRow + 6, width - 8, 2 * kRow));
  lblReach->setObjectName("lblReach");
  lblReach->setWordWrap(true);
  hide();
}

void ForecastBox::Show(const HoverForecast& h) {
  using Kind = HoverForecast::Kind;
  // Hiding leaves the labels with their last text; only a later Show refills them.
  if (h.What == Kind::None) {
    hide();
    return;
  }
  const bool attack = h.What == Kind::Attack;
  m_table->setVisible(attack);
  lblHangeki->setVisible(attack);
  if (attack) {
    const LossForecast& own = h.Battle.Attacker;
    const LossForecast& enemy = h.Battle.Defender;
    const int ownValues[3] = {own.Lowest, own.MostLikely, own.Highest};
    const int enemyValues[3] = {enemy.Lowest, enemy.MostLikely, enemy.Highest};
    for (size_t k = 0; k < 3; ++k) {
      lblOwnLoss[k]->setText(Loss(ownValues[k]));
      lblEnemyLoss[k]->setText(Loss(enemyValues[k]));
    }
    // The battle screen's own word for an enemy that cannot answer.
    lblHangeki->setText(h.Battle.StrikesBack ? QStringLiteral("反撃あり")
                                             : QStringLiteral("反撃不能"));
    // During an attack the reach line is empty unless the unit has not moved yet.
    lblReach->setText(h.BeforeMoving ? QStringLiteral("ここから攻撃できます") : QString());
  } else if (h.BeforeMoving) {
    lblReach->setText(h.ReachableByMoving
                          ? QStringLiteral("ここからは届きません\n移動すれば届きます")
                          : QStringLiteral("ここからは届きません\n移動しても届きません"));
  } else {
    lblReach->setText(QStringLiteral("ここからは届きません"));
  }
  // Out of reach, the words take the table's place.
  QRect reach = DesignGeometry(lblReach);
  reach.moveTo(4, attack ? 20 + 4 * kRow + 6 : 22);
  SetDesignGeometry(lblReach, reach);
  show();
  raise();
}

}  // namespace vorq
