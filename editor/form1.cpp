#include "editor/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <string>

#include "core/atomic_file.h"
#include "core/cp932.h"
#include "core/folders.h"
#include "core/map_format.h"

namespace vorq {

namespace {

const QString kTitleEnd = QStringLiteral("：Vorq MapEdit");
const QString kUntitled = QStringLiteral("名称未定");
const QString kFirstName = QStringLiteral("新たなる戦場");
const QString kTooManyCities = QStringLiteral("都市が多すぎます。25個以下にしてください");
const QString kTooManyFactories = QStringLiteral("工場が多すぎます。10個以下にしてください");
const QString kBadFile = QStringLiteral("不正なマップファイルが指定されました。");
const QString kNotWritten = QStringLiteral("マップファイルを保存できませんでした。");
const QString kAskSave = QStringLiteral("マップが変更されています。保存しますか？");
const QString kAppTitle = QStringLiteral("Vorq MapEdit");

// Palette layout: four rows of three.
constexpr int kPaletteOrder[12] = {0, 1, 2, 3, 4, 11, 5, 6, 7, 8, 9, 10};

// Right-hand side, in pixels.
constexpr int kMargin = 8;
constexpr int kSideX = kMargin + MapBoard::kWidth + 16;
constexpr int kSideWidth = 160;
constexpr int kPreview = 64;
constexpr int kPaletteStep = 40;

}  // namespace

// The dialogs show the type as "マップファイル *.tvm"; the part in brackets only tells the
// dialog which files to list and is hidden by ConfigureFileDialog.
const QString Form1::kFilter = QStringLiteral("マップファイル *.tvm (*.tvm)");

void Form1::ConfigureFileDialog(QFileDialog& dialog) {
  dialog.setNameFilter(kFilter);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
}

Form1::Form1(const QString& pictureFolder, QWidget* parent)
    : QMainWindow(parent),
      Dirs(FoldersOf(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString())) {
  setObjectName(QStringLiteral("Form1"));
  const QString folder = pictureFolder.isEmpty()
                             ? QFile::decodeName((Dirs.Data / "img").string().c_str())
                             : pictureFolder;
  m_pictures = std::make_unique<TerrainPictures>(folder);
  // The editor shows the game's icon, from the same picture folder.
  const QPixmap icon(folder + QStringLiteral("/icon.png"));
  if (!icon.isNull()) setWindowIcon(QIcon(icon));

  // Everything below stands in the client area at its designed place; the zoom multiplies it.
  m_client = new QWidget;
  m_client->setObjectName(QStringLiteral("fraClient"));
  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("scrClient"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(false);
  m_scroll->setAlignment(Qt::AlignCenter);
  m_scroll->setWidget(m_client);
  setCentralWidget(m_scroll);

  imgMap = new MapBoard(m_terrain, *m_pictures, m_client);
  imgMap->move(kMargin, kMargin);
  imgMap->OnCell = [this](int cell, Qt::MouseButtons buttons) { MouseOnCell(cell, buttons); };

  int y = kMargin;
  Label1 = new QLabel(QStringLiteral("マップ名"), m_client);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(kSideX, y, kSideWidth, 20);
  y += 22;
  txtMapName = new QLineEdit(kFirstName, m_client);
  txtMapName->setObjectName(QStringLiteral("txtMapName"));
  // No longer than the game keeps in its save slots.
  txtMapName->setMaxLength(mapfile::kMaxNameLength);
  txtMapName->setGeometry(kSideX, y, kSideWidth, 26);
  connect(txtMapName, &QLineEdit::textEdited, this, [this] { SetModified(true); });
  y += 36;
  Command1 = new QPushButton(QStringLiteral("ロード"), m_client);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(kSideX, y, kSideWidth / 2 - 4, 30);
  connect(Command1, &QPushButton::clicked, this, [this] { Load(); });
  Command2 = new QPushButton(QStringLiteral("セーブ"), m_client);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(kSideX + kSideWidth / 2 + 4, y, kSideWidth / 2 - 4, 30);
  connect(Command2, &QPushButton::clicked, this, [this] { Save(); });
  y += 44;

  imgHyouji = new QLabel(m_client);
  imgHyouji->setObjectName(QStringLiteral("imgHyouji"));
  imgHyouji->setFrameStyle(QFrame::Box | QFrame::Plain);
  imgHyouji->setScaledContents(true);
  imgHyouji->setGeometry(kSideX + (kSideWidth - kPreview) / 2, y, kPreview, kPreview);
  y += kPreview + 16;

  const int paletteX = kSideX + (kSideWidth - 3 * kPaletteStep + 8) / 2;
  for (int i = 0; i < 12; ++i) {
    const int code = kPaletteOrder[i];
    auto* tile = new QLabel(m_client);
    tile->setObjectName(QStringLiteral("imgTikei%1").arg(code));
    tile->setGeometry(paletteX + (i % 3) * kPaletteStep, y + (i / 3) * kPaletteStep,
                      TerrainPictures::kSize, TerrainPictures::kSize);
    tile->setToolTip(
        QStringLiteral("%1").arg(code < 10 ? QChar(u'0' + code) : QChar(u'A' + code - 10)));
    tile->installEventFilter(this);
    imgTikei[code] = tile;
  }
  y += 4 * kPaletteStep;

  m_designSize =
      QSize(kSideX + kSideWidth + kMargin, std::max(kMargin * 2 + MapBoard::kHeight, y + kMargin));
  m_client->resize(m_designSize);
  for (QObject* o : m_client->children()) {
    if (auto* w = qobject_cast<QWidget*>(o)) m_design.push_back({w, w->geometry(), w->font()});
  }
  setFocusPolicy(Qt::StrongFocus);
  MakeMenus();
  SetZoom(StoredZoom(), false);
  ShowCurrent();
  m_caption = kUntitled + kTitleEnd;
  UpdateTitle();

  AskOpenFileName = [this] {
    QFileDialog dialog(this, QString(), DialogFolder());
    ConfigureFileDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  AskSaveFileName = [this] {
    QFileDialog dialog(this, QString(), DialogFolder());
    ConfigureFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("tvm"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  ShowMessage = [this](const QString& text) { QMessageBox::information(this, kAppTitle, text); };
  AskSaveChanges = [this] {
    return QMessageBox::question(this, kAppTitle, kAskSave,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes);
  };
}

Form1::~Form1() = default;

void Form1::SetCell(int cell, int code) {
  if (cell < 0 || cell >= kCells || code < 0 || code > 11) return;
  if (m_terrain[cell] == code) return;
  m_terrain[cell] = code;
  imgMap->RedrawCell(cell);
  SetModified(true);
}

void Form1::ChooseTerrain(int code) {
  if (code < 0 || code > 11) return;
  m_current = code;
  ShowCurrent();
}

void Form1::MouseOnCell(int cell, Qt::MouseButtons buttons) {
  // Left alone paints, right alone picks up; any other button or combination does nothing.
  if (buttons == Qt::LeftButton) {
    SetCell(cell, m_current);
  } else if (buttons == Qt::RightButton) {
    ChooseTerrain(m_terrain[cell]);
  }
}

void Form1::ShowCurrent() {
  // The palette's picture (made for the zoom), shown twice as large.
  imgHyouji->setPixmap(imgTikei[m_current]->pixmap());
}

void Form1::SetModified(bool modified) {
  m_modified = modified;
  UpdateTitle();
}

void Form1::SetCaption(const QString& path) {
  m_caption = QFileInfo(path).fileName() + QStringLiteral("：") + txtMapName->text() + kTitleEnd;
  UpdateTitle();
}

// Unsaved changes carry a mark in front of the title.
void Form1::UpdateTitle() {
  setWindowTitle(m_modified ? QStringLiteral("*") + m_caption : m_caption);
}

// The folder of the file last loaded or saved; at first the user's folder, made when it is
// not there yet: data/ in the build tree, where the game lists every map as a preset; the
// user's data folder when installed, since the game's own data cannot be written there.
QString Form1::DialogFolder() const {
  if (!m_fileName.isEmpty()) return QFileInfo(m_fileName).absolutePath();
  MakeUserFolder(Dirs);
  return QFile::decodeName(Dirs.User.string().c_str());
}

bool Form1::MayDiscard() {
  if (!m_modified) return true;
  switch (AskSaveChanges()) {
    case QMessageBox::Yes:
      return Save();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

bool Form1::Load() {
  if (!MayDiscard()) return false;
  const QString path = AskOpenFileName();
  if (path.isEmpty()) return false;
  return LoadFile(path);
}

bool Form1::LoadFile(const QString& path) {
  QFile file(path);
  // Nothing could be read, or the file is far too large to be a map: the board stays as it
  // was.
  if (!file.open(QIODevice::ReadOnly) ||
      file.size() > static_cast<qint64>(mapfile::kMaxFileBytes)) {
    ShowMessage(kBadFile);
    return false;
  }
  const QByteArray bytes = file.read(static_cast<qint64>(mapfile::kMaxFileBytes));
  const std::string text = Cp932ToUtf8(std::string_view(bytes.constData(), bytes.size()));
  // Codes 12 to 15 and the rows a short file lacks become plain, so every cell shows a
  // palette picture; the message below tells the user the file was damaged.
  const mapfile::Contents map = mapfile::Parse(text, mapfile::MissingRows::Plain);
  for (int cell = 0; cell < kCells; ++cell) m_terrain[cell] = map.Terrain[cell];
  imgMap->update();
  if (map.Damaged) ShowMessage(kBadFile);
  txtMapName->setText(QString::fromStdString(map.Name));
  m_fileName = path;
  m_modified = false;
  SetCaption(path);
  return true;
}

bool Form1::Save() {
  const QString path = AskSaveFileName();
  if (path.isEmpty()) return false;
  return SaveFile(path);
}

bool Form1::SaveFile(const QString& path) {
  if (mapfile::CountCities(m_terrain) > mapfile::kMaxCities) {
    ShowMessage(kTooManyCities);
    return false;
  }
  if (mapfile::CountFactories(m_terrain) > mapfile::kMaxFactories) {
    ShowMessage(kTooManyFactories);
    return false;
  }
  // The name is one line of the file: a line break in it would shift the whole grid.
  QString name = txtMapName->text();
  name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const std::string text = Utf8ToCp932(mapfile::Write(name.toStdString(), m_terrain));
  // Written to a temporary file beside the old one, flushed to the disk and renamed over it
  // only when complete, so neither a failed save nor a killed one leaves a half-written map.
  if (!WriteFileAtomic(QFile::encodeName(path).toStdString(), text)) {
    ShowMessage(kNotWritten);
    return false;
  }
  m_fileName = path;
  m_modified = false;
  SetCaption(path);
  return true;
}

void Form1::closeEvent(QCloseEvent* event) {
  if (MayDiscard()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Keys 0 to 9, A and B choose the palette's terrain.
void Form1::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QMainWindow::keyPressEvent(event);
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    ChooseTerrain(key - Qt::Key_0);
  } else if (key == Qt::Key_A || key == Qt::Key_B) {
    ChooseTerrain(10 + (key - Qt::Key_A));
  } else {
    QMainWindow::keyPressEvent(event);
  }
}

// A left click on a palette picture chooses its terrain.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    for (int code = 0; code < 12; ++code) {
      if (watched == imgTikei[code] && mouse->button() == Qt::LeftButton) {
        ChooseTerrain(code);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vorq
