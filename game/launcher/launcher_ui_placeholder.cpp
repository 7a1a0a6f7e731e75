// The main menu window is added here.
