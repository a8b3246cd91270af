#pragma once

// The two dialogs before a network game: the host's (port, join code, name, side and the
// game it offers) and the guest's (address, port, code and name). What they yield is read by
// net/net_forms; a value refused is told in the dialog, which stays open.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "net/net_forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vorq {

class NetJoinDialog : public QDialog {
 public:
  explicit NetJoinDialog(const QString& name, QWidget* parent = nullptr);
  const std::optional<net::JoinChoice>& Choice() const { return m_choice; }
  void accept() override;

  QLineEdit* Address = nullptr;
  QLineEdit* Port = nullptr;
  QLineEdit* Code = nullptr;
  QLineEdit* Name = nullptr;
  QLabel* Error = nullptr;
  QPushButton* Ok = nullptr;

 private:
  std::optional<net::JoinChoice> m_choice;
};

// One line of the host's list of games to offer.
struct HostOffer {
  net::HostFrom From = net::HostFrom::Preset;
  int Index = -1;  // the preset map, or the save slot
  std::string Text;
};

class NetHostDialog : public QDialog {
 public:
  // offers: the lines of the list, in order; first: the line chosen at first.
  NetHostDialog(const QString& name, const std::vector<HostOffer>& offers, int first,
                QWidget* parent = nullptr);
  const std::optional<net::HostChoice>& Choice() const { return m_choice; }
  void accept() override;

  QLineEdit* Port = nullptr;
  QLineEdit* Code = nullptr;
  QLineEdit* Name = nullptr;
  QComboBox* Side = nullptr;
  QComboBox* Offers = nullptr;
  QSpinBox* Difficulty = nullptr;
  QLabel* Error = nullptr;
  QPushButton* Ok = nullptr;

 private:
  std::vector<HostOffer> m_offers;
  int m_presets = 0;
  std::optional<net::HostChoice> m_choice;
};

}  // namespace vorq
