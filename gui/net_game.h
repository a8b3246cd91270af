#pragma once

// A network game in the windows: the link to the other machine, the meeting before the game
// (the waiting window, the start message both ways), and, once the game runs, the other
// side's turns taken from the link through the player slot net::kPeerKind while the board
// stays locked for the person here, and the person's own actions sent as they are done.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/game.h"
#include "net/gui/link.h"
#include "net/net_plan.h"
#include "net/net_stream.h"
#include "replay/replay_format.h"

namespace vorq {

class ChatPanel;
class NetWaitDialog;

struct NetStartOptions {
  bool Host = true;
  uint16_t Port = 0;     // the host's port (0: any free one) or the port the guest reaches
  std::string HostName;  // the guest's host
  std::string Code;      // empty for a host: a new one
  std::string Name;      // the player's name
  std::string MapFile;   // the host's map, a preset map both programs hold
  std::string MapName;   // its name, as shown
  // The host's start position instead of a map file: a generated or kept map, a save slot's
  // game as it stands. Both boards are set up from it.
  std::optional<replay::Header> Position;
  int HostSide = kBlue;
  int32_t Seed = 0;
};

// What both sides show while the link is down; the game waits for the guest to come back.
inline constexpr const char* kDroppedText = "接続が切れました — 再接続を待っています";

class NetGame {
 public:
  NetGame(Game& game, NetStartOptions options);
  ~NetGame();
  // Waits for the other player behind the waiting window until both hold the start; nullopt
  // when the person cancelled or the meeting failed (error tells why, empty for a cancel).
  // A start from a position is set up on the board here (the host's before it waits, the
  // guest's once it is checked against the host's hash); a map file is the caller's to set up.
  std::optional<net::NetPlan> Meet(std::string& error);
  // The game is set up on the board: the other side's player and the stream go in, and the
  // board's loads go (a slot or the autosave loaded here would leave the other game behind).
  void Attach(QWidget* board);
  // The game is over here (back to the title): the other side is told, and the player slot
  // and the recorder are the game's own again, so that a later game plays as any other.
  void Detach();
  // The program ends (or stops playing this game): a turn of the other side waited for ends
  // at once, and the other side is told.
  void Leave();
  // The chat with the other player, a small window of its own once the two have met.
  ChatPanel* Chat() const { return m_chat.get(); }
  const std::string& PeerName() const { return m_link->PeerName(); }
  quint16 Port() const;

 private:
  class PeerSeat;
  void Receive(net::Topic t, const std::string& p);
  net::PeerNext Next();
  void Opened();
  void Dropped();
  void KeepRejoining();
  void Broken(const std::string& what);

  Game& m_game;
  NetStartOptions m_o;
  std::unique_ptr<net::HostLink> m_host;
  std::unique_ptr<net::GuestLink> m_guest;
  net::LinkBase* m_link = nullptr;
  net::StartInfo m_myStart;
  std::optional<net::StartInfo> m_start;
  std::string m_failure;
  bool m_bye = false;
  bool m_leaving = false;
  bool m_connecting = false;  // the guest's rejoin is on its way
  std::unique_ptr<QTimer> m_rejoin;
  std::deque<net::ActionInfo> m_inbox;
  std::unique_ptr<net::NetStream> m_stream;
  std::unique_ptr<net::PeerPlayer> m_peer;
  std::unique_ptr<ComputerPlayer> m_seat;
  ComputerPlayer* m_ownPlayer = nullptr;  // what the slot held before
  ActionRecorder* m_ownRecorder = nullptr;
  QPointer<NetWaitDialog> m_dialog;
  std::unique_ptr<ChatPanel> m_chat;
};

}  // namespace vorq
