#pragma once
// The look shared by the class game's windows: the play window's deep blue
// and gold on the projector.

namespace vornel::classroom {

inline constexpr const char* kClassWindowStyle =
    "QWidget#ClassLobby, QWidget#ClassPlay, QWidget#ClassResults {"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #16325c, stop:1 #0b1a33); }"
    "QLabel { color: white; }"
    "QLabel#LabelAdresse, QLabel#LabelCode, QLabel#LabelReponses { color: #ffd24d; }"
    "QLabel#LabelAutresAdresses { color: #b8c7e0; }"
    "QListWidget, QTableWidget { background: rgba(255,255,255,30); color: white; border: 1px solid #6f86b0; }"
    "QListWidget::item:selected, QTableWidget::item:selected { background: #ffd24d; color: #10243e; }"
    "QListWidget#ListeJoueurs::item { border: 1px solid #8fa6cc; border-radius: 6px; padding: 2px 10px; "
    "margin: 3px; }"
    "QHeaderView::section { background: #203f70; color: white; border: 0; padding: 4px; }"
    "QPushButton { background: #ffd24d; color: #10243e; border-radius: 6px; padding: 6px 16px; font-weight: "
    "bold; }"
    "QPushButton:disabled { background: #7d8799; color: #2b3345; }"
    "QProgressBar { background: rgba(255,255,255,40); border: 1px solid white; border-radius: 4px; }"
    "QProgressBar::chunk { background: #ffd24d; }";

}  // namespace vornel::classroom
