// What one jump can be on a hill: the bounds the game server holds a move to.
#pragma once

namespace JumpBounds {
// The longest distance a move may carry: 1.3 times the hill size.
float MaximumDistance(int hillSize);
// The most a jump of that distance can score: its distance points (not below 0) and three
// counted notes of 20.
float MaximumPoints(int hillSize, int pointK, float distance);
}  // namespace JumpBounds
