/*
 * Shows the campaign map as a modal dialog and turns mouse and key input into the rules of
 * setup/campaign. Hovering selects a region, a click generates its map through the MapMaker, and
 * 戦闘開始 works only while the generated region is the selected one. lblMapName doubles as a busy
 * flag: while it reads "Please Wait", hover, click and arrow keys do nothing. Before region 10's
 * first battle, the canvas (twice the view's height) scrolls up on a timer to tell the story,
 * after which any key or click starts the battle. m_finished lets StartBattle and GoBack act at
 * most once between them.
 */
#include "setup/gui/map_select_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "core/gui/pictures.h"
#include "core/gui/screen_style.h"
#include "rules/campaign_progress.h"
#include "setup/campaign.h"
#include "setup/gui/campaign_layout.h"

namespace vorq {

namespace layout = campaign_layout;

namespace {

constexpr int kViewWidth = layout::kMapWidth;
constexpr int kViewHeight = layout::kMapHeight;
// The canvas is twice the view's height: the map above, the story below.
constexpr int kCanvasHeight = 2 * kViewHeight;
constexpr int kBarHeight = 46;
const QString kPleaseWait = QStringLiteral("Please Wait");
const QColor kBar(44, 40, 34);
const QColor kLineShut(128, 128, 128);
const QColor kLineOpen(255, 255, 255);

MapKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return MapKey::Enter;
    case Qt::Key_Space:
      return MapKey::Space;
    case Qt::Key_Left:
      return MapKey::Left;
    case Qt::Key_Right:
      return MapKey::Right;
    case Qt::Key_Escape:
      return MapKey::Escape;
    default:
      return MapKey::Other;
  }
}

// The x of a tier's region furthest to the right.
int TierRight(int tier) {
  // The line starts at its left end, so a tier whose regions all lay left of kLineLeft would get a
  // zero-length line.
  int right = layout::kLineLeft;
  for (int i = 0; i < kRegionCount; ++i)
    if (RegionTier(i) == tier)
      right = std::max(right, layout::kRegionCentres[static_cast<size_t>(i)].X);
  return right;
}

}  // namespace

