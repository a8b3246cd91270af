// The map editor in an offscreen window: painting, picking, dragging, the palette, loading
// and saving within the limits, damaged files, the unsaved-changes question, and a saved map
// read by the game's own loader.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/board_setup.h"
#include "core/cp932.h"
#include "core/game.h"
#include "core/headless_view.h"
#include "core/map_format.h"
#include "editor/form1.h"

namespace vorq {
namespace {

// A window whose dialogs answer from the test and record what they were asked.
struct Editor {
  Form1 form;
  QString openName, saveName;
  // The reply every unsaved-changes question gets unless a test sets it; left at Cancel, such a
  // question keeps the work and the window.
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  std::vector<QString> messages;
  // saveAsked counts save-dialog calls and questions counts unsaved-changes questions, so tests
  // can prove a dialog was shown, or was not, and how often.
  int saveAsked = 0, questions = 0;

  // The pictures folder goes straight to the Form1 constructor; EditPictures passes an empty
  // temporary folder here to get the coloured squares instead of the tile pictures.
  explicit Editor(const QString& pictures = QString()) : form(pictures) {
    // Each hook replaces a real dialog with a lambda that reads or bumps this Editor's fields, so
    // the object must outlive the form's use of the hooks; an empty openName or saveName plays the
    // part of a cancelled dialog.
    form.AskOpenFileName = [this] { return openName; };
    form.AskSaveFileName = [this] {
      ++saveAsked;
      return saveName;
    };
    form.ShowMessage = [this](const QString& text) { messages.push_back(text); };
    form.AskSaveChanges = [this] {
      ++questions;
      return answer;
    };
  }
  // CellRect gives the cell's square in design pixels at 100 %, and its centre is a point that
  // CellAt maps back to the same cell.
  QPoint Centre(int cell) const { return MapBoard::CellRect(cell).center(); }
};

// The event is built by hand so that the changed button and the held set can differ, as in the
// chord cases; sendEvent delivers it at once, so the editor has already acted when Press returns.
void Press(QWidget* w, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
// A move carries no changed button; only the held set tells the editor whether a drag paints,
// picks or does nothing.
void Move(QWidget* w, QPoint p, Qt::MouseButtons held) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
// After a release no button is reported held.
void Release(QWidget* w, QPoint p, Qt::MouseButton button) {
  QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), button, Qt::NoButton,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// An unreadable file gives an empty array, so a comparison with expected bytes fails instead of
// stopping the test run.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// ASSERT_TRUE in a void helper returns from the helper only; the test goes on. The QFile closes
// when it leaves scope, so the bytes are on disk before the caller reads or loads them.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(EditWindow, StartsEmptyWithItsNamesAndLayout) {
  Editor e;
  EXPECT_EQ(e.form.windowTitle(), QStringLiteral("名称未定：Vorq MapEdit"));
  EXPECT_EQ(e.form.MapName(), QStringLiteral("新たなる戦場"));
  EXPECT_EQ(e.form.Label1->text(), QStringLiteral("マップ名"));
  EXPECT_EQ(e.form.Command1->text(), QStringLiteral("ロード"));
  EXPECT_EQ(e.form.Command2->text(), QStringLiteral("セーブ"));
  EXPECT_EQ(e.form.CurrentTerrain(), 0);
  EXPECT_FALSE(e.form.IsModified());
  // Every one of the 300 cells starts as code 0.
  for (int t : e.form.Terrain()) EXPECT_EQ(t, 0);
  // The palette: four rows of three, 0 1 2 / 3 4 11 / 5 6 7 / 8 9 10.
  const int rows[4][3] = {{0, 1, 2}, {3, 4, 11}, {5, 6, 7}, {8, 9, 10}};
  // Within a row every picture shares the first one's top and lies right of its left neighbour;
  // each row lies below the one before and keeps its column's left edge.
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 3; ++k) {
      const QRect g = e.form.imgTikei[rows[r][k]]->geometry();
      const QRect first = e.form.imgTikei[rows[r][0]]->geometry();
      // For the first row the index falls back to row 0, but above is only compared when r > 0.
      const QRect above = e.form.imgTikei[rows[r > 0 ? r - 1 : 0][k]]->geometry();
      EXPECT_EQ(g.top(), first.top()) << rows[r][k];
      if (k > 0) {
        EXPECT_GT(g.left(), e.form.imgTikei[rows[r][k - 1]]->geometry().left());
      }
      if (r > 0) {
        EXPECT_GT(g.top(), above.top());
        EXPECT_EQ(g.left(), above.left());
      }
    }
  }
}

