#pragma once
// The lively side of the main menu: layout for the screen size, the baby
// animation, the twinkling star, the scrolling message, the help line, the
// surprise picture and the side launches (editor, bonus programs, web
// site, quit). Plain C++: the window shows what this decides through
// PresentationView; timers and randomness are injected.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "AnswerKeys.h"
#include "GameOptions.h"
#include "GameSetup.h"
#include "Platform.h"
#include "PresentationState.h"

namespace vornel {

class TipsRotation;

// Positions and sizes in twips (15 twips per pixel on the 1024 x 768
// screen the menu is designed for).
struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Controls that fitToScreen moves, in the order it moves them. The others
// keep their places; controls inside a frame move with it. The title
// (Label6) stays centred on the window; the surprise's hot spot (Label4)
// follows the layout as the pink bubble of the picture does.
inline constexpr std::array<const char*, 22> kScaledControls = {
    "Frame2",      "Text2",      "Frame1",      "Frame3",   "CommandRUN", "CommandOptions",
    "TextScroll",  "TextPasse",  "CommandQuit", "Command1", "Label2",     "ComboThemes",
    "CheckPari",   "Label6",     "ImageGIF",    "Image2",   "Label3",     "Aide",
    "CommandEdit", "LabelPasse", "LabelBanque", "Label4"};

struct ScreenLayout {
    double xScale = 1.0;
    double yScale = 1.0;
    // Background picture of the program folder: the screen width's own
    // picture (1024, 1280, 1600), drawn at its size from the top left; for
    // other widths the picture nearest in width, scaled to fill the window
    // (`scaledToFill`). Empty when no width is known.
    std::string background;
    bool scaledToFill = false;
    // New rectangles of the moved controls that were given (sizes kept).
    std::map<std::string, TwipRect> rects;
};

// Layout for a screen of `screenWidth` x `screenHeight` pixels, from the
// design rectangles of the window laid out for 1024 x 768.
ScreenLayout fitToScreen(int screenWidth, int screenHeight, const std::map<std::string, TwipRect>& design);

// Beyond the widest screen the layout rule names (1600 pixels), the menu is
// laid out as on 1024 x 768 and scaled whole, keeping its proportions, to
// fill the screen, centred with bands on the sides that are too long.
struct MenuScale {
    bool scaled = false;
    double factor = 1.0;
    int left = 0, top = 0;  // pixels of the band on the left and at the top
};
MenuScale menuScale(int screenWidth, int screenHeight);

// The menu's layout on a screen: AdapteEcran's, or for a menu scaled whole
// that of 1024 x 768, its picture scaled to fill the window.
ScreenLayout menuLayout(int screenWidth, int screenHeight, const std::map<std::string, TwipRect>& design);

// Controls whose mouse-over changes the help line (Form: the window itself).
enum class MenuControl {
    Form,
    Frame1,
    Frame2,
    Frame3,
    CommandRUN,
    CommandOptions,
    CommandQuit,
    Command1,
    CheckPari,
    Image3,
    Image4,
    Label4
};

// The help-line text of a control; nothing for controls that leave the
// line unchanged. Image3 and Image4 have theirs only while the bonus
// launches are active.
std::optional<std::string> helpLineText(MenuControl control, bool bonusActive);

// What the window shows for the presentation.
class PresentationView {
public:
    virtual ~PresentationView() = default;
    // A picture file of the program folder for ImageGIF, at its own size.
    virtual void showGifFrame(const std::string& file) = 0;
    // ImageEtoile's place and size; the star picture is stretched to it.
    virtual void placeStar(const TwipRect& rect) = 0;
    virtual void showScrollText(const std::string& text) = 0;
    virtual void setHelpLine(const std::string& text) = 0;
    // Shows Image2 and Label3 (until the menu is loaded again).
    virtual void showSurprise() = 0;
    // Opens the tips window over the menu, which takes no input until it closes.
    virtual void openTips(TipsRotation tips) = 0;
    // The keyboard layout in use (empty: unknown), which names the keys.
    virtual KeyboardLayout keyboardLayout() const { return {}; }
    // Ends the program, closing every window; `soundPlaying` when a sound
    // was just started that should be allowed to finish.
    virtual void endProgram(bool soundPlaying) = 0;
};

// The menu's four presentation timers.
struct PresentationTimers {
    Timer& gif;      // TimerGIF, 200 ms
    Timer& star;     // TimerEtoile, 100 ms
    Timer& scroll;   // TimerScroll, 100 ms
    Timer& conseil;  // TimerFormConseil, 10 ms, fires once
};

// One load of the main menu. Constructing it starts the three animation
// timers and makes the star grow again; `starDesign` is the star's place
// in the window as laid out.
class Presentation {
public:
    Presentation(PresentationState& state, PresentationView& view, PresentationTimers timers,
                 Services& services, const GameSetup& setup, const GameOptions& options,
                 const TwipRect& starDesign, std::filesystem::path programFolder = {});
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // Scrolling message from its first position (resetFromStoredOptions).
    void restartScroll();
    // Starts the one-shot timer that opens the tips window (resetFromStoredOptions,
    // when tips are on).
    void startTipsTimer();

    void onGifTick();
    void onStarTick();
    void onScrollTick();
    void onTipsTimer();

    void mouseMove(MenuControl control);

    void startMirage();
    void startDriftsky();
    void startEditor();
    void openWebsite();
    void quitProgram();

    // The bonus launches answer only while "Désactiver les bonus" is off.
    bool bonusActive() const { return !m_options.noBonus; }
    const TwipRect& star() const { return m_star; }
    const PresentationState& state() const { return m_state; }

private:
    std::string programFile(const char* name) const;

    PresentationState& m_state;
    PresentationView& m_view;
    PresentationTimers m_timers;
    Services& m_services;
    const GameSetup& m_setup;
    const GameOptions& m_options;
    std::filesystem::path m_folder;
    TwipRect m_star;
};

}  // namespace vornel
