#pragma once
// The tools' procedures on the editor: what the search, transfer, print and
// media buttons do to the editor's state and display. The tool windows call
// these and then draw the editor's display.

#include <optional>
#include <string>
#include <string_view>

#include "Editor.h"
#include "MediaAttachment.h"
#include "PrintLayout.h"
#include "SheetSearch.h"
#include "SheetTransfer.h"

namespace vornel {

// Saves the sheet shown before a tool reads the bank (the search button):
// only a sheet of the bank or the new sheet after it; an empty bank's
// hidden sheet is not written.
bool saveSheetForTool(Editor& editor);
// Before the search window opens and before each search: the sheet shown is
// saved with the checks of the navigation buttons. False (after the
// message, nothing saved) when the sheet has no correct answer or could not
// be saved: the search does not happen.
bool saveSheetBeforeSearch(Editor& editor);

// "&Rechercher": the sheet to show next; the current one, after the
// message, when nothing is found. Does not load it.
int searchSheet(Editor& editor, SearchMode mode, std::string_view value);

// "&OK" of the transfer window to a bank: copies and shows the message.
TransferOutcome transferFromEditor(Editor& editor, std::string_view destinationName,
                                   SheetSelection selection);

// "&Impression..." (printer may be null when the program has none).
PrintOutcome printFromEditor(Editor& editor, Printer* printer);
// The transfer window's printer destinations.
PrintOutcome printFromTransferWindow(Editor& editor, Printer* printer, PrintVariant variant,
                                     SheetSelection selection);

// "&OK" of the media window once its checks passed: the sheet's media name
// and kind, the panel (picture and size frame, or themes) and the labels.
// `pictureShown` tells whether the picture could be loaded; when it could
// not, the user is told and the rest is done all the same.
void attachToSheet(Editor& editor, const AttachOutcome& attach, bool pictureShown);
// "Aucun &Fichier": no media name, the kind kept, the media controls hidden
// and the theme choice shown in place of the picture.
void removeSheetMedia(Editor& editor);
// `OptionImage` (option) clicked: the kind 10 + option; a beep for "Origine".
void pictureSizeClicked(Editor& editor, int option);
// `Command7`: picture or themes in the right-hand panel.
void toggleRightPanel(Editor& editor);
// `Command3`: plays the sheet's media file without waiting.
void playSheetMedia(Editor& editor);

// The title of the tools' messages that have none of their own.
std::string programTitle();

}  // namespace vornel
