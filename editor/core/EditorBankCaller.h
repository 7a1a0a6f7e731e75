#pragma once
// The editor as the bank chooser's caller: a bank chosen with "&Ouvrir" or
// made with "&Nouveau" becomes the open bank (NomFichier, LabelFichier,
// openNamedBank).

#include "BankChooser.h"
#include "Editor.h"

namespace vornel {

class EditorBankCaller : public BankChooserCaller {
public:
    explicit EditorBankCaller(Editor& editor) : m_editor(editor) {}
    bool openChosen(const std::string& name) override { return m_editor.openChosenBank(name); }
    bool createChosen(const std::string& bankName) override { return m_editor.openChosenBank(bankName); }
    bool offersNewBank() const override { return true; }

private:
    Editor& m_editor;
};

}  // namespace vornel