// Both file dialogs show the type as "マップファイル *.tvm" and list only *.tvm files.
TEST(EditWindow, ShowsTheGamesIconAndTakesNamesAsLongAsTheGameKeeps) {
  Editor e;  // the pictures beside the program
  EXPECT_FALSE(e.form.windowIcon().isNull());
  // '島' is one UTF-16 unit, so 300 of them give a 300-long QString that MapName must cut to
  // kMaxNameLength.
  e.form.txtMapName->setText(QString(300, QChar(u'島')));
  EXPECT_EQ(e.form.MapName().size(), mapfile::kMaxNameLength);
}

TEST(EditWindow, FileDialogsShowTheMapFileFilter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WriteAll(dir.filePath(QStringLiteral("a.tvm")), "x\r\n");
  WriteAll(dir.filePath(QStringLiteral("b.txt")), "x\r\n");
  QFileDialog dialog(nullptr, QString(), dir.path());
  // Qt's own dialog is forced so that its child widgets exist and can be found by name and type
  // below.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  Form1::ConfigureFileDialog(dialog);
  // The stored filter keeps its parenthesised pattern while the type box shows the text without
  // it, and the model filters on the bare pattern.
  EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("マップファイル *.tvm (*.tvm)")});
  const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 1);
  EXPECT_EQ(types->itemText(0), QStringLiteral("マップファイル *.tvm"));
  const auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nameFilters(), QStringList{QStringLiteral("*.tvm")});
}

