// The move area's two looks: 標準 (tiles keep their colours under a light veil, the area
// outlined, enemies in reach marked) and 反転（クラシック）; and the enemy's fire (F9) as a red
// hatched band. Own, neutral and RED cities must stay apart in every look, with and without it.

#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <cmath>
#include <cstdlib>

#include "core/settings.h"
#include "gui/gui_fixture.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

QSettings Store() {
  return QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
}

// With VORQ_SHOT_DIR set, the board is kept as a picture there (for a look by eye).
void Shot(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("VORQ_SHOT_DIR");
  if (!dir.isEmpty()) image.save(dir + QStringLiteral("/") + name);
}

// Whose a city is shows in its middle: blue, white or red buildings. (R - B) there, averaged:
// below zero for BLUE's, about zero for a neutral one, above zero for RED's.
double Tint(const QImage& image, const QRect& cell) {
  const QRect r =
      cell.adjusted(cell.width() / 4, cell.height() / 4, -cell.width() / 4, -cell.height() / 4);
  double sum = 0;
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      sum += c.red() - c.blue();
      ++n;
    }
  return sum / n;
}

// Row 2 of the board: own (BLUE) city on column 5, neutral on 8, RED on 11; the same three on
// row 6 stay as they are, for comparison with the lit or endangered ones.
std::vector<std::string> CityRows() {
  std::vector<std::string> rows = PlainBoard();
  for (const int row : {2, 6}) {
    std::string& line = rows[static_cast<size_t>(14 - row)];
    line[19 - 5] = '6';
    line[19 - 8] = '5';
    line[19 - 11] = '7';
  }
  return rows;
}
constexpr int kOwn = 45, kNeutral = 48, kRed = 51;                    // row 2
constexpr int kPlainOwn = 125, kPlainNeutral = 128, kPlainRed = 131;  // row 6

TEST(MoveArea, CitiesStayDistinguishableInEveryLookWithAndWithoutTheEnemysFire) {
  Store().remove(QString::fromLatin1(kMoveAreaKey));
  WindowGame w;
  w.StartBoard(CityRows(), {});
  BoardWidget& board = w.Board();
  const int cities[3] = {kOwn, kNeutral, kRed};
  const int plain[3] = {kPlainOwn, kPlainNeutral, kPlainRed};
  const char* names[3] = {"own", "neutral", "RED"};
  for (const int look : {kAreaStandard, kAreaClassic}) {
    w.window->SetAreaLook(look);
    double litTint[3] = {};
    for (const bool lit : {false, true}) {
      for (const bool danger : {false, true}) {
        for (const int c : cities) board.SetTile(c, board.TileCode(c), lit);
        CellSet zone;
        if (danger)
          for (const int c : cities) zone.set(static_cast<size_t>(c));
        board.SetDanger(zone);
        const QImage image = board.grab().toImage();
        const QString name = QStringLiteral("area_%1_%2_%3.png")
                                 .arg(look == kAreaClassic ? "classic" : "standard")
                                 .arg(lit ? "lit" : "plain")
                                 .arg(danger ? "F9" : "noF9");
        Shot(image, name);
        double tint[3], usual[3];
        for (int k = 0; k < 3; ++k) {
          tint[k] = Tint(image, board.Geometry().CellRect(cities[k]));
          usual[k] = Tint(image, board.Geometry().CellRect(plain[k]));
        }
        // The three apart from each other...
        for (int a = 0; a < 3; ++a)
          for (int b = a + 1; b < 3; ++b)
            EXPECT_GT(std::abs(tint[a] - tint[b]), 15)
                << name.toStdString() << ": " << names[a] << " / " << names[b];
        // ...and the enemy's fire leaves each as it was without it: a neutral city under
        // fire does not turn RED.
        if (!danger) {
          for (int k = 0; k < 3; ++k) litTint[k] = tint[k];
        } else {
          for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(tint[k], litTint[k], 3) << name.toStdString() << ": " << names[k];
        }
        // In the standard look a highlighted city keeps its colour: blue stays bluer than
        // white, and white bluer than red, as on the cities left as they are.
        if (look == kAreaStandard) {
          EXPECT_LT(tint[0], tint[1]) << name.toStdString();
          EXPECT_LT(tint[1], tint[2]) << name.toStdString();
          EXPECT_LT(usual[0], usual[1]);
          EXPECT_LT(usual[1], usual[2]);
        }
      }
    }
  }
}

