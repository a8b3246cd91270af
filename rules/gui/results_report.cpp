/*
 * Shows the battle results as a fixed-size top-level window drawn as a paper form. The form holds
 * a coloured headline, two seven-row unit tables side by side, two three-line casualty blocks and
 * one OK button. The constructor places every label at coordinates taken from the layout
 * constants, and paintEvent draws the paper, the rotated stamp and the rules from the same
 * constants, so the two must change together. Fill copies a ResultsData snapshot into the labels;
 * Open fills, clears the closing flag, centres and shows. Title-bar closes are refused: only
 * CloseFromProgram sets the flag that lets closeEvent accept.
 */
#include "rules/gui/results_report.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/gui/pictures.h"
#include "core/gui/screen_style.h"
#include "core/gui/zoom_tree.h"

namespace vorq {

namespace {

constexpr int kWidth = 680;
constexpr int kHeight = 560;
// Two columns at x 56 and 356, each 268 wide, ending at 324 and 624, leave a gap around the centre
// line at x 340.
constexpr int kColumnLeft[2] = {56, 356};
constexpr int kColumnWidth = 268;
constexpr int kTableTop = 150;
constexpr int kRowHeight = 32;
// The casualty blocks start below the header strip and the seven rows: 150 + 30 + 224 + 12 = 416,
// so their three lines sit at 416, 438 and 460.
constexpr int kBlockTop = kTableTop + 30 + 7 * kRowHeight + 12;

const QColor kInk(38, 30, 24);
const QColor kFaintInk(110, 96, 80);

// Index order matches the numbers Fill writes: prisoners, wounded, then killed.
const char* const kCasualtyNames[3] = {"捕虜", "負傷", "戦死・行方不明"};

// The 秘 stamp drawn by hand when its picture is missing: a pale-red ring and the kanji.
QPixmap DrawnStamp(int size) {
  QPixmap p(size, size);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // An alpha of 115 keeps the stamp translucent so text over it stays readable.
  const QColor ink(230, 80, 80, 115);
  // Pen width scales with size: about 13.6 px at 300.
  g.setPen(QPen(ink, size / 22.0));
  // The ring is inset 6% on each side, 18 to 282 at 300, so the thick pen stays inside the pixmap.
  g.drawEllipse(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88));
  g.setPen(ink);
  // The character is 62% of the pixmap, 186 at size 300.
  g.setFont(MinchoFont(size * 62 / 100, true));
  g.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("秘"));
  return p;
}

}  // namespace

// Only the title hint is requested, so no close button is asked for; closeEvent still refuses any
// close that does arrive.
ResultsReport::ResultsReport(const Pictures& pictures, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pics(pictures),
      m_main(mainWindow) {
  setObjectName("frmWin");
  setWindowTitle(QStringLiteral("戦果報告書"));
  if (mainWindow != nullptr) setWindowIcon(mainWindow->windowIcon());
  setFixedSize(kWidth, kHeight);

  QPixmap paper = pictures.Load(QStringLiteral("paper.png"));
  // A missing paper leaves m_paper null, and paintEvent then draws a plain fill with a double
  // frame instead.
  if (!paper.isNull())
    m_paper = paper.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QPixmap stamp = pictures.Load(QStringLiteral("stamp.png"));
  // The stamp is always 300 px at most, whether loaded or drawn.
  m_stamp = stamp.isNull() ? DrawnStamp(300)
                           : stamp.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation);

  lblWinner = MakeLabel(this, "lblWinner", QString(), MinchoFont(34, true), kInk, Qt::AlignCenter);
  // Rich text lets Fill colour the headline's first part.
  lblWinner->setTextFormat(Qt::RichText);
  lblWinner->setGeometry(40, 34, kWidth - 80, 48);
  lblLoser = MakeLabel(this, "lblLoser", QString(), MinchoFont(17), kInk, Qt::AlignCenter);
  lblLoser->setGeometry(40, 88, kWidth - 80, 24);
  lblPlace = MakeLabel(this, "lblPlace", QString(), MinchoFont(17), kInk, Qt::AlignCenter);
  lblPlace->setGeometry(40, 112, kWidth - 80, 24);

  for (int column = 0; column < 2; ++column) {
    const int x = kColumnLeft[column];
    auto* head = MakeLabel(this, column == 0 ? "lblGekimetsu" : "lblHigai",
                           column == 0 ? QStringLiteral("撃滅数") : QStringLiteral("被害数"),
                           MinchoFont(19, true), kInk, Qt::AlignCenter);
    head->setGeometry(x, kTableTop, kColumnWidth, 28);
    for (int row = 0; row < 7; ++row) {
      // Row y runs from 180 to 372; the last row ends at 404, where paintEvent draws the last
      // rule.
      const int y = kTableTop + 30 + row * kRowHeight;
      auto* pic = new QLabel(this);
      pic->setObjectName(QStringLiteral("imgChr%1_%2").arg(row).arg(column));
      pic->setGeometry(x + 6, y, kRowHeight, kRowHeight);
      pic->setAlignment(Qt::AlignCenter);
      m_picture[row][column] = pic;
      m_name[row][column] = MakeLabel(this, QStringLiteral("lblName%1_%2").arg(row).arg(column),
                                      QString(), GothicFont(15), kInk);
      m_name[row][column]->setGeometry(x + 46, y, 140, kRowHeight);
      m_count[row][column] =
          MakeLabel(this, QStringLiteral("lblCount%1_%2").arg(row).arg(column), QString(),
                    MinchoFont(18, true), kInk, Qt::AlignRight | Qt::AlignVCenter);
      m_count[row][column]->setGeometry(x + 160, y, kColumnWidth - 170, kRowHeight);
    }
    for (int line = 0; line < 3; ++line) {
      const int y = kBlockTop + line * 22;
      auto* name = MakeLabel(this, QStringLiteral("lblCasualtyName%1_%2").arg(column).arg(line),
                             QString::fromUtf8(kCasualtyNames[line]), GothicFont(14), kFaintInk);
      name->setGeometry(x + 40, y, 130, 22);
      m_casualty[column][line] =
          MakeLabel(this, QStringLiteral("lblCasualty%1_%2").arg(column).arg(line), QString(),
                    MinchoFont(16, true), kInk, Qt::AlignRight | Qt::AlignVCenter);
      m_casualty[column][line]->setGeometry(x + 150, y, kColumnWidth - 190, 22);
    }
  }

  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  Command1->setFont(GothicFont(15, true));
  Command1->setGeometry((kWidth - 110) / 2, kHeight - 62, 110, 32);
  // With OnOk set, the owner decides when the report closes and must call CloseFromProgram itself;
  // without it the report closes at once.
  connect(Command1, &QPushButton::clicked, this, [this] {
    if (OnOk)
      OnOk();
    else
      CloseFromProgram();
  });
}