// Cell n lies in column n % 20 and row n / 20, with x = (19 - column) * 32 and y = (14 - row) *
// 32, plus 16 in even columns. Cell 20: column 0, row 1, so x = 608 and y = 13 * 32 + 16 = 432.
// Cell 281: column 1, row 14, so x = 576 and y = 0.
TEST(EditWindow, BoardGeometryPutsCellZeroBottomRightAndRaisesOddColumns) {
  struct Case {
    int cell, x, y;
  };
  // 480 twips are 32 pixels: cell 0 at 19 x 32, 14.5 x 32.
  const Case cases[] = {{0, 608, 464},  {1, 576, 448}, {19, 0, 448}, {20, 608, 432},
                        {280, 608, 16}, {281, 576, 0}, {299, 0, 0},  {298, 32, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(MapBoard::CellRect(c.cell), QRect(c.x, c.y, 32, 32)) << c.cell;
    EXPECT_EQ(MapBoard::CellAt(QPoint(c.x, c.y)), c.cell) << c.cell;
    // The pixel at +31 is the last one inside the 32-pixel square, so both edges of every case are
    // checked.
    EXPECT_EQ(MapBoard::CellAt(QPoint(c.x + 31, c.y + 31)), c.cell) << c.cell;
  }
  EXPECT_EQ(MapBoard::CellAt(QPoint(608, 10)), -1);   // above an even column's top cell
  EXPECT_EQ(MapBoard::CellAt(QPoint(576, 490)), -1);  // below an odd column's bottom cell
  // x = 640 lies just past the rightmost column, which covers 608 to 639.
  EXPECT_EQ(MapBoard::CellAt(QPoint(640, 100)), -1);
  // Every cell is found at its own centre.
  for (int cell = 0; cell < 300; ++cell)
    ASSERT_EQ(MapBoard::CellAt(MapBoard::CellRect(cell).center()), cell);
}

// A fresh Editor for each case keeps one case's painting or picking from leaking into the next.
TEST(EditWindow, ButtonsPaintPickOrDoNothing) {
  struct Case {
    const char* what;
    Qt::MouseButton button;
    Qt::MouseButtons held;
    int cellAfter, currentAfter;
  };
  // Cell 45 holds forest, the current terrain is sea.
  const Case cases[] = {
      {"left paints", Qt::LeftButton, Qt::LeftButton, 3, 3},
      {"right picks", Qt::RightButton, Qt::RightButton, 1, 1},
      {"middle: nothing", Qt::MiddleButton, Qt::MiddleButton, 1, 3},
      {"left with right held: nothing", Qt::LeftButton, Qt::LeftButton | Qt::RightButton, 1, 3},
      {"right with left held: nothing", Qt::RightButton, Qt::LeftButton | Qt::RightButton, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e;
    e.form.SetCell(45, 1);
    e.form.ChooseTerrain(3);
    Press(e.form.imgMap, e.Centre(45), c.button, c.held);
    Release(e.form.imgMap, e.Centre(45), c.button);
    EXPECT_EQ(e.form.Terrain()[45], c.cellAfter);
    EXPECT_EQ(e.form.CurrentTerrain(), c.currentAfter);
    // The neighbouring cell stays plain, so a press touches only the cell under it.
    EXPECT_EQ(e.form.Terrain()[44], 0);
  }
}

// QTest builds its own press and release events; this checks that the editor reads them the same
// way as the hand-built ones.
TEST(EditWindow, QTestClicksPaintAndPick) {
  Editor e;
  e.form.ChooseTerrain(11);
  QTest::mouseClick(e.form.imgMap, Qt::LeftButton, Qt::NoModifier, e.Centre(150));
  EXPECT_EQ(e.form.Terrain()[150], 11);
  e.form.SetCell(151, 4);
  QTest::mouseClick(e.form.imgMap, Qt::RightButton, Qt::NoModifier, e.Centre(151));
  EXPECT_EQ(e.form.CurrentTerrain(), 4);
}

// Row 7 is cells 140 to 159: cell 140 is column 0 on the right and cell 159 column 19 on the left.
// The second move goes from 159 down to cell 19, the bottom cell of column 19.
TEST(EditWindow, FastLeftDragPaintsEveryCellCrossed) {
  Editor e;
  e.form.ChooseTerrain(2);
  // From the rightmost to the leftmost cell of row 7 in a single move event, then down the
  // leftmost column in another.
  Press(e.form.imgMap, e.Centre(140), Qt::LeftButton, Qt::LeftButton);
  // This single event jumps nineteen cells, so the editor has to fill in the cells between the
  // last point and this one.
  Move(e.form.imgMap, e.Centre(159), Qt::LeftButton);
  Move(e.form.imgMap, e.Centre(19), Qt::LeftButton);
  Release(e.form.imgMap, e.Centre(19), Qt::LeftButton);
  for (int c = 0; c < 20; ++c) EXPECT_EQ(e.form.Terrain()[140 + c], 2) << 140 + c;
  // Cells 19 + 20 * r for r from 0 to 7 are the left column from the bottom up to cell 159.
  for (int r = 0; r <= 7; ++r) EXPECT_EQ(e.form.Terrain()[19 + 20 * r], 2) << r;
  // Nothing else was painted; moving without a button paints nothing.
  Move(e.form.imgMap, e.Centre(0), Qt::NoButton);
  Move(e.form.imgMap, e.Centre(299), Qt::NoButton);
  int painted = 0;
  for (int t : e.form.Terrain()) painted += t == 2;
  // The twenty cells of row 7, plus cells 19, 39, ..., 139 below cell 159, which counts only once:
  // 27.
  EXPECT_EQ(painted, 20 + 7);
}

TEST(EditWindow, DiagonalDragLeavesNoGap) {
  Editor e;
  e.form.ChooseTerrain(1);
  // (2, 2) falls in cell 299 at (0, 0), and (637, 493) falls in cell 0, whose square spans 608 to
  // 639 and 464 to 495.
  Press(e.form.imgMap, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
  Move(e.form.imgMap, QPoint(637, 493), Qt::LeftButton);
  // Every column is reached by the stroke from the top left to the bottom right corner.
  for (int col = 0; col < 20; ++col) {
    bool any = false;
    // col is the cell-number column, so column 0 is the rightmost on screen.
    for (int row = 0; row < 15; ++row) any = any || e.form.Terrain()[col + 20 * row] == 1;
    EXPECT_TRUE(any) << col;
  }
  // The painted cells form one unbroken chain of neighbours from corner to corner.
  const auto& t = e.form.Terrain();
  ASSERT_EQ(t[299], 1);
  ASSERT_EQ(t[0], 1);
  // A breadth-first walk from cell 299 over painted neighbours; reached doubles as the queue and
  // grows while the loop runs.
  std::vector<int> reached{299};
  std::array<bool, 300> seen{};
  seen[299] = true;
  for (size_t i = 0; i < reached.size(); ++i) {
    const int a = reached[i], col = a % 20, row = a / 20;
    const int up = col % 2;  // odd columns touch the row above at their sides
    // Same column one row up or down; in the two side columns, rows r - 1 and r for an even
    // column, and r and r + 1 for an odd one. Odd cell row 5 spans y 288 to 319, the even cells of
    // rows 5 and 6 span 304 to 335 and 272 to 303, so both touch it.
    const int sides[6][2] = {{0, 1}, {0, -1}, {-1, up - 1}, {-1, up + 0}, {1, up - 1}, {1, up + 0}};
    for (const auto& d : sides) {
      const int c = col + d[0], r = row + d[1];
      // Neighbours off the 20 x 15 board are skipped.
      if (c < 0 || c >= 20 || r < 0 || r >= 15) continue;
      const int b = c + 20 * r;
      if (!seen[b] && t[b] == 1) {
        seen[b] = true;
        reached.push_back(b);
      }
    }
  }
  // Reaching cell 0 means the stroke has no break between its two corners.
  EXPECT_TRUE(seen[0]);
}

TEST(EditWindow, RightDragPicksEachCrossedCellInTurn) {
  Editor e;
  e.form.SetCell(100, 1);  // forest
  e.form.SetCell(101, 3);  // sea, to its left
  std::vector<int> picked;
  Press(e.form.imgMap, e.Centre(100), Qt::RightButton, Qt::RightButton);
  // The current terrain is read right after the press and again after the move, so each step's
  // pick is seen on its own.
  picked.push_back(e.form.CurrentTerrain());
  Move(e.form.imgMap, e.Centre(101), Qt::RightButton);
  picked.push_back(e.form.CurrentTerrain());
  EXPECT_EQ(picked, (std::vector<int>{1, 3}));
  EXPECT_EQ(e.form.Terrain()[100], 1);  // picking changes no cell
  // After picking, the current-terrain picture shows something.
  EXPECT_FALSE(e.form.imgHyouji->pixmap().isNull());
}

TEST(EditWindow, PaletteAndKeysChooseTheTerrain) {
  Editor e;
  for (int code = 0; code < 12; ++code) {
    // A left click on palette picture code selects that code, and the shown picture matches the
    // palette picture pixel for pixel.
    QTest::mouseClick(e.form.imgTikei[code], Qt::LeftButton);
    EXPECT_EQ(e.form.CurrentTerrain(), code);
    EXPECT_EQ(e.form.imgHyouji->pixmap().toImage(), e.form.imgTikei[code]->pixmap().toImage());
  }
  // The loop ended on code 11; a right click on the palette leaves it.
  QTest::mouseClick(e.form.imgTikei[4], Qt::RightButton);
  EXPECT_EQ(e.form.CurrentTerrain(), 11);
  // 0 to 9 choose codes 0 to 9, and A and B choose 10 and 11, as the digits in the map file.
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_0, 0},  {Qt::Key_7, 7},  {Qt::Key_9, 9},
                                          {Qt::Key_A, 10}, {Qt::Key_B, 11}, {Qt::Key_3, 3}};
  for (auto [key, code] : keys) {
    QTest::keyClick(&e.form, key);
    EXPECT_EQ(e.form.CurrentTerrain(), code) << code;
  }
  // C is no terrain key, so the last choice, 3, stays.
  QTest::keyClick(&e.form, Qt::Key_C);
  EXPECT_EQ(e.form.CurrentTerrain(), 3);
}

// A map with every code, 25 cities and 10 factories.
std::array<int, 300> FullMap() {
  // Natural codes cycle with a row offset: cell 21 gives (147 + 1) % 6 = 4, which picks code 4.
  // Cities at 0, 12, ..., 288 cycle through 5, 6, 7; factories at 5, 17, ..., 113 cycle through 8,
  // 9, 10. The two sets never share a cell, since one is 0 and the other 5 modulo 12.
  std::array<int, 300> t{};
  const int natural[] = {0, 1, 2, 3, 4, 11};
  for (int c = 0; c < 300; ++c) t[c] = natural[(c * 7 + c / 20) % 6];
  for (int i = 0; i < 25; ++i) t[i * 12] = 5 + i % 3;
  for (int i = 0; i < 10; ++i) t[i * 12 + 5] = 8 + i % 3;
  return t;
}

void Paint(Form1& form, const std::array<int, 300>& t) {
  for (int c = 0; c < 300; ++c) form.SetCell(c, t[c]);
}

TEST(EditFiles, SaveAndLoadGiveBackEveryCodeAndTheName) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mine.tvm"));
  const auto map = FullMap();
  Editor e;
  Paint(e.form, map);
  // The comma sits inside the name, so the file format must keep it as part of the name line.
  e.form.txtMapName->setText(QStringLiteral("北の島,南の島"));
  EXPECT_TRUE(e.form.IsModified());
  EXPECT_TRUE(e.form.windowTitle().startsWith(QStringLiteral("*")));
  e.saveName = path;
  // Clicking the save button goes through AskSaveFileName, which gives back saveName.
  QTest::mouseClick(e.form.Command2, Qt::LeftButton);
  EXPECT_TRUE(e.messages.empty());
  EXPECT_FALSE(e.form.IsModified());
  EXPECT_EQ(e.form.windowTitle(), QStringLiteral("mine.tvm：北の島,南の島：Vorq MapEdit"));

  // On disk: CP932, CR LF, the name and 15 lines of capital digits, column 19 first.
  const QByteArray bytes = ReadAll(path);
  const std::string text = Cp932ToUtf8(std::string_view(bytes.constData(), bytes.size()));
  EXPECT_EQ(text.substr(0, text.find('\r')), "北の島,南の島");
  // Sixteen CR LF pairs, the name line and 15 rows; an equal count of bare LF bytes shows no line
  // ends in LF alone.
  EXPECT_EQ(bytes.count("\r\n"), 16);
  EXPECT_EQ(bytes.count('\n'), 16);
  const auto lines = QString::fromStdString(text).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 16);
  static const char kDigits[] = "0123456789AB";
  // The first grid line is the top row, 14, whose first character is column 19, cell 299; the last
  // line's character 19 is column 0 of row 0, cell 0.
  EXPECT_EQ(lines[1].at(0), QLatin1Char(kDigits[map[299]]));
  EXPECT_EQ(lines[15].at(19), QLatin1Char(kDigits[map[0]]));

  Editor f;
  f.openName = path;
  // The second window loads through the load button, which asks AskOpenFileName for openName.
  QTest::mouseClick(f.form.Command1, Qt::LeftButton);
  EXPECT_TRUE(f.messages.empty());
  EXPECT_EQ(f.form.Terrain(), map);
  EXPECT_EQ(f.form.MapName(), QStringLiteral("北の島,南の島"));
  EXPECT_EQ(f.form.windowTitle(), QStringLiteral("mine.tvm：北の島,南の島：Vorq MapEdit"));
  EXPECT_FALSE(f.form.IsModified());
}

