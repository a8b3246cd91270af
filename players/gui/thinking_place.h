#pragma once

// Puts a computer player's thinking window on the desktop by the rule of
// players/window_place.h, and keeps where the person moves it, per window (by its object
// name), in the settings.

#include <QWidget>

namespace vorq {

// Widens the window, never narrows it, until its title fits the title bar.
void FitCaption(QWidget& window);

// A window not shown yet opens at the board's zoom: its designed size and everything in it
// times the main window's scale, as far as half the screen holds it.
void FollowBoardZoom(QWidget& window, QWidget* main);

// Places the window beside the main window for a side (or where the person last put it) at
// the board's zoom and shows it. From its first placing on, a move the person makes is
// remembered.
void ShowThinkingWindow(QWidget& window, QWidget* main, int side);

}  // namespace vorq
