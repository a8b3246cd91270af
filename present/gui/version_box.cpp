/*
 * Builds the version dialog by hand. Two of its labels act as push-style links. The dialog filters
 * the mouse events of its children and of itself, and m_hovered and m_pressed record which link is
 * raised or sunken. SetLook redraws a label for each state. A release on the pressed link hands a
 * URL to OpenUrl, and ShowMessage reports a failure. paintEvent draws the gradient, the plate
 * behind the icon and the rule under the version.
 */
#include "present/gui/version_box.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/gui/screen_gate.h"
#include "core/gui/screen_style.h"
#include "core/gui/system_open.h"

namespace vorq {

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 230;
const QColor kText(32, 38, 52);

}  // namespace

QString VersionBox::WebPage() {
  return QStringLiteral("https://dravelsoft.example/vorq/");
}
QString VersionBox::MailAddress() {
  return QStringLiteral("vorq@dravelsoft.example");
}
QString VersionBox::ContactNumber() {
  return QStringLiteral("TEL 000-555-0173");
}

VersionBox::VersionBox(const QPixmap& icon, const QString& appName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("frmVersion");
  setWindowTitle(QStringLiteral("バージョン情報"));
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);

  // Defaults for the two hooks. Both are public members, so they can be swapped after construction
  // and before any click.
  OpenUrl = OpenWithSystem;
  ShowMessage = [this](const QString& text, const QString& title) {
    RunMessageBox(this, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
  };

  imgIcon = new QLabel(this);
  imgIcon->setObjectName("imgIcon");
  imgIcon->setGeometry(24, 28, 112, 112);
  imgIcon->setAlignment(Qt::AlignCenter);
  if (!icon.isNull())
    imgIcon->setPixmap(icon.scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  const int left = 160;
  lblAppName = MakeLabel(this, "lblAppName", appName, MinchoFont(30, true), kText);
  lblAppName->setGeometry(left, 22, kWidth - left - 20, 40);
  lblVersion = MakeLabel(this, "lblVersion", QStringLiteral("Version 1.2.1"), GothicFont(15),
                         QColor(80, 88, 104));
  lblVersion->setGeometry(left + 2, 62, 200, 22);

  Label1 = MakeLabel(this, "Label1", QStringLiteral("Dravel Software"), GothicFont(15),
                     QColor(20, 60, 150));
  Label2 = MakeLabel(this, "Label2", MailAddress(), GothicFont(14), QColor(20, 60, 150));
  Label3 = MakeLabel(this, "Label3", ContactNumber(), GothicFont(14), kText);
  Label1->setGeometry(left - 4, 98, 190, 24);
  Label2->setGeometry(left - 4, 124, 230, 24);
  Label3->setGeometry(left, 150, 200, 22);
  // Each link starts flat. The light and dark palette roles set here only show once SetLook gives
  // the link a panel frame. adjustSize fits the width to the text.
  for (QLabel* link : {Label1, Label2}) {
    link->setCursor(Qt::PointingHandCursor);
    link->setContentsMargins(4, 0, 4, 0);
    link->setLineWidth(1);
    // The frame's light and dark lines: white above and left, grey below and right.
    QPalette p = link->palette();
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    link->setPalette(p);
    link->setMouseTracking(true);
    link->installEventFilter(this);
    link->adjustSize();
    link->setFixedHeight(24);
  }
  // These widgets report their moves too. Passing from a link onto one of them sends link 0 to
  // Hover, which flattens both links.
  for (QWidget* other : {static_cast<QWidget*>(imgIcon), static_cast<QWidget*>(lblAppName),
                         static_cast<QWidget*>(lblVersion), static_cast<QWidget*>(Label3)}) {
    other->setMouseTracking(true);
    other->installEventFilter(this);
  }

  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  Command1->setGeometry(kWidth - 20 - 96, kHeight - 18 - 30, 96, 30);
  Command1->installEventFilter(this);
  // The left button's click closes; Enter and Esc close as well.
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  installEventFilter(this);
}

void VersionBox::SetLook(QLabel* label, Look look) {
  QFont f = label->font();
  // Raised and sunken are both bold, which widens the text, hence adjustSize. The height is pinned
  // at 24 so the row does not jump.
  f.setBold(look != Flat);
  label->setFont(f);
  switch (look) {
    case Flat:
      label->setFrameStyle(QFrame::NoFrame);
      break;
    case Raised:
      label->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case Sunken:
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
  label->adjustSize();
  label->setFixedHeight(24);
}

void VersionBox::Hover(int link) {
  // Nothing is redrawn while the same link stays hovered and none is pressed. Otherwise any
  // pending press is cleared and both looks are set again.
  if (link == m_hovered && m_pressed == 0) return;
  m_hovered = link;
  m_pressed = 0;
  SetLook(Label1, link == 1 ? Raised : Flat);
  SetLook(Label2, link == 2 ? Raised : Flat);
}

bool VersionBox::eventFilter(QObject* watched, QEvent* event) {
  // Link is 1 or 2 for the two labels and 0 for any other watched widget. label is read only when
  // link is not 0.
  const int link = watched == Label1 ? 1 : watched == Label2 ? 2 : 0;
  auto* label = link == 1 ? Label1 : Label2;
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
      // Over a link it stands out; over the rest of the box both go flat again. A link
      // keeps its own moves, so that the box under it does not flatten it again.
      if (m_pressed == 0) Hover(link);
      if (link != 0 && event->type() == QEvent::MouseMove) return true;
      break;
    case QEvent::MouseButtonPress:
      if (link != 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only a left press marks the link pressed and sunken. While m_pressed is set, moves skip
        // Hover, so the link stays sunken.
        m_pressed = link;
        SetLook(label, Sunken);
        return true;
      }
      break;
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      // A release on OK with any button but the left one shows the form's version instead of
      // closing. A left release is passed on, so clicked fires and accept closes.
      if (watched == Command1 && me->button() != Qt::LeftButton) {
        ShowMessage(QStringLiteral("バージョン 7"), QStringLiteral("バージョン情報表示フォーム"));
        return true;
      }
      if (link != 0 && m_pressed == link) {
        m_pressed = 0;
        SetLook(label, Raised);
        const QUrl url =
            link == 1 ? QUrl(WebPage()) : QUrl(QStringLiteral("mailto:") + MailAddress());
        // The URL opens only when the button comes up inside the link; a release outside just
        // raises the link again.
        if (label->rect().contains(me->position().toPoint()) && !OpenUrl(url))
          ShowMessage(CannotOpenText(url), windowTitle());
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void VersionBox::paintEvent(QPaintEvent*) {
  QPainter g(this);
  QLinearGradient back(0, 0, 0, height());
  back.setColorAt(0, QColor(248, 248, 250));
  back.setColorAt(1, QColor(222, 226, 234));
  g.fillRect(rect(), back);
  // A soft plate behind the icon and a rule under the version.
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(180, 186, 200), 1));
  g.setBrush(QColor(255, 255, 255, 170));
  g.drawRoundedRect(QRectF(imgIcon->geometry()).adjusted(-6.5, -6.5, 6.5, 6.5), 10, 10);
  g.setPen(QPen(QColor(170, 176, 190), 1));
  g.drawLine(160, 90, width() - 20, 90);
}

}  // namespace vorq