TEST(EditFiles, TheLimitsAreCheckedAfterTheFileIsChosen) {
  struct Case {
    const char* what;
    int blueCities, redCities, neutralCities, factories;
    const char* message;  // nullptr: saved
  };
  // Cities of all three colours count together: 9 + 8 + 8 = 25 is allowed, 9 + 9 + 8 = 26 is
  // refused. Factories cycle through codes 8, 9 and 10.
  const Case cases[] = {
      {"25 cities and 10 factories save", 9, 8, 8, 10, nullptr},
      {"a 26th city", 0, 0, 26, 0, "都市が多すぎます。25個以下にしてください"},
      {"9 BLUE, 9 RED and 8 neutral cities", 9, 9, 8, 1,
       "都市が多すぎます。25個以下にしてください"},
      {"an 11th factory", 1, 1, 0, 11, "工場が多すぎます。10個以下にしてください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limit.tvm"));
    // The file already holds other bytes, so a refused save is seen to leave it as it was.
    WriteAll(path, "old\r\n");
    Editor e;
    int cell = 0;
    for (int i = 0; i < c.blueCities; ++i) e.form.SetCell(cell++, 6);
    for (int i = 0; i < c.redCities; ++i) e.form.SetCell(cell++, 7);
    for (int i = 0; i < c.neutralCities; ++i) e.form.SetCell(cell++, 5);
    for (int i = 0; i < c.factories; ++i) e.form.SetCell(cell++, 8 + i % 3);
    // A cancelled dialog: no message, nothing written.
    e.saveName.clear();
    // The empty saveName makes the dialog count as cancelled.
    EXPECT_FALSE(e.form.Save());
    EXPECT_TRUE(e.messages.empty());
    e.saveName = path;
    const bool saved = e.form.Save();
    // The dialog was asked both times, refused cases too: the limits are checked only after a file
    // name is chosen.
    EXPECT_EQ(e.saveAsked, 2);
    if (c.message) {
      EXPECT_FALSE(saved);
      ASSERT_EQ(e.messages.size(), 1u);
      EXPECT_EQ(e.messages[0], QString::fromUtf8(c.message));
      EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
      // A refused save keeps the unsaved mark and the untitled name in the title.
      EXPECT_EQ(e.form.windowTitle(), QStringLiteral("*名称未定：Vorq MapEdit"));
      EXPECT_TRUE(e.form.IsModified());
    } else {
      EXPECT_TRUE(saved);
      EXPECT_TRUE(e.messages.empty());
      EXPECT_NE(ReadAll(path), QByteArray("old\r\n"));
    }
  }
}

