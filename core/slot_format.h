#pragma once

// The text of a save slot: 29 items, one per line. Items 1 to 11 plain, 12 to 29 quoted
// (numbers bare, text within double quotes). Two check sums over the check text protect
// the slot against damage. No file access here: the slot operations read and write.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/map_format.h"

namespace vorq::slot {

inline constexpr int kItemCount = 29;
inline constexpr int kFormatMark = 5;
inline constexpr int kRegionCount = vorq::kRegionCount;
// An empty slot holds this text, within double quotes, on its only line.
inline constexpr std::string_view kEmptySlotText = "     <none>";
inline constexpr std::string_view kNoneLabel = "<none>";
// Item 1 is the window caption: this prefix and the map name.
inline constexpr std::string_view kCaptionPrefix = "Vorq：";
// The caption of a campaign battle begins so; the label drops "Vorq " and keeps the rest.
inline constexpr std::string_view kCampaignCaptionPrefix = "Vorq 因縁の戦い：";
// The menu label drops this many characters of item 1 (the caption prefix, or the five
// blanks of an empty slot).
inline constexpr int kLabelSkip = 5;

// Map names are kept to the length the map editor takes; a slot naming a longer map, or a
// name with control characters (a NUL, a tab, a line end), is damaged or forged.
inline constexpr int kMaxNameLength = mapfile::kMaxNameLength;
// A slot is a few kilobytes; a larger file is refused whole instead of being read.
inline constexpr size_t kMaxFileBytes = 16 * 1024;

// Field widths of the unit text.
inline constexpr int kCountWidth = 3;
inline constexpr int kGroupWidth = 19;
inline constexpr std::array<int, 7> kFieldWidths = {3, 2, 2, 2, 2, 4, 4};

// Items 1 to 27 as they are written and read back.
struct SlotItems {
  std::string Caption;  // item 1
  int32_t TurnNumber = 1;
  int32_t CampaignGame = 0;
  int32_t RegionIndex = 0;
  int32_t FormatMark = kFormatMark;
  std::string MapName;  // item 6
  std::array<int32_t, 2> PlayerChoice{};
  std::array<int32_t, 2> Funds{};
  int32_t CurrentSide = 0;
  std::array<std::array<int32_t, 2>, kUnitTypeCount> BattleStats{};  // [type][side]
  std::string TerrainText;                                           // item 26
  std::string UnitText;                                              // item 27
  bool operator==(const SlotItems&) const = default;
};

// The board part of a slot, parsed from items 26 and 27.
struct SlotBoard {
  std::array<int32_t, kCells> Terrain{};
  std::array<int32_t, 2> UnitCount{};
  std::array<std::array<UnitRec, kMaxUnits + 1>, 2> Units{};  // index 1..UnitCount
};

// A sound slot: its items and its board.
struct LoadedSlot {
  SlotItems Items;
  SlotBoard Board;
};

// --- pieces of the format ---

// The short decimal form of a number in a field of the given width: a blank before a number
// that is not negative, a minus sign otherwise, no unnecessary digits, no zero before the
// point (one half is " .5"), padded on the left with blanks and cut to its last characters.
// Cutting would change a value whose form is longer than the field (-1.25 would read back
// as 1.25), so such a value is written as the nearest value whose form fits.
std::string ShortField(double value, int width);

// Item 26: 300 characters, the last hexadecimal digit of each cell's terrain, cell 0 first.
std::string TerrainText(const Position& s);

// Item 27: for BLUE then RED the unit count in 3 characters and one group of 19 characters
// per unit (cell, type, acted, strength, experience, Mark, Feint).
std::string UnitText(const Position& s);

// The board window's caption for a map name: the campaign's own title during a campaign
// battle, else "Vorq：" and the name.
std::string GameCaption(bool campaignGame, std::string_view mapName);

// Items 1 to 27 of a game: its position and the match it belongs to; the side played on
// another machine (remoteSide) is kept as a person's.
SlotItems ItemsFromState(const Position& s, const Match& match, int remoteSide = -1);

// A map name as a slot keeps it: in the text the files can hold, control characters turned
// into blanks, at most maxLength characters, with double quotes turned into full-width ones
// when the name needs quoting (see the source for why).
std::string SlotName(std::string_view name, size_t maxLength = kMaxNameLength);

// Whether a name read back from a slot is one a slot can keep: no longer than maxLength
// characters, and without control characters.
bool IsSlotName(std::string_view name, size_t maxLength = kMaxNameLength);

// Item 1 without its first five characters: the map name of a saved game, "<none>" for an
// empty slot; no longer than a map name can be.
std::string LabelOf(std::string_view item1);

// The check text: items 1 to 27 in plain text run together.
std::string CheckText(const SlotItems& items);
// Sum of the character codes of the check text in CP932, each taken as a signed 16-bit
// value (a double-byte character counts as its two bytes read big-endian minus 65536).
int64_t CheckSum1(std::string_view checkText);
// Sum of the values of the check text's pieces of four characters by the number-prefix
// rule, the running sum taken to the nearest whole number (halves to even) each time.
double CheckSum2(std::string_view checkText);

// --- whole slots ---

// The whole slot text (UTF-8, CR LF) with the check sums. The map name in items 1 and 6 is
// kept as SlotName gives it, and the check sums are computed from that same text, so what
// is written always reads back sound.
std::string WriteSlotText(const SlotItems& items);
// The text of an empty slot.
std::string EmptySlotText();

// Reads items 1 to 29; nullopt when an item is missing or a check sum differs.
std::optional<SlotItems> ReadSlotItems(std::string_view text);
// Reads items 1 to 27 as they stand, without the check sums; nullopt when an item is missing.
// WriteSlotText of the result is the same slot signed.
std::optional<SlotItems> ReadUnsignedSlotItems(std::string_view text);
// Parses items 26 and 27 and checks every value against the ranges the game keeps; nullopt
// for anything the game could not hold.
std::optional<SlotBoard> ParseBoard(const SlotItems& items);
// The position a slot's items and its parsed board describe: turn, side to move, money,
// battle counts, terrain and units, with the occupants and the places worked out from them;
// nothing selected, play going on.
Position PositionOf(const SlotItems& items, const SlotBoard& board);
// The match a slot's items name: the map, the campaign battle and the players.
Match MatchOf(const SlotItems& items);

// Items 1 to 11 and 12 to 25 within the ranges the game keeps, the names such as slots keep.
bool ItemsInRange(const SlotItems& items);
// Reads, checks and parses a whole slot; nullopt for a damaged or forged slot.
std::optional<LoadedSlot> ReadSlot(std::string_view text);

// The first two items of a slot file (caption and turn number) as read, for labels and the
// overwrite question; missing items read as empty.
struct SlotHead {
  std::string Caption;
  std::string Turn;
};
SlotHead ReadHead(std::string_view text);

}  // namespace vorq::slot
