#include "Presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "BankFiles.h"
#include "InputSettings.h"
#include "MainMenuLayout.h"
#include "PresentationTexts.h"
#include "Text.h"
#include "TipsRotation.h"

namespace vornel {

namespace {

struct Background {
    int width;
    const char* file;
};
// The three menu pictures, each drawn for a screen of its width.
constexpr std::array<Background, 3> kBackgrounds = {
    {{1024, "imgmain1.jpg"}, {1280, "imgmain2.jpg"}, {1600, "imgmain3.jpg"}}};

constexpr int kGifFrames = 6;
constexpr int kStarMaxStep = 10;
constexpr int kStarGrowth = 40;  // twips of width and height per step
constexpr int kStarShift = 4;    // twips moved up and left per step while growing

}  // namespace

MenuScale menuScale(int screenWidth, int screenHeight) {
    if (screenWidth <= kBackgrounds.back().width || screenHeight <= 0) return {};
    MenuScale s;
    s.scaled = true;
    s.factor = std::min(screenWidth / double(kDesignWidth), screenHeight / double(kDesignHeight));
    s.left = static_cast<int>(std::lround((screenWidth - kDesignWidth * s.factor) / 2));
    s.top = static_cast<int>(std::lround((screenHeight - kDesignHeight * s.factor) / 2));
    return s;
}

ScreenLayout fitToScreen(int screenWidth, int screenHeight, const std::map<std::string, TwipRect>& design) {
    ScreenLayout layout;
    layout.xScale = (screenWidth - 1024) / 1024.0 + 1.0;
    layout.yScale = (screenHeight - 768) / 768.0 + 1.0;

    if (screenWidth > 0) {
        const Background* nearest = nullptr;
        for (const auto& b : kBackgrounds) {
            if (b.width == screenWidth) {
                nearest = &b;
                break;
            }
            // Nearest width; between two equally near, the larger picture
            // (scaled down rather than up).
            if (!nearest || std::abs(b.width - screenWidth) <= std::abs(nearest->width - screenWidth))
                nearest = &b;
        }
        layout.background = nearest->file;
        layout.scaledToFill = nearest->width != screenWidth;
    }

    for (const char* name : kScaledControls) {
        const auto it = design.find(name);
        if (it == design.end()) continue;
        TwipRect r = it->second;
        r.left = static_cast<int>(std::lround(r.left * layout.xScale));
        r.top = static_cast<int>(std::lround(r.top * layout.yScale));
        if (std::string_view(name) == "Label6" && screenWidth > 0)
            r.left = (screenWidth * kTwipsPerPixel - r.width) / 2;
        layout.rects[name] = r;
    }
    return layout;
}

ScreenLayout menuLayout(int screenWidth, int screenHeight, const std::map<std::string, TwipRect>& design) {
    if (!menuScale(screenWidth, screenHeight).scaled) return fitToScreen(screenWidth, screenHeight, design);
    ScreenLayout layout = fitToScreen(kDesignWidth, kDesignHeight, design);
    layout.scaledToFill = true;
    return layout;
}

std::optional<std::string> helpLineText(MenuControl control, bool bonusActive) {
    switch (control) {
        case MenuControl::Form:
            return std::string();
        case MenuControl::Frame1:
            return kHelpFrame1;
        case MenuControl::Frame2:
            return kHelpFrame2;
        case MenuControl::Frame3:
            return kHelpFrame3;
        case MenuControl::CommandRUN:
            return kHelpCommandRUN;
        case MenuControl::CommandOptions:
            return kHelpCommandOptions;
        case MenuControl::CommandQuit:
            return kHelpCommandQuit;
        case MenuControl::Command1:
            return kHelpCommand1;
        case MenuControl::CheckPari:
            return kHelpCheckPari;
        case MenuControl::Image3:
            if (bonusActive) return kHelpImage3;
            return std::nullopt;
        case MenuControl::Image4:
            if (bonusActive) return kHelpImage4;
            return std::nullopt;
        case MenuControl::Label4:
            return std::nullopt;
    }
    return std::nullopt;
}

Presentation::Presentation(PresentationState& state, PresentationView& view, PresentationTimers timers,
                           Services& services, const GameSetup& setup, const GameOptions& options,
                           const TwipRect& starDesign, std::filesystem::path programFolder)
    : m_state(state),
      m_view(view),
      m_timers(timers),
      m_services(services),
      m_setup(setup),
      m_options(options),
      m_folder(std::move(programFolder)),
      m_star(starDesign) {
    // Every load of the menu makes the star grow again; the frame and the
    // step carry on from the last load.
    m_state.starDirection = 1;
    m_timers.gif.setHandler([this] { onGifTick(); });
    m_timers.star.setHandler([this] { onStarTick(); });
    m_timers.scroll.setHandler([this] { onScrollTick(); });
    m_timers.conseil.setHandler([this] { onTipsTimer(); });
    m_timers.gif.setInterval(200);
    m_timers.star.setInterval(100);
    m_timers.scroll.setInterval(100);
    m_timers.conseil.setInterval(10);
    m_timers.conseil.setEnabled(false);
    m_timers.gif.setEnabled(true);
    m_timers.star.setEnabled(true);
    m_timers.scroll.setEnabled(true);
}

std::string Presentation::programFile(const char* name) const {
    return findFileNoCase(m_folder / name).string();
}

void Presentation::restartScroll() {
    m_state.scrollText = std::string(kScrollLeadingSpaces, ' ') + kScrollMessage;
    m_state.scrollPos = 1;
}

void Presentation::startTipsTimer() { m_timers.conseil.setEnabled(true); }

void Presentation::onGifTick() {
    if (m_state.gifFrame < 0 || m_state.gifFrame >= kGifFrames) m_state.gifFrame = 0;
    m_view.showGifFrame(programFile(("bebe15" + std::to_string(m_state.gifFrame) + ".gif").c_str()));
    m_state.gifFrame = (m_state.gifFrame + 1) % kGifFrames;
}

void Presentation::onStarTick() {
    int& step = m_state.starStep;
    int& direction = m_state.starDirection;
    m_star.width = m_star.height = step * kStarGrowth;
    // Up and left while growing, back while shrinking: the star stays
    // roughly in place.
    m_star.left -= direction * step * kStarShift;
    m_star.top -= direction * step * kStarShift;
    if (direction == 1 && step >= kStarMaxStep) direction = -1;
    if (direction == -1 && step <= 0) {
        // Shows again elsewhere in the top band of the window.
        m_star.left = 2000 + m_services.random.uniform(0, 8999);
        m_star.top = 120 + m_services.random.uniform(0, 2299);
        direction = 1;
    }
    step += direction;
    m_view.placeStar(m_star);
}

void Presentation::onScrollTick() {
    const std::u32string text = utf8ToCodePoints(m_state.scrollText);
    const int length = static_cast<int>(text.size());
    if (m_state.scrollPos >= 1 && m_state.scrollPos < length + 10) {
        const std::size_t from = static_cast<std::size_t>(m_state.scrollPos - 1);
        const std::u32string frame = from < text.size() ? text.substr(from, kScrollWindow) : std::u32string();
        m_view.showScrollText(codePointsToUtf8(frame));
        ++m_state.scrollPos;
    } else {
        m_state.scrollPos = 1;
    }
}

void Presentation::onTipsTimer() {
    // Fires once.
    m_timers.conseil.setEnabled(false);
    // Without a tip to show (no tips file, or an empty one) the window does
    // not open and the menu stays usable.
    // The players' keys come first, named as the keyboard in use names them.
    const KeyMap keys =
        withLayoutLabels(readInputSettings(m_folder / kGameSettingsFile).keys, m_view.keyboardLayout());
    if (auto tips = TipsRotation::open(m_folder, m_services.random, keyTips(keys)))
        m_view.openTips(std::move(*tips));
}

void Presentation::mouseMove(MenuControl control) {
    if (control == MenuControl::Label4) {
        m_view.showSurprise();
        return;
    }
    const auto text = helpLineText(control, bonusActive());
    if (!text) return;
    if (control == MenuControl::Image3 || control == MenuControl::Image4) m_services.beeper.beep();
    m_view.setHelpLine(*text);
}

void Presentation::startMirage() {
    if (!bonusActive()) return;
    m_services.launcher.startDetached(programFile("mirage"), WindowMode::Maximized, {});
}

void Presentation::startDriftsky() {
    if (!bonusActive()) return;
    m_services.launcher.startDetached(programFile("driftsky"), WindowMode::Maximized, {});
    m_services.beeper.beep();
}

void Presentation::startEditor() {
    // The game goes on; nothing waits for the editor. The editor opens the
    // bank being played (its name is relative to the program folder, which
    // is the editor's too).
    std::vector<std::string> arguments;
    if (!m_setup.bankName.empty()) arguments.push_back(m_setup.bankName);
    if (!m_services.launcher.startDetached(programFile("vorneleditor"), WindowMode::Maximized, arguments))
        m_services.dialogs.message(kEditorFailedText, kEditorFailedTitle, MsgButtons::Ok,
                                   MsgIcon::Exclamation);
}

void Presentation::openWebsite() {
    // The answer may come once the menu is gone: the dialogs live as long
    // as the program.
    Dialogs& dialogs = m_services.dialogs;
    m_services.launcher.openUrlWatched(kWebUrl, [&dialogs] {
        dialogs.message(kWebFailedText, kWebFailedTitle, MsgButtons::Ok, MsgIcon::Information);
    });
}

void Presentation::quitProgram() {
    const bool sound = !m_setup.soundOff;
    if (sound) m_services.sound.play(programFile("lock.wav"), false);
    m_view.endProgram(sound);
}

}  // namespace vornel
