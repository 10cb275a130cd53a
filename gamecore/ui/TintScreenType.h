#pragma once

namespace tt {

// How the tint overlay lifts an element: none; an interface element (UI) or a world object
// (World) shows through a hole in the tint; WorldDefault shows only the tint; WorldUI as UI.
enum class TintScreenType { none = 0, UI = 1, World = 2, WorldDefault = 3, WorldUI = 4 };

}  // namespace tt
