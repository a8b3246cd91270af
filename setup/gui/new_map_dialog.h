#pragma once

// The question after a generated map (frmNewMap, "新マップ"): the map's name and "このマップで
// よろしいですか？", with OK, 次のマップ, “過去のマップ”に加える and Cancel. Every button
// first disables the dialog and shows "Please wait" until its work is done.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace vorq {

class NewMapDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NewMapDialog(QWidget* parent = nullptr);

  // The map on show: its name between double quotes, and the numbers it was made from.
  void ShowMap(const QString& name, int32_t seed, int difficulty);
  QString MapName() const { return m_name; }
  int32_t Seed() const { return m_seed; }
  int Difficulty() const { return m_difficulty; }

  // 次のマップ: generates again; the wizard then calls ShowMap with the new map.
  std::function<void()> OnNext;
  // “過去のマップ”に加える: keeps the shown map; the dialog then asks its question again.
  std::function<void()> OnKeep;

  std::array<QLabel*, 2> Label1{};
  std::array<QPushButton*, 4> Command1{};

 protected:
  void reject() override;

 private:
  void Pressed(int button);

  QString m_name;
  int32_t m_seed = 0;
  int m_difficulty = 0;
};

}  // namespace vorq
