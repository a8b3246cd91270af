#pragma once

// The Miskel player's politics: an acting commander whose command can break down. Two small
// scenes in the window frmMiskelInitial ("就任式", borderless) let the person at the keyboard
// decide for it: the inauguration ceremony before its first turn and a public-opinion event
// after each later turn. The outcome is one bit, Unrest: 1 paralyses the player, which then
// plays at random. Every scene waits a few seconds for an answer and takes a default when
// none comes, so a game nobody watches goes on by itself.
//
// The scenes are a state machine on a clock of milliseconds: the window moves the clock on
// from a timer of its own and passes the button presses in; tests move it by hand.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorq {

// Everything the scene window shows.
struct PoliticsScene {
  bool Open = false;   // the window is shown
  bool Event = false;  // the opinion event's short window (1500 twips high)
  // lblName: the letters of "ミスケル艦長代行".
  std::array<bool, 8> NameShown{};
  // lblCmt: "就" "任", or "失" "脚" after a revolt.
  std::array<std::string, 2> Big{};
  std::array<bool, 2> BigShown{};
  // Cmd: "承認する" "リコールする" "反乱する".
  std::array<bool, 3> ButtonShown{};
  std::array<bool, 3> ButtonEnabled{};
  // lblMassage, the answer to the ceremony.
  std::string Message;
  bool MessageShown = false;
  // lblYORON, the people's mood and the outcome of the event.
  std::string Opinion;
  bool OpinionShown = false;
  // CmdTAIDO, the two answers to the people.
  std::array<std::string, 2> EventButton;
  std::array<bool, 2> EventButtonShown{};
  std::array<bool, 2> EventButtonEnabled{};
};

// The letters of the commander's name and the captions of the ceremony's buttons.
extern const std::array<const char*, 8> kMiskelNameLetters;
extern const std::array<const char*, 3> kCeremonyButtons;

class MiskelPolitics;

// The scene window, and the turn cycle's turn-end timer that the scenes hold back.
class PoliticsView {
 public:
  virtual ~PoliticsView() = default;
  // The scene has changed: show what it holds now (also its opening and closing).
  virtual void ShowScene(const PoliticsScene& /*scene*/) {}
  // A scene has begun. A window moves the clock on from its own timer while the person may
  // answer; without a window nobody answers, and the scene runs to its default at once.
  virtual void RunScene(MiskelPolitics& politics) = 0;
  // The turn-end timer waits ms before ending the turn: long while a scene is open, 10 ms
  // again when it closes.
  virtual void SetTurnEndInterval(int /*ms*/) {}
};

// Nobody at the keyboard: every scene takes its default at once, without waiting. Records the
// texts shown and the timer intervals for tests.
class HeadlessPoliticsView : public PoliticsView {
 public:
  bool Recording = false;
  // Off for tests that move the clock themselves.
  bool RunAtOnce = true;
  std::vector<std::string> Log;

  void ShowScene(const PoliticsScene& scene) override;
  void RunScene(MiskelPolitics& politics) override;
  void SetTurnEndInterval(int ms) override;

 private:
  PoliticsScene m_last;
};

class MiskelPolitics {
 public:
  // paralyse receives Unrest whenever the scenes pass it on to the player (SetParalysed).
  explicit MiskelPolitics(std::function<void(int)> paralyse);
  MiskelPolitics(const MiskelPolitics&) = delete;
  MiskelPolitics& operator=(const MiskelPolitics&) = delete;

  // The view; nullptr goes back to the headless one.
  void SetView(PoliticsView* view);

  // Before the player's first turn.
  void StartCeremony();
  // After the player's units have acted, from its second turn on.
  void StartPoliticsEvent();
  // A press on a ceremony button Cmd(k) or an event button CmdTAIDO(k); ignored while the
  // button cannot be pressed.
  void PressCeremonyButton(int k);
  void PressEventButton(int k);

  // The clock moves on by ms; the timers that fall due tick in the order they fall due, each
  // at most once, as late timers do.
  void Advance(int64_t ms);
  // Moves the clock on until the open scene has closed, as if nobody answered.
  void RunToEnd();

  const PoliticsScene& Scene() const { return m_scene; }
  int64_t Now() const { return m_now; }

  // 0 keeps the player on its normal play, 1 paralyses it. Kept for the whole run of the
  // program: no scene and no new game resets it, only the ceremony and a loaded slot.
  int Unrest = 0;

  // The scene's timers: Timer(0) the letters, Timer(1) the big letters, Timer(2) the wait for
  // an answer, Timer1 the opinion event.
  enum TimerId { LetterTimer, BigLetterTimer, AnswerTimer, EventTimer, TimerCount };
  bool TimerRunning(TimerId id) const { return m_timers[id].Running; }
  int TimerInterval(TimerId id) const { return m_timers[id].Interval; }

 private:
  struct Timer {
    int Interval = 0;
    bool Running = false;
    int64_t Due = 0;
  };

  void Start(TimerId id, int interval);
  void Stop(TimerId id);
  void Tick(TimerId id);
  void CeremonyLetterTick();
  void CeremonyBigLetterTick();
  void CeremonyAnswerTick();
  void EventTick();
  void CloseScene();
  void Changed();

  std::function<void(int)> m_paralyse;
  HeadlessPoliticsView m_headless;
  PoliticsView* m_view = &m_headless;
  PoliticsScene m_scene;
  std::array<Timer, TimerCount> m_timers{};
  int m_counter = 0;
  int64_t m_now = 0;
};

}  // namespace vorq
