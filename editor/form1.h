#pragma once

// Form1: the map editor's one window. The board on the left; on the right the map name,
// "ロード" and "セーブ", the current terrain and the palette of the twelve terrain codes.
// Left button paints the current terrain, right button picks a cell's terrain up.
// 表示 → 拡大表示 shows all of it larger, as the game's board window does; the window can be
// resized and maximised.

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/folders.h"
#include "core/gui/window_zoom.h"
#include "editor/map_board.h"
#include "editor/terrain_pictures.h"

namespace vorq {

// The editor's own settings: QSettings under "DravelSoft" / "VorqMapEdit", the zoom kept as
// "Kakudai" in the game's way (core/board_zoom.h).
inline constexpr const char* kEditOrganisation = "DravelSoft";
inline constexpr const char* kEditApplication = "VorqMapEdit";

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kCells = MapBoard::kCells;

  // pictureFolder: where the terrain pictures lie (empty: img of the game's data).
  explicit Form1(const QString& pictureFolder = QString(), QWidget* parent = nullptr);
  ~Form1() override;

  // The game's folders, found from the editor's own folder as the game finds them.
  Folders Dirs;
  // Where the file dialogs open: the folder of the last file, else the user's folder.
  QString DialogFolder() const;

  // The dialogs, replaceable so that tests never block. The defaults show the real ones.
  std::function<QString()> AskOpenFileName;         // "" = cancelled
  std::function<QString()> AskSaveFileName;         // "" = cancelled
  std::function<void(const QString&)> ShowMessage;  // a modal message box
  // Unsaved changes: Yes saves, No discards, Cancel keeps editing.
  std::function<QMessageBox::StandardButton()> AskSaveChanges;

  // The map being edited.
  const std::array<int, kCells>& Terrain() const { return m_terrain; }
  void SetCell(int cell, int code);  // as if painted
  int CurrentTerrain() const { return m_current; }
  void ChooseTerrain(int code);  // as a palette click
  QString MapName() const { return txtMapName->text(); }
  bool IsModified() const { return m_modified; }

  // The controls (objectName as the window's control names).
  MapBoard* imgMap = nullptr;
  std::array<QLabel*, 12> imgTikei{};
  QLabel* imgHyouji = nullptr;
  QLineEdit* txtMapName = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Command1 = nullptr;  // ロード
  QPushButton* Command2 = nullptr;  // セーブ
  QMenu* mnuHyouji = nullptr;       // 表示

  // The zoom: a percentage of kZoomSteps or kZoomFit. Stored in the settings unless given
  // for one start only (edit --zoom).
  void SetZoom(int zoom, bool store = true) { m_zoom->Set(zoom, store); }
  int Zoom() const { return m_zoom->Zoom(); }
  // The scale everything is shown at now: at least the percentage, more in a larger window.
  double ShownScale() const { return m_zoom->Frame().Scale; }
  // 拡大表示 with its items and keys, and the window's sizing: the game's own.
  const WindowZoom& Zooming() const { return *m_zoom; }

  // Command1 and Command2. Load and Save answer whether the map was loaded or saved.
  bool Load();
  bool Save();
  // The reading and writing behind them, for a file already chosen.
  bool LoadFile(const QString& path);
  bool SaveFile(const QString& path);

  // The type filter of both file dialogs: "マップファイル *.tvm", listing *.tvm files.
  static const QString kFilter;
  static void ConfigureFileDialog(QFileDialog& dialog);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The zoom (editor/form1_zoom.cpp).
  static int StoredZoom();
  void MakeMenus();
  void ShowAtScale(double scale);
  void ShowPalette();
  void MouseOnCell(int cell, Qt::MouseButtons buttons);
  void ShowCurrent();
  void SetModified(bool modified);
  void SetCaption(const QString& path);
  void UpdateTitle();
  // With unsaved changes, asks whether to save them; false: keep editing.
  bool MayDiscard();

  std::array<int, kCells> m_terrain{};
  int m_current = 0;
  bool m_modified = false;
  QString m_fileName;  // the file last loaded or saved
  QString m_caption;   // the window title without the unsaved mark
  std::unique_ptr<TerrainPictures> m_pictures;

  // The controls at their designed places and fonts, and the client area that holds them.
  struct Design {
    QWidget* Widget;
    QRect Rect;
    QFont Font;
  };
  std::vector<Design> m_design;
  QSize m_designSize;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_client = nullptr;
  WindowZoom* m_zoom = nullptr;
};

}  // namespace vorq
