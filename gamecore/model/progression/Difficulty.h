#pragma once

namespace tt {

// Difficulty class of a level; the values are stored in level files.
enum class Difficulty : int { VeryEasy = 0, Easy = 1, Hard = 2, SuperHard = 3 };

}  // namespace tt
