// Which catalogue a hill or region belongs to: the career or team mode.
#pragma once

enum class GameMode { Story = 0, Team = 1 };
