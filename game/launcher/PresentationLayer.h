#pragma once
// The presentation of the main menu laid over its window: background,
// help line, scrolling message, baby animation, twinkling star, credits,
// surprise picture, bonus hot spots, editor, web-site and quit buttons, and
// the opening of the tips window. The host window makes its own controls
// first, then this layer, which creates its controls on it and looks up the
// host's controls by objectName for the help line and the layout.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "TipsDialog.h"
#include "PlatformQt.h"
#include "Presentation.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vornel {

class PresentationLayer : public QObject, private PresentationView {
    Q_OBJECT
public:
    // The host's animation timers, when it has its own.
    struct WindowTimers {
        Timer& gif;
        Timer& star;
        Timer& scroll;
    };

    PresentationLayer(QWidget& form, PresentationState& state, Services& services, const GameSetup& setup,
                      const GameOptions& options, std::optional<WindowTimers> timers = std::nullopt,
                      std::filesystem::path programFolder = {});
    ~PresentationLayer() override;

    // Lays the window out for a screen of that size in pixels and sets its
    // background picture.
    void adapteEcran(int screenWidth, int screenHeight);
    // Starts reading (and scaling) the background picture for a screen of
    // that size on a worker thread, before the window is made: the next
    // layout for that screen takes it from there. The picture is a large
    // part of the menu's first showing.
    static void prepareBackground(int screenWidth, int screenHeight, const std::filesystem::path& programFolder = {});
    // The scrolling message from its first position.
    void restartScroll() { m_logic->restartScroll(); }
    // Starts the one-shot timer that opens the tips window.
    void startTipsTimer() { m_logic->startTipsTimer(); }

    Presentation& logic() { return *m_logic; }
    // The tips window while it is open.
    TipsDialog* tipsWindow() const { return m_tips; }
    // Design rectangles (twips) of the controls fitToScreen moves.
    const std::map<std::string, TwipRect>& design() const { return m_design; }

    // Where the presentation's own controls sit on the 1024 x 768 window.
    static const std::map<std::string, TwipRect>& ownDesign();

signals:
    // The tips window has been closed.
    void tipsClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PresentationView
    void showGifFrame(const std::string& file) override;
    void placeStar(const TwipRect& rect) override;
    void showScrollText(const std::string& text) override;
    void setHelpLine(const std::string& text) override;
    void showSurprise() override;
    void openTips(TipsRotation tips) override;
    KeyboardLayout keyboardLayout() const override;
    void endProgram(bool soundPlaying) override;

    void build();
    void watch(const char* name, MenuControl control);
    void updateBackground();
    // Scales every control of the window, laid out for 1024 x 768, by the
    // menu's scale (screens wider than the layout rule names).
    void scaleWindow();
    // A rectangle of the 1024 x 768 window on the scaled window.
    QRect onScreen(const QRect& r) const;
    QPixmap picture(const std::string& file);

    QWidget& m_form;
    Services& m_services;
    std::filesystem::path m_folder;
    QtTimer m_ownGif, m_ownStar, m_ownScroll, m_tipsTimer;
    std::unique_ptr<Presentation> m_logic;
    std::map<QObject*, MenuControl> m_watched;
    std::map<std::string, TwipRect> m_design;
    std::map<std::string, QPixmap> m_pictures;

    MenuScale m_scale;
    QLabel* m_background = nullptr;
    QPixmap m_backgroundPicture;
    bool m_backgroundScaled = false;
    // The picture scaled to cover a window of m_coverFor.
    QPixmap m_cover;
    QSize m_coverFor;
    QLabel* m_aide = nullptr;
    QPlainTextEdit* m_textScroll = nullptr;
    QLabel* m_imageGIF = nullptr;
    QLabel* m_imageEtoile = nullptr;
    QPlainTextEdit* m_text2 = nullptr;
    QLabel* m_image2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_image3 = nullptr;
    QLabel* m_image4 = nullptr;
    QPushButton* m_commandEdit = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_commandQuit = nullptr;
    QPointer<TipsDialog> m_tips;
};

}  // namespace vornel