void ResultsReport::Fill(const ResultsData& data) {
  // Winner 0 gets a blue headline, any other value red; the tail keeps the default ink.
  const QString colour = data.Winner == 0 ? QStringLiteral("#0000ff") : QStringLiteral("#ff0000");
  lblWinner->setText(QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                         .arg(colour, QString::fromStdString(data.Headline).toHtmlEscaped(),
                              QString::fromStdString(data.HeadlineTail).toHtmlEscaped()));
  lblLoser->setText(QString::fromStdString(data.LoserLine));
  lblPlace->setText(QString::fromStdString(data.PlaceLine));
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 2; ++column) {
      // Each cell carries its own side and type, so a row's picture need not match its row index.
      const ResultsData::Cell& c = data.Table[row][column];
      ZoomPicture(m_picture[row][column], [this, side = c.Side, type = c.Type](double ratio) {
        return UnitPictureAt(m_pics, side, type, 32, ratio);
      });
      m_name[row][column]->setText(QString::fromStdString(c.Name));
      m_count[row][column]->setText(QString::fromStdString(c.Count));
    }
  }
  for (int block = 0; block < 2; ++block) {
    const ResultsData::Casualties& c = data.Blocks[block];
    // Example: Killed 12 shows as "12人" on the third line.
    const int numbers[3] = {c.Prisoners, c.Wounded, c.Killed};
    for (int line = 0; line < 3; ++line)
      m_casualty[block][line]->setText(QString::number(numbers[line]) + QStringLiteral("人"));
  }
}

void ResultsReport::Open(const ResultsData& data) {
  Fill(data);
  // Cleared so a report reopened after CloseFromProgram again refuses title-bar closes.
  m_closing = false;
  CentreOnScreen(this);
  show();
  raise();
  activateWindow();
  Command1->setFocus();
}

void ResultsReport::CloseFromProgram() {
  // Set before close(), which calls closeEvent before returning, so that call sees the flag.
  m_closing = true;
  close();
}

void ResultsReport::closeEvent(QCloseEvent* event) {
  // The title bar cannot close the report: only its OK (through the program) does.
  if (m_closing)
    event->accept();
  else
    event->ignore();
}

void ResultsReport::keyPressEvent(QKeyEvent* event) {
  // Keys that PassSwitchKey reports as handled go no further; all others reach the base handler.
  if (PassSwitchKey(m_main, event)) return;
  QWidget::keyPressEvent(event);
}

void ResultsReport::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  if (m_paper.isNull()) {
    g.fillRect(rect(), QColor(238, 228, 200));
    g.setPen(QPen(QColor(120, 90, 60), 2));
    g.drawRect(rect().adjusted(18, 18, -19, -19));
    g.drawRect(rect().adjusted(24, 24, -25, -25));
  } else {
    g.drawPixmap(0, 0, m_paper);
  }
  // The stamp lies behind everything written on the paper.
  g.save();
  // The stamp's centre sits at (346, 304), rotated 12 degrees anticlockwise.
  g.translate(kWidth / 2 + 6, kHeight / 2 + 24);
  g.rotate(-12);
  // Offsetting by half the stamp's size puts its centre on the origin, so it turns about its
  // centre.
  g.drawPixmap(-m_stamp.width() / 2, -m_stamp.height() / 2, m_stamp);
  g.restore();

  // The separating lines of the unit table and the casualty blocks.
  for (int column = 0; column < 2; ++column) {
    const int x = kColumnLeft[column];
    g.setPen(QPen(kInk, 1.6));
    // The heading underline lies at y 179, just above the first row at 180.
    g.drawLine(x, kTableTop + 29, x + kColumnWidth, kTableTop + 29);
    g.setPen(QPen(kFaintInk, 0.8));
    // One rule under each row, y 212 to 404.
    for (int row = 1; row <= 7; ++row) {
      const int y = kTableTop + 30 + row * kRowHeight;
      g.drawLine(x, y, x + kColumnWidth, y);
    }
    g.setPen(QPen(kInk, 1.2));
    // The box runs from 412 with height 74: the three 22-px lines plus 4 px above and below.
    g.drawRect(QRect(x, kBlockTop - 4, kColumnWidth, 3 * 22 + 8));
  }
  g.setPen(QPen(kFaintInk, 0.8));
  // The centre divider at x 340 runs from the headings down to the bottom of the casualty boxes at
  // 486.
  g.drawLine(kWidth / 2, kTableTop + 4, kWidth / 2, kBlockTop + 3 * 22 + 4);
}

}  // namespace vorq
