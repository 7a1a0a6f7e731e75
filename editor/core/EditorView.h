#pragma once
// What the editor's procedures ask of the window beyond the values of
// EditorDisplay: the picture, the focus, the chooser and the end. EditorWindow
// implements it; tests implement it with a recorder.

#include <filesystem>

namespace vornel {

class EditorView {
public:
    virtual ~EditorView() = default;
    // Loads the picture into ImageMedia; false when the file cannot be read
    // as a picture.
    virtual bool showPicture(const std::filesystem::path& file) = 0;
    // Empties ImageMedia.
    virtual void clearPicture() = 0;
    // Selects OptionImage (option) and runs its click action.
    virtual void selectPictureSize(int option) = 0;
    virtual void focusQuestion() = 0;
    // Draws EditorDisplay now and shows the window.
    virtual void showWindow() = 0;
    // Disables the editor and shows the bank chooser.
    virtual void openBankChooser() = 0;
    // Ends the program.
    virtual void endProgram() = 0;
};

}  // namespace vornel
