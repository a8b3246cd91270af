/*
 * Builds the ending roll's widgets and drives them from an EndingRoll. Each line becomes a label
 * on the canvas Picture1, which sits inside the view Picture2, at the tops LineTops computes. The
 * scroll timer moves the canvas to the roll's CanvasTop. When the roll leaves Scroll, the finale
 * timer takes over: it recolours the last labels and swaps in "The End".
 */
#include "present/gui/ending_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "core/gui/screen_style.h"

namespace vorq {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 440;
constexpr int kMargin = 20;
constexpr int kViewWidth = kWidth - 2 * kMargin;
constexpr int kViewHeight = kHeight - 2 * kMargin;
constexpr int kTemplatePoints = 12;
// Must match the number of lines EndingRoll fades, since ShowColours recolours only this many
// labels.
constexpr size_t kFadingLines = 6;

QFont LineFont(int points) {
  QFont f = GothicFont(16, true);
  f.setPointSize(std::clamp(points, 1, kMaxLinePoints));
  return f;
}

int LineHeight(const QFont& font) {
  // Two pixels of gap; these heights feed LineTops, so the labels stand exactly where the roll
  // thinks they do.
  return QFontMetrics(font).height() + 2;
}

void SetColour(QLabel* label, const Rgb& c) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(c.Red, c.Green, c.Blue));
  label->setPalette(p);
}

QWidget* BlackBox(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Qt::black);
  w->setPalette(p);
  w->setAutoFillBackground(true);
  return w;
}

}  // namespace

EndingWindow::EndingWindow(std::vector<EndingLine> lines, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), m_main(mainWindow) {
  setObjectName("frmEnding");
  setFixedSize(kWidth, kHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(32, 32, 32));
  setPalette(pal);
  setAutoFillBackground(true);

  Picture2 = BlackBox(this, "Picture2");
  Picture2->setGeometry(kMargin, kMargin, kViewWidth, kViewHeight);
  Picture1 = BlackBox(Picture2, "Picture1");
  Picture1->installEventFilter(this);

  // The template stands so that the first line begins just below the view.
  const QFont templateFont = LineFont(kTemplatePoints);
  const int templateHeight = LineHeight(templateFont);
  // With kViewHeight 400 and a template height of 18, 1.2 × 18 + 0.5 truncates to 22, so the
  // template sits at 378 and the first line's top is 378 + 22 = 400, the view's foot.
  const int templateTop = kViewHeight - static_cast<int>(1.2 * templateHeight + 0.5);
  auto* lbl0 = new QLabel(Picture1);
  lbl0->setObjectName("lblDat0");
  lbl0->setFont(templateFont);
  lbl0->setAlignment(Qt::AlignCenter);
  lbl0->setGeometry(0, templateTop, kViewWidth, templateHeight);
  // Kept at index 0, so line j's label is lblDat[j + 1].
  lbl0->hide();
  lblDat.push_back(lbl0);

  std::vector<int> heights;
  for (const EndingLine& l : lines) heights.push_back(LineHeight(LineFont(l.Size)));
  const std::vector<int> tops = LineTops(templateTop, templateHeight, heights);
  for (size_t j = 0; j < lines.size(); ++j) {
    auto* l = new QLabel(QString::fromStdString(lines[j].Text), Picture1);
    l->setObjectName(QStringLiteral("lblDat%1").arg(j + 1));
    l->setFont(LineFont(lines[j].Size));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, tops[j], kViewWidth, heights[j]);
    // Clicks on a label or on the canvas both reach eventFilter, so any click can close the
    // finished roll.
    l->installEventFilter(this);
    SetColour(l, {lines[j].Red, lines[j].Green, lines[j].Blue});
    lblDat.push_back(l);
  }
  // Tall enough for every line.
  Picture1->setGeometry(0, 0, kViewWidth, kViewHeight + (tops.empty() ? 0 : tops.back()));

  // Falls back to the template height when there are no lines; the roll then starts Done.
  const int lastHeight = heights.empty() ? templateHeight : heights.back();
  // `lines` is moved out here and must not be used after this.
  m_roll = std::make_unique<EndingRoll>(std::move(lines), tops, lastHeight, kViewHeight);

  m_scrollTimer.setInterval(kScrollTickMs);
  m_finaleTimer.setInterval(kFinaleTickMs);
  connect(&m_scrollTimer, &QTimer::timeout, this, [this] { ScrollTick(); });
  connect(&m_finaleTimer, &QTimer::timeout, this, [this] { FinaleTick(); });
}

EndingWindow::~EndingWindow() = default;

void EndingWindow::Run() {
  CentreOnScreen(this);
  m_scrollTimer.start();
  exec();
  // Keeps either timer from ticking after the dialog has closed.
  StopClock();
}

void EndingWindow::StopClock() {
  m_scrollTimer.stop();
  m_finaleTimer.stop();
}

void EndingWindow::ScrollTick() {
  if (m_roll->CurrentPhase() != EndingRoll::Phase::Scroll) return;
  m_roll->ScrollTick();
  Picture1->move(0, m_roll->CanvasTop());
  if (m_roll->CurrentPhase() != EndingRoll::Phase::Scroll) {
    // When StopClock has stopped the scroll timer, the finale timer stays stopped too, so only a
    // test's explicit ticks drive it.
    const bool running = m_scrollTimer.isActive();
    m_scrollTimer.stop();
    if (running) m_finaleTimer.start();
  }
}

void EndingWindow::FinaleTick() {
  if (m_roll->CurrentPhase() != EndingRoll::Phase::Finale) return;
  m_roll->FinaleTick();
  const size_t n = m_roll->LineCount();
  // The roll has replaced the last line's text; the label takes the new text, font and top once.
  if (!m_theEndShown && n > 0 && m_roll->Line(n - 1).Text == kTheEnd) {
    m_theEndShown = true;
    QLabel* last = lblDat[n];
    last->setText(QString::fromUtf8(kTheEnd));
    const QFont font = LineFont(kTheEndSize);
    last->setFont(font);
    last->setGeometry(0, m_roll->Top(n - 1), kViewWidth, LineHeight(font));
  }
  ShowColours();
  if (m_roll->Closable()) m_finaleTimer.stop();
}

void EndingWindow::ShowColours() {
  const size_t n = m_roll->LineCount();
  // n - min(6, n) keeps the start at 0 when there are fewer than six lines.
  for (size_t j = n - std::min(kFadingLines, n); j < n; ++j)
    SetColour(lblDat[j + 1], m_roll->Colour(j));
}

bool EndingWindow::eventFilter(QObject* watched, QEvent* event) {
  // Before the roll is Done, releases fall through to QDialog unchanged.
  if (event->type() == QEvent::MouseButtonRelease && m_roll->Closable()) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void EndingWindow::keyPressEvent(QKeyEvent* event) {
  // Only the board window's switches work during the roll.
  if (!PassSwitchKey(m_main, event)) event->accept();
}

// With nothing here, only accept from a click after the finale can close the dialog.
void EndingWindow::reject() {
  // Esc does not cut the roll short.
}

}  // namespace vorq
