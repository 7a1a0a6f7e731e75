#include "MainMenuLayout.h"

namespace vornel {

const std::vector<ControlPlace>& mainMenuLayout() {
    static const std::vector<ControlPlace> places = {
        {"Label6", nullptr, 480, 300, 14400, 660},
        {"Frame1", nullptr, 480, 1260, 5100, 2640},
        {"OptionNbJoueurs_0", "Frame1", 240, 810, 1950, 390},
        {"OptionNbJoueurs_1", "Frame1", 240, 1350, 1950, 390},
        {"OptionNbJoueurs_2", "Frame1", 240, 1890, 1950, 390},
        {"OptionNbJoueurs_3", "Frame1", 240, 2300, 4650, 330},
        {"Label1", "Frame1", 2550, 360, 2250, 330},
        {"TextNomJoueur_0", "Frame1", 2550, 780, 2250, 420},
        {"TextNomJoueur_1", "Frame1", 2550, 1320, 2250, 420},
        {"TextNomJoueur_2", "Frame1", 2550, 1860, 2250, 420},
        {"Frame2", nullptr, 480, 4140, 5100, 2850},
        {"OptNbQUESTION_0", "Frame2", 240, 450, 3750, 390},
        {"OptNbQUESTION_1", "Frame2", 240, 930, 3750, 390},
        {"OptNbQUESTION_2", "Frame2", 240, 1410, 3750, 390},
        {"OptNbQUESTION_3", "Frame2", 240, 2010, 2250, 390},
        {"TextNBquestPERSO", "Frame2", 3000, 1995, 720, 420},
        {"VScroll1", "Frame2", 3810, 1560, 300, 1140},
        {"Label2", nullptr, 480, 7260, 3000, 330},
        {"ComboThemes", nullptr, 480, 7620, 5100, 450},
        {"CheckPari", nullptr, 480, 8280, 5100, 420},
        {"LabelBanque", nullptr, 480, 8820, 4380, 600},
        {"Frame3", nullptr, 9780, 1260, 5100, 3540},
        {"LabelNom_0", "Frame3", 360, 510, 2850, 390},
        {"LabelNom_1", "Frame3", 360, 990, 2850, 390},
        {"LabelNom_2", "Frame3", 360, 1470, 2850, 390},
        {"LabelNom_3", "Frame3", 360, 1950, 2850, 390},
        {"LabelNom_4", "Frame3", 360, 2430, 2850, 390},
        {"LabelNom_5", "Frame3", 360, 2910, 2850, 390},
        {"LabelScore_0", "Frame3", 3390, 510, 1350, 390},
        {"LabelScore_1", "Frame3", 3390, 990, 1350, 390},
        {"LabelScore_2", "Frame3", 3390, 1470, 1350, 390},
        {"LabelScore_3", "Frame3", 3390, 1950, 1350, 390},
        {"LabelScore_4", "Frame3", 3390, 2430, 1350, 390},
        {"LabelScore_5", "Frame3", 3390, 2910, 1350, 390},
        {"CommandRUN", nullptr, 6240, 1500, 3150, 1080},
        {"CommandOptions", nullptr, 6240, 2850, 3150, 600},
        {"LabelPasse", nullptr, 6240, 3480, 3150, 300},
        {"TextPasse", nullptr, 6240, 3790, 3150, 390},
        {"CommandEdit", nullptr, 9780, 5100, 5100, 540},
    };
    return places;
}

const ControlPlace* mainMenuPlace(const std::string& name) {
    for (const auto& p : mainMenuLayout())
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace vornel
