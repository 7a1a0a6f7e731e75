#pragma once
// Where the main menu's controls sit, in twips, on the 1024 x 768 screen the
// window is designed for. Controls inside a frame are placed relative to
// it. The window converts at 15 twips per pixel.

#include <string>
#include <vector>

namespace vornel {

struct ControlPlace {
    const char* name;    // objectName of the control
    const char* parent;  // objectName of its frame, or nullptr for the window
    int left, top, width, height;
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kDesignWidth = 1024, kDesignHeight = 768;

// Every control of the main menu that the window makes, in creation order.
const std::vector<ControlPlace>& mainMenuLayout();
// The place of one control; nullptr when it has none.
const ControlPlace* mainMenuPlace(const std::string& name);

}  // namespace vornel