// Picture1: the campaign map above, the story's dark sky below, and the tier lines.
class MapCanvas : public QWidget {
 public:
  MapCanvas(const QPixmap& map, QWidget* parent) : QWidget(parent), m_map(map) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void SetOpenTier(int tier) {
    m_openTier = tier;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // When the picture could not be loaded, the upper half is filled with a flat colour instead.
    if (m_map.isNull())
      p.fillRect(0, 0, kViewWidth, kViewHeight, QColor(150, 160, 110));
    else
      p.drawPixmap(0, 0, m_map);
    QLinearGradient sky(0, kViewHeight, 0, kCanvasHeight);
    sky.setColorAt(0, QColor(10, 12, 24));
    sky.setColorAt(1, QColor(24, 30, 58));
    p.fillRect(0, kViewHeight, kViewWidth, kCanvasHeight - kViewHeight, sky);
    // Line2: every tier's line grey, the open tier's white on top.
    p.setRenderHint(QPainter::Antialiasing);
    // Two passes make the open tier's white line be drawn last, so it lies over any grey line.
    for (int pass = 0; pass < 2; ++pass)
      for (int tier = 1; tier <= kTierCount; ++tier) {
        const bool open = tier == m_openTier;
        if (open != (pass == 1)) continue;
        const int y = layout::kTierY[static_cast<size_t>(tier - 1)];
        // A wider, translucent black line one pixel lower gives each line a shadow.
        p.setPen(QPen(QColor(0, 0, 0, 120), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(layout::kLineLeft, y + 1, TierRight(tier), y + 1);
        p.setPen(QPen(open ? kLineOpen : kLineShut, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(layout::kLineLeft, y, TierRight(tier), y);
      }
  }

 private:
  QPixmap m_map;
  int m_openTier = 0;
};

MapSelectScreen::MapSelectScreen(Game& game, const Pictures& pictures, QWidget* gameWindow,
                                 MapMaker make, QWidget* parent)
    : QDialog(parent),
      m_game(game),
      m_pics(pictures),
      m_gameWindow(gameWindow),
      m_make(std::move(make)) {
  setObjectName("frmMapSelect");
  setWindowTitle(QStringLiteral("攻略する地域を選んでください。"));
  // The window holds only the view's height plus the bar; the canvas's lower half lies below
  // m_view's bottom edge until the story scrolls it up.
  setFixedSize(kViewWidth, kViewHeight + kBarHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBar);
  setPalette(pal);
  setAutoFillBackground(true);

  m_view = new QWidget(this);
  m_view->setObjectName("Picture2");
  m_view->setGeometry(0, 0, kViewWidth, kViewHeight);
  m_canvas = new MapCanvas(m_pics.Load(QStringLiteral("campaign_map.png")), m_view);
  m_canvas->setObjectName("Picture1");
  // The canvas is taller than its parent m_view, which clips it; StoryTick moves it upward inside
  // m_view.
  m_canvas->setGeometry(0, 0, kViewWidth, kCanvasHeight);
  // Filtered so that a release anywhere on the canvas can start the battle once the story is under
  // way.
  m_canvas->installEventFilter(this);

  for (int tier = 1; tier <= kTierCount; ++tier) {
    QLabel* l = MakeLabel(m_canvas, QStringLiteral("lblLevel%1").arg(tier - 1),
                          QString::fromUtf8(TierLabel(tier)), GothicFont(14, true), Qt::white,
                          Qt::AlignCenter);
    l->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(24, 20, 16, 170); "
                       "border-radius: 4px; color: white; }"
                       "QLabel:disabled { color: rgb(150, 150, 150); }"));
    l->setGeometry(layout::kLabelLeft, layout::kTierY[static_cast<size_t>(tier - 1)] - 12,
                   layout::kLabelWidth, 24);
    lblLevel[static_cast<size_t>(tier - 1)] = l;
  }

  const int half = layout::kMarkerSize / 2;
  for (int i = 0; i < kRegionCount; ++i) {
    auto* m = new QLabel(m_canvas);
    m->setObjectName(QStringLiteral("imgMap%1").arg(i));
    const auto c = layout::kRegionCentres[static_cast<size_t>(i)];
    m->setGeometry(c.X - half, c.Y - half, layout::kMarkerSize, layout::kMarkerSize);
    // Mouse tracking lets MouseMove reach the filter without a button held, so merely hovering
    // selects.
    m->setMouseTracking(true);
    m->installEventFilter(this);
    imgMap[static_cast<size_t>(i)] = m;
  }
  imgCur = new QLabel(m_canvas);
  imgCur->setObjectName("imgCur");
  imgCur->setPixmap(m_pics.Pointer(kBlue));
  imgCur->setGeometry(0, 0, layout::kMarkerSize, layout::kMarkerSize);
  // The cursor lies over the marker; the marker under it still sees the mouse.
  imgCur->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgCur->hide();

  // The story: lblStory(0) near the top of the lower half, each next label 1.2 label
  // heights below the one before, out of sight until the picture scrolls up.
  const QFont storyFont = MinchoFont(19);
  const int storyHeight = QFontMetrics(storyFont).height() + 2;
  for (int k = 0; k < kStoryLineCount; ++k) {
    QLabel* l = MakeLabel(m_canvas, QStringLiteral("lblStory%1").arg(k), QString(), storyFont,
                          QColor(236, 236, 244), Qt::AlignCenter);
    const int top = kViewHeight + 34 + static_cast<int>(std::lround(1.2 * storyHeight * k));
    l->setGeometry(0, top, kViewWidth, storyHeight);
    lblStory[static_cast<size_t>(k)] = l;
  }

  lblMapName =
      MakeLabel(this, "lblMapName", QString(), GothicFont(17, true), QColor(246, 236, 210));
  // As far as 戦闘開始: the words that every region is won take the whole of it.
  lblMapName->setGeometry(14, kViewHeight + 8, kViewWidth - 140 - 14 - 6, 30);
  cmdStart = new QPushButton(QStringLiteral("戦闘開始"), this);
  cmdStart->setObjectName("cmdStart");
  cmdStart->setFont(GothicFont(15, true));
  cmdStart->setGeometry(kViewWidth - 140, kViewHeight + 7, 126, 32);
  cmdStart->setEnabled(false);
  // The screen sees every key first; the button only answers the mouse.
  cmdStart->setFocusPolicy(Qt::NoFocus);
  connect(cmdStart, &QPushButton::clicked, this, [this] { StartBattle(); });

  m_storyTimer.setInterval(kStoryStepMs);
  connect(&m_storyTimer, &QTimer::timeout, this, [this] { StoryTick(); });
  setFocusPolicy(Qt::StrongFocus);
}

MapSelectScreen::~MapSelectScreen() = default;

QWidget* MapSelectScreen::Canvas() const {
  return m_canvas;
}

void MapSelectScreen::Load() {
  LoadCampaignProgress(m_game);
  if (m_gameWindow != nullptr) setWindowIcon(m_gameWindow->windowIcon());
  ShowRegionPictures();
  const std::string& progress = m_game.S.CampaignProgress;
  // Hovering over every region not yet won, in index order, leaves the last selectable one
  // selected.
  for (int i = 0; i < kRegionCount; ++i)
    if (!RegionWon(progress, i)) Hover(i);
  SetOpenTier(OpenTier(progress));
  // With every region won there is nothing to choose: the screen says so, and Esc or the
  // close box lead back to the wizard as ever.
  if (CampaignComplete(progress)) ShowIdleName();
  CentreOnScreen(this);
}

void MapSelectScreen::ShowIdleName() {
  // The name is overwritten only when every region is won; otherwise, leaving a marker keeps the
  // last name shown.
  if (!CampaignComplete(m_game.S.CampaignProgress)) return;
  lblMapName->setText(QString::fromUtf8(kAllRegionsWon));
  lblMapName->setEnabled(true);
}

void MapSelectScreen::UpdateStart() {
  cmdStart->setEnabled(StartEnabled(m_selected, m_generated));
}

int MapSelectScreen::RunModal() {
  Load();
  return exec();
}

void MapSelectScreen::ShowRegionPictures() {
  const QPixmap won = m_pics.Load(QStringLiteral("region_won.png"));
  const QPixmap open = m_pics.Load(QStringLiteral("region_open.png"));
  for (int i = 0; i < kRegionCount; ++i)
    imgMap[static_cast<size_t>(i)]->setPixmap(RegionWon(m_game.S.CampaignProgress, i) ? won : open);
}

void MapSelectScreen::SetOpenTier(int tier) {
  for (int t = 1; t <= kTierCount; ++t) lblLevel[static_cast<size_t>(t - 1)]->setEnabled(t == tier);
  m_canvas->SetOpenTier(tier);
}

bool MapSelectScreen::Waiting() const {
  // Generate puts this text up only for the length of PrepareRegion, so the check is true only
  // during a generation.
  return lblMapName->text() == kPleaseWait;
}

void MapSelectScreen::Hover(int region) {
  if (Waiting()) return;
  const auto i = static_cast<size_t>(region);
  const QString name = QString::fromStdString(m_game.S.RegionNames[i]);
  switch (HoverAction(m_game.S.CampaignProgress, region)) {
    case HoverLook::Select:
      Select(region);
      break;
    case HoverLook::ShowWon:
      lblMapName->setText(name);
      lblMapName->setEnabled(false);
      break;
    case HoverLook::Nothing:
      break;
  }
}

void MapSelectScreen::Select(int region) {
  const auto i = static_cast<size_t>(region);
  lblMapName->setText(QString::fromStdString(m_game.S.RegionNames[i]));
  lblMapName->setEnabled(true);
  // The cursor takes the marker's top-left corner; both are kMarkerSize square, so it covers the
  // marker exactly.
  imgCur->move(imgMap[i]->pos());
  imgCur->show();
  imgCur->raise();
  m_selected = region;
  UpdateStart();
}

void MapSelectScreen::Click(int region, Qt::MouseButton button) {
  if (Waiting()) return;
  // The right button asks for a seed only while DebugVisible; otherwise any button falls through
  // to the selectable check below.
  if (button == Qt::RightButton && m_game.S.DebugVisible) {
    const QString prompt = QStringLiteral("マップシードは?");
    const QString seed = QString::number(m_game.S.RegionSeeds[static_cast<size_t>(region)]);
    std::optional<QString> answer;
    // AskForTests, when set, answers in place of the input dialog.
    if (AskForTests) {
      answer = AskForTests(prompt, seed);
    } else {
      bool ok = false;
      const QString text =
          QInputDialog::getText(this, QStringLiteral("Vorq"), prompt, QLineEdit::Normal, seed, &ok);
      if (ok) answer = text;
    }
    // Cancelling the question leaves the region as it was.
    if (!answer) return;
    // The typed seed is stored in RegionSeeds before Generate, which reads it through
    // PrepareRegion.
    m_game.S.RegionSeeds[static_cast<size_t>(region)] = SeedOf(answer->toStdString());
    Generate(region);
    return;
  }
  // A left click, or a right click without DebugVisible, makes a map only for a selectable region;
  // won regions and closed tiers ignore it.
  if (RegionSelectable(m_game.S.CampaignProgress, region)) Generate(region);
}

void MapSelectScreen::Generate(int region) {
  // The name and its enabled look are saved, so a greyed won-region name comes back as it was
  // after the wait.
  const QString before = lblMapName->text();
  const bool wasEnabled = lblMapName->isEnabled();
  lblMapName->setText(kPleaseWait);
  lblMapName->setEnabled(true);
  // repaint rather than update, so that Please Wait is drawn before PrepareRegion holds up the
  // event loop.
  lblMapName->repaint();
  const bool made = PrepareRegion(m_game, region, m_make);
  lblMapName->setText(before);
  lblMapName->setEnabled(wasEnabled);
  // A failed try clears m_generated, so 戦闘開始 stays off even for the region that was selected.
  m_generated = made ? region : -1;
  // The region made becomes the one selected, so that the name shown is the battle that
  // 戦闘開始 starts (the debug right click makes any region, selectable or not).
  if (made && m_selected != region) Select(region);
  UpdateStart();
}

void MapSelectScreen::StartBattle() {
  if (Waiting() || m_finished || !StartEnabled(m_selected, m_generated)) return;
  // For region 10 before the story is shown, each call goes to BeginStory. The first call starts
  // the scroll, a call during the scroll finishes it, and only a call after m_storyShown starts
  // the battle.
  if (StoryComesFirst(m_game.S.RegionIndex, m_storyShown)) {
    BeginStory();
    return;
  }
  m_finished = true;
  m_storyTimer.stop();
  StartCampaignBattle(m_game);
  if (OnBattleStarted) OnBattleStarted();
  hide();
  accept();
}

void MapSelectScreen::BeginStory() {
  if (m_storyTimer.isActive()) {
    // A key or click while the story scrolls shows the whole story at once.
    m_storyStep = kStorySteps - 1;
    StoryTick();
    return;
  }
  for (int k = 0; k < kStoryLineCount; ++k)
    lblStory[static_cast<size_t>(k)]->setText(
        QString::fromUtf8(StoryLines()[static_cast<size_t>(k)]));
  // Step 0 leaves the canvas at the top; the tick that follows at once shows it there and advances
  // to step 1.
  m_storyStep = 0;
  m_storyTimer.start();
  StoryTick();
}

void MapSelectScreen::StoryTick() {
  // With kCanvasHeight 840, the last step (80) moves the canvas up by 420, exactly the view's
  // height, bringing the story half into view.
  m_canvas->move(0, StoryTop(m_storyStep, kCanvasHeight));
  m_canvas->repaint();
  // The timer stops at step 80, and m_storyShown stays true from then on, which turns keys and
  // clicks into starts.
  if (m_storyStep >= kStorySteps - 1) {
    m_storyTimer.stop();
    m_storyShown = true;
    return;
  }
  ++m_storyStep;
}

void MapSelectScreen::GoBack() {
  // GoBack is reached from Esc, reject and closeEvent, and acts only on the first of them.
  if (m_finished) return;
  m_finished = true;
  m_storyTimer.stop();
  hide();
  // When the whole program closes, nothing comes back.
  if (OnBack && m_game.S.Closing == 0) OnBack();
  done(QDialog::Rejected);
}

bool MapSelectScreen::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < kRegionCount; ++i) {
    if (watched != imgMap[static_cast<size_t>(i)]) continue;
    // During and after the story, the markers no longer hover or click; the break falls through to
    // the click-to-start check below.
    if (m_storyShown || m_storyTimer.isActive()) break;
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
      Hover(i);
    } else if (event->type() == QEvent::Leave) {
      ShowIdleName();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      Click(i, static_cast<QMouseEvent*>(event)->button());
      // Returning true consumes the release, so neither the marker nor the dialog behind it sees
      // it.
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease && (m_storyShown || m_storyTimer.isActive())) {
    // Once the story is told, a click anywhere starts the battle.
    StartBattle();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void MapSelectScreen::mouseReleaseEvent(QMouseEvent* event) {
  // This covers releases on the dialog's own area, the bar, which the canvas filter does not see.
  if (m_storyShown || m_storyTimer.isActive()) StartBattle();
  QDialog::mouseReleaseEvent(event);
}

void MapSelectScreen::keyPressEvent(QKeyEvent* event) {
  // The key is accepted up front, so it never goes on to the parent window, whatever the command.
  event->accept();
  // Auto-repeat is ignored until the story is shown, so holding an arrow key does not race through
  // the regions.
  if (event->isAutoRepeat() && !m_storyShown) return;
  const bool telling = m_storyShown || m_storyTimer.isActive();
  const MapCommand command = KeyCommand(KeyOf(event->key()), telling, cmdStart->isEnabled());
  // While the story scrolls, any key but Escape jumps to the story's end instead of doing the
  // command's own action.
  if (m_storyTimer.isActive() && command != MapCommand::Close) {
    BeginStory();
    return;
  }
  switch (command) {
    case MapCommand::StartBattle:
      StartBattle();
      break;
    case MapCommand::ClickSelected:
      // Space, or Enter while 戦闘開始 is off, acts as a left click on the selected region and so
      // generates its map.
      if (m_selected >= 0) Click(m_selected, Qt::LeftButton);
      break;
    case MapCommand::SelectLower:
    case MapCommand::SelectHigher: {
      if (Waiting()) break;
      // Left is SelectHigher (+1) and Right is SelectLower (-1), matching markers that run from
      // the high index on the left to the low one on the right.
      const int step = command == MapCommand::SelectLower ? -1 : +1;
      const int next = NextSelection(m_game.S.CampaignProgress, m_selected, step);
      // Hover rather than Select, so the keys pass the same Waiting and selectability checks as
      // the mouse.
      if (next >= 0) Hover(next);
      break;
    }
    case MapCommand::Close:
      GoBack();
      break;
    case MapCommand::None:
      break;
  }
}

void MapSelectScreen::reject() {
  // Esc comes through keyPressEvent; only the close box and the program end here.
  GoBack();
}

void MapSelectScreen::closeEvent(QCloseEvent* event) {
  event->accept();
  GoBack();
}

}  // namespace vorq
