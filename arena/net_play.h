#pragma once

// One side of one game over the network (--serve, --connect): the host sets the game (map,
// seed, limits), each program plays its own side with its computer player, sends its own
// actions and checks the peer's; both print the arena's line for the game with the hash of
// the end position, which must be the same on both sides and in a local game of the same
// kinds and seed.

#include "arena/arena.h"
#include "arena/command_line.h"

namespace vorq::arena {

// Plays the game and prints its line; returns the exit status: 0 the game was played to its
// end and both sides agree, 1 the peer sent an action the rules refuse, the games went apart
// or the peer was lost, 2 the game could not be set up (the port, the code, the map).
int PlayNetworkGame(Shared& shared, const Options& options, const ArenaMap& map);

}  // namespace vorq::arena