TEST(EditFiles, ADamagedFileLoadsWhatItCanWithTheMessage) {
  struct Case {
    const char* what;
    QByteArray grid;  // after the name line
    bool message;
    int cell299, cell0, cell140;
  };
  // The first grid line is row 14: cell 299 is B (11) and cell 280 is A (10). The last line is row
  // 0 with B (11) at cell 0. Cell 140, row 7, falls in the repeated 1 lines.
  const QByteArray full = QByteArray("B000000000000000000A\r\n") +
                          QByteArray("11111111111111111111\r\n").repeated(13) +
                          QByteArray("2222222222222222222B\r\n");
  // Short lines leave their missing columns plain: a 10-character line covers columns 19 to 10, so
  // cell 140 in column 0 stays 0, and the 19-character bottom line misses cell 0.
  const Case cases[] = {
      {"well formed", full, false, 11, 11, 1},
      {"lower case", full.toLower(), false, 11, 11, 1},
      {"only two rows: the rest is plain",
       QByteArray("B000000000000000000A\r\n") + QByteArray("44444444444444444444\r\n"), true, 11, 0,
       0},
      {"codes C to F are plain",
       QByteArray("C000000000000000000F\r\n") +
           QByteArray("11111111111111111111\r\n").repeated(13) +
           QByteArray("2222222222222222222B\r\n"),
       true, 0, 11, 1},
      {"short lines and other characters are plain without a message",
       QByteArray("x\r\n") + QByteArray("1111111111\r\n").repeated(13) +
           QByteArray("2222222222222222222\r\n"),
       false, 0, 0, 0},
      {"no grid at all", QByteArray(), true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.tvm"));
    WriteAll(path, QByteArray::fromStdString(Utf8ToCp932("壊れた地図\r\n")) + c.grid);
    Editor e;
    // Cells 0 and 140 start as 9, so a loaded 0 there is seen; they also make the board unsaved,
    // and the No answer discards them.
    e.form.SetCell(0, 9);
    e.form.SetCell(140, 9);
    e.answer = QMessageBox::No;
    e.openName = path;
    EXPECT_TRUE(e.form.Load());
    EXPECT_EQ(e.questions, 1);  // the painted cells were unsaved
    EXPECT_EQ(e.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(e.messages[0], QStringLiteral("不正なマップファイルが指定されました。"));
    }
    EXPECT_EQ(e.form.Terrain()[299], c.cell299);
    EXPECT_EQ(e.form.Terrain()[0], c.cell0);
    EXPECT_EQ(e.form.Terrain()[140], c.cell140);
    // Whatever the file holds, each loaded code is within 0 to 11.
    for (int t : e.form.Terrain()) EXPECT_TRUE(t >= 0 && t <= 11);
    EXPECT_EQ(e.form.MapName(), QStringLiteral("壊れた地図"));
    EXPECT_EQ(e.form.windowTitle(), QStringLiteral("bad.tvm：壊れた地図：Vorq MapEdit"));
  }
  // A file that cannot be read at all, or is far too large to be a map, changes nothing.
  QTemporaryDir dir;
  const QString huge = dir.filePath(QStringLiteral("huge.tvm"));
  // A well-formed map followed by kMaxFileBytes more bytes is over the size limit whatever the
  // limit's value.
  WriteAll(huge, QByteArray::fromStdString(Utf8ToCp932("大きすぎる地図\r\n")) + full +
                     QByteArray(static_cast<int>(mapfile::kMaxFileBytes), '0'));
  for (const QString& path : {QStringLiteral("/nonexistent/folder/none.tvm"), huge}) {
    SCOPED_TRACE(path.toStdString());
    Editor e;
    e.form.SetCell(7, 4);
    e.answer = QMessageBox::No;
    e.openName = path;
    EXPECT_FALSE(e.form.Load());
    EXPECT_EQ(e.messages.size(), 1u);
    // A failed load leaves the board and the unsaved flag untouched.
    EXPECT_EQ(e.form.Terrain()[7], 4);
    EXPECT_TRUE(e.form.IsModified());
  }
}

TEST(EditFiles, AMapSavedByEditLoadsInTheGameWithTheSameTerrain) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("played.tvm"));
  const auto map = FullMap();
  Editor e;
  Paint(e.form, map);
  ASSERT_TRUE(e.form.SaveFile(path));

  // The game's reader, as it reads map files.
  const QByteArray bytes = ReadAll(path);
  const auto contents =
      mapfile::Parse(Cp932ToUtf8(std::string_view(bytes.constData(), bytes.size())),
                     mapfile::MissingRows::RepeatLastLine);
  EXPECT_FALSE(contents.Damaged);
  EXPECT_EQ(contents.Terrain, map);
  EXPECT_EQ(contents.Name, "新たなる戦場");

  // And the whole way through the game's loader and board set-up.
  HeadlessView view;
  Random rng;
  // The game is built around a view that only records messages, and the test program's folder.
  Game game(view, rng, QCoreApplication::applicationDirPath().toStdString());
  game.S.MapFile = path.toStdString();
  LoadMapFile(game, "新たなる戦場");
  // An empty message list shows the game's loader raised no complaint about the editor's file.
  EXPECT_TRUE(view.Messages.empty());
  for (int c = 0; c < 300; ++c) ASSERT_EQ(game.S.Terrain[c], map[c]) << c;
  // Cities and factories summed over the three counts match the 25 and 10 that FullMap places.
  EXPECT_EQ(game.S.CityCount[0] + game.S.CityCount[1] + game.S.CityCount[2], 25);
  EXPECT_EQ(game.S.FactoryCount[0] + game.S.FactoryCount[1] + game.S.FactoryCount[2], 10);
}