TEST(MoveArea, StandardLookKeepsTheTileOutlinesTheAreaAndMarksTargets) {
  Store().remove(QString::fromLatin1(kMoveAreaKey));
  WindowGame w;
  w.StartBoard(PlainBoard(), {{45, 0, 0}, {47, 1, 0}});
  BoardWidget& board = w.Board();
  EXPECT_EQ(board.AreaLook(), kAreaStandard);
  EXPECT_TRUE(w.window->Menus().mnuHIdouHaniLook[0]->isChecked());
  const QImage before = board.grab().toImage();
  // Cells 45 and 46 side by side in the area (46 is its left neighbour), and the enemy on
  // 47 in reach.
  for (const int c : {45, 46, 47}) board.SetTile(c, board.TileCode(c), true);
  const QImage standard = board.grab().toImage();
  const QRect r46 = board.Geometry().CellRect(46);
  // The tile keeps its colour under the veil: lighter, never inverted.
  const QPoint inside = r46.center() + QPoint(0, r46.height() / 4);
  const QColor was = before.pixelColor(inside), now = standard.pixelColor(inside);
  EXPECT_GE(now.lightness(), was.lightness());
  EXPECT_GT(now.green(), now.red());  // a plain stays green
  // The outline runs on the area's edge, not between two cells of the area.
  const QColor top = standard.pixelColor(r46.center().x(), r46.top() + 1);
  EXPECT_GT(top.red(), 200);
  EXPECT_GT(top.green(), 180);
  EXPECT_LT(top.blue(), 100);
  const QRect r45 = board.Geometry().CellRect(45);
  const QColor between = standard.pixelColor(r45.left() + 1, r45.center().y() + 2);
  EXPECT_NE(between, top);
  // The enemy in reach carries a red target mark; the own unit none.
  auto redPixels = [](const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 40 && c.blue() < 40) ++n;
      }
    return n;
  };
  const QRect r47 = board.Geometry().CellRect(47);
  EXPECT_GT(redPixels(standard, r47), redPixels(before, r47) + 20);
  EXPECT_LE(redPixels(standard, r45), redPixels(before, r45) + 2);
  const QImage panelSquare = w.Panel().imgNega0->pixmap().toImage();

  // The classic look: inverted tiles, no outline and no mark; chosen in the menu and kept.
  w.window->Menus().mnuHIdouHaniLook[1]->trigger();
  EXPECT_EQ(board.AreaLook(), kAreaClassic);
  EXPECT_EQ(Store().value(QString::fromLatin1(kMoveAreaKey)).toString(), QStringLiteral("1"));
  const QImage classic = board.grab().toImage();
  const QColor inverted = classic.pixelColor(inside);
  EXPECT_EQ(inverted.rgb() & 0xffffff, ~was.rgb() & 0xffffff);
  EXPECT_NE(w.Panel().imgNega0->pixmap().toImage(), panelSquare);
  Shot(standard, QStringLiteral("area_standard_target.png"));
  Shot(classic, QStringLiteral("area_classic_target.png"));

  // The next window starts in the look stored.
  WindowGame next;
  next.StartBoard(PlainBoard(), {});
  EXPECT_EQ(next.Board().AreaLook(), kAreaClassic);
  EXPECT_TRUE(next.window->Menus().mnuHIdouHaniLook[1]->isChecked());
  Store().remove(QString::fromLatin1(kMoveAreaKey));
}

}  // namespace
}  // namespace vorq::testing
