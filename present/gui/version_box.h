#pragma once

// The version box (frmVersion, "バージョン情報"): the program's icon, name and version, the
// maker with its mail address and number. The maker's name opens its web page, the address
// a new mail; OK released with the left button closes, with another button it tells the
// form's own version.

#include <QDialog>
#include <QPixmap>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

namespace vorq {

class VersionBox : public QDialog {
  Q_OBJECT

 public:
  VersionBox(const QPixmap& icon, const QString& appName, QWidget* parent = nullptr);

  // The maker's addresses, ours to choose.
  static QString WebPage();
  static QString MailAddress();
  static QString ContactNumber();

  // Opens a web page or a new mail and answers whether it could (the system's handler by
  // default; tests replace it). When it could not, a message names the address.
  std::function<bool(const QUrl&)> OpenUrl;
  // Shows a message with a title (a message box by default; tests replace it).
  std::function<void(const QString& text, const QString& title)> ShowMessage;

  // Which of the two links looks raised (hovered) or sunken (pressed): 0 none, 1 maker,
  // 2 mail address.
  int HoveredLink() const { return m_hovered; }
  int PressedLink() const { return m_pressed; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  enum Look { Flat, Raised, Sunken };
  void SetLook(QLabel* label, Look look);
  void Hover(int link);

  QLabel* imgIcon = nullptr;
  QLabel* lblAppName = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* Label1 = nullptr;  // the maker
  QLabel* Label2 = nullptr;  // the mail address
  QLabel* Label3 = nullptr;  // the number
  QPushButton* Command1 = nullptr;
  int m_hovered = 0;
  int m_pressed = 0;
};

}  // namespace vorq