TEST(EditFiles, EveryPresetMapLoadsAndSavesUnchanged) {
  // The preset maps are read from the data folder beside the test program.
  const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/data/");
  const std::array<std::pair<const char*, const char*>, 6> maps = {{
      {"Hantou.tvm", "半島での戦い"},
      {"Kasen.tvm", "河川の攻防"},
      {"Futago.tvm", "双子の島"},
      {"Sangaku.tvm", "山岳回廊"},
      {"Daiheigen.tvm", "大平原"},
      {"Mori.tvm", "森の迷路"},
  }};
  QTemporaryDir dir;
  for (const auto& [file, name] : maps) {
    SCOPED_TRACE(file);
    const QString original = data + QString::fromUtf8(file);
    const QString copy = dir.filePath(QString::fromUtf8(file));
    Editor e;
    ASSERT_TRUE(e.form.LoadFile(original));
    EXPECT_TRUE(e.messages.empty());
    EXPECT_EQ(e.form.MapName(), QString::fromUtf8(name));
    ASSERT_TRUE(e.form.SaveFile(copy));
    const QByteArray saved = ReadAll(copy);
    // Both reads return empty on failure, so this stops an equal pair of failed reads from passing
    // as equal files.
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved, ReadAll(original));
  }
}

TEST(EditSafety, UnsavedChangesAreMarkedAndAskedAbout) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("work.tvm"));
  struct Case {
    const char* what;
    QMessageBox::StandardButton answer;
    bool closes, saved;
  };
  const Case cases[] = {
      {"yes saves and closes", QMessageBox::Yes, true, true},
      {"no discards and closes", QMessageBox::No, true, false},
      {"cancel keeps editing", QMessageBox::Cancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is removed each round, so whether it exists afterwards shows what this case's
    // answer did.
    QFile::remove(path);
    Editor e;
    e.saveName = path;
    e.form.show();
    EXPECT_EQ(e.form.windowTitle(), QStringLiteral("名称未定：Vorq MapEdit"));
    QTest::mouseClick(e.form.imgMap, Qt::LeftButton, Qt::NoModifier, e.Centre(3));
    // Painting code 0 on a plain cell changes nothing, so the board stays unmodified; only changed
    // content marks it.
    EXPECT_FALSE(e.form.IsModified());  // painting plain on plain changes nothing
    e.form.ChooseTerrain(5);
    QTest::mouseClick(e.form.imgMap, Qt::LeftButton, Qt::NoModifier, e.Centre(3));
    EXPECT_TRUE(e.form.IsModified());
    EXPECT_EQ(e.form.windowTitle(), QStringLiteral("*名称未定：Vorq MapEdit"));
    e.answer = c.answer;
    // close() returns whether the window shut; the close asks AskSaveChanges once and acts on the
    // answer.
    EXPECT_EQ(e.form.close(), c.closes);
    EXPECT_EQ(e.questions, 1);
    EXPECT_EQ(QFile::exists(path), c.saved);
    if (c.saved) {
      EXPECT_EQ(e.form.windowTitle(), QStringLiteral("work.tvm：新たなる戦場：Vorq MapEdit"));
    }
  }
  // Saved work closes without a question; a refused save keeps the window open.
  Editor e;
  e.saveName = path;
  e.form.show();
  // One factory is within the limits, so this save goes through and leaves nothing unsaved.
  e.form.SetCell(0, 8);
  ASSERT_TRUE(e.form.Save());
  EXPECT_TRUE(e.form.close());
  EXPECT_EQ(e.questions, 0);
  Editor f;
  f.saveName = path;
  f.form.show();
  // Twenty-six cities exceed the limit, so the save the Yes answer starts is refused with one
  // message and the window stays open.
  for (int cell = 0; cell < 26; ++cell) f.form.SetCell(cell, 5);
  f.answer = QMessageBox::Yes;
  EXPECT_FALSE(f.form.close());
  EXPECT_EQ(f.messages.size(), 1u);
  // Loading over unsaved work asks too; Cancel keeps the board and asks for no file.
  Editor g;
  g.form.SetCell(9, 3);
  g.answer = QMessageBox::Cancel;
  g.openName = path;
  // Load returns false and no file is read, though openName points at the file saved above.
  EXPECT_FALSE(g.form.Load());
  EXPECT_EQ(g.form.Terrain()[9], 3);
  // The name box counts as work too.
  Editor h;
  // Typing one character into the name box marks the work as changed.
  QTest::keyClicks(h.form.txtMapName, QStringLiteral("x"));
  EXPECT_TRUE(h.form.IsModified());
}

