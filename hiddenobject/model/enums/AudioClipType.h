#pragma once

namespace tt {

// Sound kinds of the level.
enum class AudioClipType : int { EndTimer = 204, Merge = 205, Collect = 206 };

}  // namespace tt
