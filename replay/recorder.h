#pragma once

// Writes a game's replay as it is played: the header when recording starts, one line per
// action as it begins, the ending when the game is over. Where the lines go is the owner's
// business (a file flushed after every action, or a text kept in memory).

#include <functional>
#include <string>

#include "core/action_record.h"
#include "replay/replay_format.h"

namespace vorq::replay {

class Recorder : public ActionRecorder {
 public:
  // line receives every line without its line end; flush runs after every action.
  Recorder(std::function<void(const std::string& line)> line, std::function<void()> flush = {});
  // Finish or Stop before the game or the recorder goes.
  ~Recorder() override;

  // Starts recording the game from the position it stands in now (nothing selected): the
  // header takes the map's origin, names and date from head and the rest from the game.
  // From here on the game's actions are written down; attach false leaves calling Before
  // and After to whoever recorded the game's actions for it.
  void Start(Game& game, Header head, bool attach = true);
  // The game is over (or was cut off at the turn cap): writes the ending and stops.
  void Finish(const Game& game);
  // Stops without an ending (the window closed in the middle of a game).
  void Stop();
  bool Recording() const { return m_game != nullptr; }
  const Header& Head() const { return m_head; }
  int Actions() const { return m_actions; }

  void Before(const Game& game, const Action& action) override;
  void After(const Game& game) override;

 private:
  std::function<void(const std::string&)> m_line;
  std::function<void()> m_flush;
  Game* m_game = nullptr;
  Header m_head;
  uint64_t m_rng = 0;  // where the generator stood when the last action was over
  int m_actions = 0;
};

// The header of a start position: the position and its match, the unit table it is played
// with and the generator's state; the map's origin and the date are the caller's to fill in.
// Replays and network starts are made here.
Header PositionHeader(const Position& position, const Match& match, uint64_t unitTable,
                      uint64_t rng);
// The header of a game about to be recorded, its start position taken from the game.
Header StartHeader(const Game& game);

// The text of a whole replay in memory, for tests and the arena.
class TextRecorder {
 public:
  TextRecorder() : m_recorder([this](const std::string& l) { m_text += l + "\n"; }) {}
  Recorder& Get() { return m_recorder; }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
  Recorder m_recorder;
};

}  // namespace vorq::replay