TEST(EditSafety, AFailedWriteIsReportedAndKeepsTheWork) {
  Editor e;
  e.form.SetCell(0, 1);
  // The folder does not exist, so the write fails after a name was chosen.
  e.saveName = QStringLiteral("/nonexistent/folder/map.tvm");
  EXPECT_FALSE(e.form.Save());
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_TRUE(e.form.IsModified());
  EXPECT_EQ(e.form.windowTitle(), QStringLiteral("*名称未定：Vorq MapEdit"));
}

TEST(EditPictures, MissingPicturesAreDrawnAsColouredSquares) {
  QTemporaryDir empty;
  Editor e(empty.path());
  // Each of the twelve codes gets a 32 x 32 picture, though the folder holds no pictures.
  for (int code = 0; code < 12; ++code) {
    const QPixmap p = e.form.imgTikei[code]->pixmap();
    EXPECT_EQ(p.size(), QSize(32, 32));
  }
  // The stand-ins differ from one another.
  EXPECT_NE(e.form.imgTikei[0]->pixmap().toImage(), e.form.imgTikei[3]->pixmap().toImage());
  EXPECT_NE(e.form.imgTikei[6]->pixmap().toImage(), e.form.imgTikei[7]->pixmap().toImage());
  // The board shows a cell's picture where it stands.
  e.form.SetCell(0, 3);
  // grab renders the board widget; the cell-0 square is compared after converting it to the
  // palette picture's format, since the two images may be stored differently.
  const QImage board = e.form.imgMap->grab().toImage();
  const QImage sea = e.form.imgTikei[3]->pixmap().toImage();
  EXPECT_EQ(board.copy(MapBoard::CellRect(0)).convertToFormat(sea.format()), sea);
}

}  // namespace
}  // namespace vorq

int main(int argc, char** argv) {
  // The platform must be set before the QApplication is built; a value already in the environment
  // wins over offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The editor's settings kept apart from the user's own, one folder per test process.
  QTemporaryDir config;
  // config is destroyed only after main returns, so the folder lasts through every test and is
  // removed at the end.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
