#pragma once
// A percentage as the game shows it (scores, best scores, ranking).

#include <string>

namespace vornel {

// "42 %": the sign kept with its number by a no-break space.
inline std::string percentText(int percent) { return std::to_string(percent) + "\u00A0%"; }

}  // namespace vornel
