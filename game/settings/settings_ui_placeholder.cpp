// The options window is added here.
