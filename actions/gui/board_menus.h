#pragma once

// The board window's menus: ファイル and 表示 in the menu bar, the board's pop-up menu and the
// hidden デバッグ item with the chord that shows it (拡大表示 is the window's zoom's own menu).
// Every item keeps the window's control name as its objectName and runs the window's own command;
// the window keeps the check marks in step with the game.

#include <QObject>
#include <array>
#include <functional>

#include "actions/save_slots.h"
#include "core/game.h"
#include "core/watch_pace.h"

class QAction;
class QMenu;

namespace vorq {

class BoardWindow;

class BoardMenus : public QObject {
 public:
  // Builds the menus into the window's menu bar; the items the keys reach are the window's too.
  BoardMenus(BoardWindow& window, Game& game);

  // ファイル as it opens: the slots' labels, and whether タイトルに戻る and オートセーブから再開
  // can be chosen now.
  void ListSaveSlots();
  // The board's pop-up menu, opened with 何でもないです under the pointer: a second right click
  // there does nothing, where ターン終了 would have thrown the turn away.
  void ShowPopUp();
  // バージョン情報 is offered once a version box exists.
  void OfferVersionBox(std::function<void()> show);

  // ファイル
  QMenu* mnuFile = nullptr;
  QMenu* mnuFSave = nullptr;
  QMenu* mnuFLoad = nullptr;
  QAction* mnuFAutoLoad = nullptr;
  QAction* mnuFTitle = nullptr;
  QAction* mnuFEnd = nullptr;
  // 表示
  QMenu* mnuHyouji = nullptr;
  QAction* mnuHSentou = nullptr;
  QAction* mnuHBgm = nullptr;
  QAction* mnuHSound = nullptr;
  QAction* mnuHSikouRutine = nullptr;
  QAction* mnuHYosoku = nullptr;
  QAction* mnuHKiken = nullptr;
  QAction* mnuHHint = nullptr;
  QMenu* mnuHIdouHani = nullptr;                        // 移動範囲の表示
  std::array<QAction*, 2> mnuHIdouHaniLook{};           // 標準, 反転（クラシック）
  QMenu* mnuHUgoki = nullptr;                           // コンピュータの動き
  std::array<QAction*, kMovesChoices> mnuHUgokiPace{};  // 瞬時, 速い, 普通, ゆっくり
  QMenu* mnuHSakusen = nullptr;                         // 作戦参謀の思考
  std::array<QAction*, 3> mnuHSakusenSikou{};           // 短い, 普通, 長い
  QAction* mnuHReadMe = nullptr;
  QAction* mnuHVersion = nullptr;
  QAction* mnuHDebug = nullptr;
  QAction* actShowDebug = nullptr;  // Ctrl+Shift+D
  // The board's pop-up menu
  QMenu* mnuPopUp = nullptr;
  QAction* mnuTTurnEnd = nullptr;
  QAction* mnuSNandemonai = nullptr;

 private:
  void BuildFileMenu();
  void BuildSlotItems();
  void BuildDisplayMenu();
  void BuildSwitchItems();
  void BuildChoiceMenus();
  void BuildDebugItems();
  void BuildPopUpMenu();

  BoardWindow& m_window;
  Game& m_game;
  std::array<QAction*, kSlotCount> m_saveItems{};
  std::array<QAction*, kSlotCount> m_loadItems{};
  std::function<void()> m_showVersionBox;
};

}  // namespace vorq
