#pragma once

// The Miskel player's window (frmMiskelComp, "ミスケル艦長代行"): two score maps side by
// side, "歩兵" and "移動砲発射用意", drawn as the board is, cell 0 at the bottom right. The
// colours come from the player.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

#include "players/miskel/miskel_view.h"

class QLabel;

namespace vorq {

class MiskelWindow : public QWidget, public MiskelView {
  Q_OBJECT

 public:
  explicit MiskelWindow(QWidget* mainWindow);

  void ShowWindow(int side) override;
  void HideWindow() override;
  void ShowPanel(int panel, const MiskelPanelPicture& picture) override;

  // The maps as drawn, one pixel for every 5 twips of the panels.
  const QImage& PanelImage(int panel) const { return m_images[panel == 1 ? 1 : 0]; }
  // The cell's square centre in a panel image.
  static QPoint CellCentre(int cell);

  std::array<QLabel*, 2> lblPanel{};  // the panels' titles
  std::array<QLabel*, 2> picPanel{};  // the panels

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QWidget> m_main;
  std::array<QImage, 2> m_images;
};

}  // namespace vorq
