// The chooser window is added here.
